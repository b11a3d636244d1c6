// A whole game in the real browser, played with a finger alone (tests/web/page-driver.mjs): from
// "Tap to start" through the menu to the board, then every throw, payment and panel as the game's
// own automatic child would make them, each done here with real touch events (a tap, the die's
// flick, each bill dragged onto the bank), to the victory or loss and back to the menu. The page
// only says what the child would do and where; it never acts. No console error may appear and the
// sound must keep running. A game with no ending in time fails with the last answers, the screen's
// dump and a screenshot.
// Usage: node whole-game.mjs SITE_DIR [SCREENSHOT_DIR]
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { openPage, sleep } from "./page-driver.mjs";

const site = process.argv[2];
const shots = process.argv[3];  // without it, only a failure's screenshot is kept, in a new temporary folder

// Automatic games take 1.6 to 10.3 minutes of game time (seeds 1-200, half under 5.1); in the
// browser a game runs in real time, a little slower on a loaded machine, with the page's round
// trips on top: 5 to 10 minutes here. The page's clock chooses the die's faces, so no seed makes
// the browser's game the same each time.
const kMostGameMinutes = 25;
// The automatic child's own limit for nothing to tap or drag, in game time: a soft-lock.
const kMostWaitSeconds = 60;

// One answer of the page's "child": the scene, the screen's size, and either a wait or a gesture
// with the role of what it touches.
function parseAnswer(text) {
  const fields = {};
  for (const line of text.split("\n")) {
    const space = line.indexOf(" ");
    if (space > 0) fields[line.slice(0, space)] = line.slice(space + 1);
  }
  const [w, h] = (fields.screen || "").split(" ").map(Number);
  const answer = { text, scene: fields.scene, time: Number(fields.time), w, h, role: fields.role, pause: Number(fields.pause || 0) };
  if (fields.wait !== undefined) return { ...answer, wait: Number(fields.wait) };
  const m = /^(tap|flick|drag) (.+?) \((-?\d+),(-?\d+)\)(?: (?:to|onto)(?: .+?)? \((-?\d+),(-?\d+)\))?$/m.exec(text);
  if (!m) throw new Error("the page's child answered what this test cannot do: " + JSON.stringify(text));
  const [, kind, name, x, y, tx, ty] = m;
  return { ...answer, kind, name, at: [Number(x), Number(y)], to: tx === undefined ? null : [Number(tx), Number(ty)] };
}

