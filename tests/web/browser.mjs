// The web version in a real browser, as a child on a tablet plays it: Debian's Chromium driven
// by playwright-core against the built page on a loopback server, with touch only. Taps start,
// skips the logo and title, opens and closes the tutorial video, picks a character, goes to the
// board and throws the die with a finger's drag; the game's own script hook confirms that the
// token moved and a panel opened. No console error may appear, the sound must be running, and
// the "tutorial watched" preference must still be there after a reload.
// Usage: node browser.mjs SITE_DIR [SCREENSHOT_DIR]
import { spawn, execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import path from "node:path";
import assert from "node:assert/strict";

const require = createRequire(path.join(path.dirname(new URL(import.meta.url).pathname), "../../web/package.json"));
const { chromium } = require("playwright-core");

const site = process.argv[2];
const shots = process.argv[3];
const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), "../..");

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  } catch {
    throw new Error("chromium is not on PATH (scripts/install-deps installs it); CHROMIUM=FILE names another");
  }
}

function serve() {
  const server = spawn("python3", [path.join(root, "web/serve.py"), site, "0"], { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    server.stdout.once("data", (line) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(line));
      m ? resolve({ server, url: m[0] }) : reject(new Error("the server said " + line));
    });
    server.once("exit", (code) => reject(new Error("the server ended with " + code)));
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function main() {
  const { server, url } = await serve();
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    // Software WebGL: a test machine has no graphics processor. No background traffic.
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
           "--disable-component-update", "--no-first-run", "--disable-sync"],
  });
  const errors = [];
  try {
    const context = await browser.newContext({ viewport: { width: 1024, height: 768 }, deviceScaleFactor: 2,
                                               hasTouch: true, isMobile: true, locale: "en-US" });
    const page = await context.newPage();
    page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
    page.on("pageerror", (e) => errors.push(e.message));
    const cdp = await context.newCDPSession(page);
    const script = (line) => page.evaluate((l) => window.grandsetScript(l), line);
    const shot = async (name) => { if (shots) await page.screenshot({ path: path.join(shots, name + ".png") }); };

    // Where an object is on the page, once the game shows it.
    async function find(name, seconds = 20) {
      for (const until = Date.now() + seconds * 1000; Date.now() < until; await sleep(100)) {
        const at = await script("locate " + name);
        if (at !== "none" && !at.startsWith("the game")) {
          const [x, y, w, h] = at.split(" ").map(Number);
          const size = await page.evaluate(() => [innerWidth, innerHeight]);
          // The game's screen counts y from the bottom, as its layout does.
          return { x: (x * size[0]) / w, y: ((h - y) * size[1]) / h };
        }
      }
      throw new Error(name + " did not appear on the screen");
    }
    async function tap(name) {
      const at = await find(name);
      await page.touchscreen.tap(at.x, at.y);
      await sleep(400);
    }
    // A finger pressed on the object, moved by (dx, dy) page pixels over `ms`, and lifted.
    async function flick(name, dx, dy, ms) {
      const at = await find(name);
      const point = (f) => [{ x: at.x + dx * f, y: at.y + dy * f, id: 1 }];
      await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(0) });
      for (let i = 1; i <= 6; ++i) {
        await sleep(ms / 6);
        await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: point(i / 6) });
      }
      await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    }
    async function start() {
      await page.goto(url);
      await page.waitForSelector("#go:not([hidden])", { timeout: 60000 });
      await page.tap("#go");
    }

    await start();
    await sleep(300);
    await shot("1-logo");
    const canvas = await page.evaluate(() => [document.getElementById("canvas").width, innerWidth * devicePixelRatio]);
    assert.equal(canvas[0], canvas[1], "the canvas draws at the device's pixel ratio");
    await tap("Backdrop");                       // the maker's logo
    await sleep(300);
    await tap("Backdrop");                       // the title
    await find("StartButton");
    await shot("2-menu");

    // The video comes only when asked for, and watching it is remembered.
    assert.equal(await page.evaluate(() => performance.getEntriesByType("resource").some((r) => r.name.endsWith("/video.data"))), false,
                 "the video is not fetched before it is asked for");
    await tap("TutorialButton");
    await sleep(3000);
    await shot("3-video");
    assert.ok(await page.evaluate(() => performance.getEntriesByType("resource").some((r) => r.name.endsWith("/video.data"))),
              "the video is fetched when the tutorial opens");
    await tap("EndTutorial");

    await tap("StartButton");
    await tap("Penguin");
    await shot("4-select");
    await tap("GoButton");
    await find("OKButton", 30);
    await sleep(500);
    await tap("OKButton");
    await tap("OKButton");
    await sleep(3500);
    await shot("5-board");
    const before = await script("dump");
    await flick("RollingDice", 70, 35, 150);
    await sleep(8000);
    await shot("6-thrown");
    const after = await script("dump");
    // The board's panels are the scene's top objects: one hidden before the throw shows now.
    const panels = (dump) => new Set(dump.split("\n").filter((l) => /^  \S.*\[shown\]/.test(l)).map((l) => l.trim().split(" ")[0]));
    const opened = [...panels(after)].filter((name) => !panels(before).has(name));
    assert.ok(opened.length > 0, "a panel opened after the throw");
    console.log("browser test: the throw opened " + opened.join(", "));
    // The players' pieces on the board: a shown PlayerIcon on the space each stands on.
    const tokens = (dump) => dump.split("\n").filter((l) => /PlayerIcon.*\[shown\]/.test(l)).join("\n");
    assert.ok(tokens(before).length > 0, "the board dump shows the tokens");
    assert.notEqual(tokens(after), tokens(before), "the child's token moved");
    assert.equal(await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext.state), "running", "the sound is running");

    // A new visit: the preferences come back from the browser's storage.
    await page.reload();
    await start();
    await sleep(500);
    const prefs = await page.evaluate(() => new TextDecoder().decode(Module.FS.readFile("/home/web_user/.config/grandset/preferences")));
    assert.match(prefs, /^TutorialPlayed=1$/m, "the tutorial stays watched after a reload");
    assert.deepEqual(errors, [], "the console shows no error");
    console.log("browser test: passed");
  } finally {
    await browser.close();
    server.kill();
  }
}

main().catch((e) => {
  console.error("browser test: " + (e && e.stack ? e.stack : e));
  process.exit(1);
});