async function main() {
  const p = await openPage(site);
  const { page, script } = p;
  const done = { tap: 0, flick: 0, drag: 0 };
  const spent = { wait: 0, gesture: 0, pause: 0 };  // wall milliseconds on the board, by what the test did
  const recent = [];  // the last gestures, for a failure's report
  let soundStopped = null;
  async function checkSound(when) {
    const state = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext.state);
    if (state !== "running" && !soundStopped) soundStopped = "the sound was " + state + " " + when;
  }
  async function fail(why) {
    const folder = shots || fs.mkdtempSync(path.join(os.tmpdir(), "grandset-whole-game-"));
    const file = path.join(folder, "whole-game-failure.png");
    await page.screenshot({ path: file }).catch(() => {});
    const dump = await script("dump").catch((e) => "(no dump: " + e.message + ")");
    fs.writeFileSync(path.join(folder, "whole-game-failure-dump.txt"), dump);
    // What is shown, in the message; the whole tree beside the screenshot.
    const shown = dump.split("\n").filter((l) => l.includes("[shown]")).join("\n");
    throw new Error(why + "\nlast gestures:\n  " + recent.join("\n  ") + "\nconsole errors: " + JSON.stringify(p.errors) +
                    "\nscreenshot and the whole dump: " + folder + "\nwhat the screen shows (the dump's shown objects):\n" + shown);
  }
  async function perform(a) {
    const from = p.onPage(a.at[0], a.at[1], a.w, a.h);
    if (a.kind === "tap") {
      await page.touchscreen.tap(from.x, from.y);
    } else {
      const to = p.onPage(a.to[0], a.to[1], a.w, a.h);
      // A throw is quick, so the die leaves the finger moving; a bill is carried onto the bank.
      if (a.kind === "flick") await p.stroke(from, to, 6, 120);
      else await p.stroke(from, to, 10, 450);
    }
    ++done[a.kind];
  }

  const opened = Date.now();
  try {
    await p.start();
    await p.toCharacterSelection();
    await p.tap("Rex");  // the little dinosaur
    await p.tap("GoButton");
    await p.find("OKButton", 30);
    const boardAt = Date.now();
    const boardGameTime = parseAnswer(await script("child")).time;
    await page.evaluate(() => {
      window.__frames = 0;
      const count = () => { ++window.__frames; requestAnimationFrame(count); };
      requestAnimationFrame(count);
    });
    console.log("whole game: on the board " + ((boardAt - opened) / 1000).toFixed(1) + " s after opening the page");

    let ending = null;  // the ending's panel, once its button was tapped
    let endGameTime = 0;
    let lastGesture = Date.now(), lastGestureGameTime = boardGameTime, lastSoundCheck = 0;
    for (;;) {
      if (Date.now() - boardAt > kMostGameMinutes * 60000) await fail("no ending within " + kMostGameMinutes + " minutes of play");
      if (p.errors.length) await fail("the console showed an error");
      if (Date.now() - lastSoundCheck > 30000) {
        await checkSound("during the game");
        lastSoundCheck = Date.now();
      }
      const a = parseAnswer(await script("child"));
      if (ending && a.scene === "MainMenu") {
        endGameTime = a.time;
        break;
      }
      if (!/^MainB?$/.test(a.scene)) await fail("the game left the board for " + a.scene + " without an ending");
      if (a.wait !== undefined) {
        if (a.time - lastGestureGameTime > kMostWaitSeconds)
          await fail("nothing to tap or drag for " + kMostWaitSeconds + " s of game time");
        const t = Date.now();
        await sleep(Math.min(a.wait, 1) * 1000);
        spent.wait += Date.now() - t;
        continue;
      }
      if (a.role === "ending" && !ending) {
        const dump = await script("dump");
        ending = /^\s*SellOutVictory .*\[shown\]/m.test(dump) ? "victory" : /^\s*OutOfMoneyLoss .*\[shown\]/m.test(dump) ? "loss" : "?";
        await checkSound("at the ending");
        if (shots) await page.screenshot({ path: path.join(shots, "whole-game-ending.png") });
      }
      recent.push(((Date.now() - boardAt) / 1000).toFixed(1) + " s: " + a.text.split("\n").pop());
      if (recent.length > 12) recent.shift();
      const t = Date.now();
      await perform(a);
      lastGesture = Date.now();
      lastGestureGameTime = a.time;
      spent.gesture += lastGesture - t;
      await sleep(a.pause * 1000);
      spent.pause += Date.now() - lastGesture;
    }
    const minutes = (Date.now() - boardAt) / 60000;
    const fps = (await page.evaluate(() => window.__frames)) / (minutes * 60);
    await p.find("StartButton");
    await checkSound("back on the menu");
    if (shots) await page.screenshot({ path: path.join(shots, "whole-game-menu.png") });
    console.log("whole game: a " + ending + " after " + minutes.toFixed(1) + " minutes on the board; " + done.tap + " taps, " +
                done.flick + " flicks, " + done.drag + " drags; " + ((Date.now() - opened) / 1000).toFixed(0) + " s in all");
    const s = (ms) => (ms / 1000).toFixed(0) + " s";
    console.log("whole game: " + ((endGameTime - boardGameTime) / 60).toFixed(1) + " minutes of game time at " + fps.toFixed(0) +
                " frames a second; on the board the test waited " + s(spent.wait) + ", made gestures " + s(spent.gesture) +
                " and paused after them " + s(spent.pause));
    assert.notEqual(ending, "?", "the ending's button was on the victory or the loss screen");
    assert.ok(done.flick > 0 && done.drag > 0, "the die was thrown and bills were counted by touch");
    assert.equal(soundStopped, null, "the sound kept running");
    assert.deepEqual(p.errors, [], "the console shows no error");
    console.log("whole game: passed");
  } finally {
    await p.close();
  }
}

main().catch((e) => {
  console.error("whole game: " + (e && e.stack ? e.stack : e));
  process.exit(1);
});
