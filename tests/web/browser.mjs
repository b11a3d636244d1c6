// The web version in a real browser, as a child on a tablet plays it (tests/web/page-driver.mjs):
// taps start, skips the logo and title, opens and closes the tutorial video, opens the privacy
// policy from behind the parents' gate, picks a character,
// goes to the board and throws the die with a finger's drag; the game's own script hook confirms
// that the token moved and a panel opened. No console error may appear, the sound must be
// running, and the "tutorial watched" preference must still be there after a reload.
// Usage: node browser.mjs SITE_DIR [SCREENSHOT_DIR]
import assert from "node:assert/strict";
import path from "node:path";
import { openPage, sleep } from "./page-driver.mjs";

const site = process.argv[2];
const shots = process.argv[3];

async function main() {
  const p = await openPage(site);
  const { page, script, tap, find, flick } = p;
  const shot = async (name) => { if (shots) await page.screenshot({ path: path.join(shots, name + ".png") }); };
  // The tutorial videos the page has fetched, by package ("video-en", ...).
  const fetchedVideo = () => page.evaluate(() => performance.getEntriesByType("resource")
    .map((r) => /\/(video-[a-z]+)\.data$/.exec(r.name)).filter(Boolean).map((m) => m[1]));
  try {
    await p.start();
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
    assert.deepEqual(await fetchedVideo(), [], "the video is not fetched before it is asked for");
    await tap("TutorialButton");
    await sleep(3000);
    await shot("3-video");
    assert.deepEqual(await fetchedVideo(), ["video-en"], "the child's language's video is fetched when the tutorial opens");
    await tap("EndTutorial");

    // The parents' corner, behind its gate, opens its addresses in a tab cut off from the game.
    await page.evaluate(() => {
      window.__opened = [];
      window.open = (url, target, features) => { window.__opened.push({ url, target, features }); return null; };
    });
    await tap("ParentsButton");
    for (const key of ["OneButton", "NineButton", "EightButton", "ZeroButton", "OKButton"]) await tap(key);
    await tap("PrivacyButton");
    const opened = await page.evaluate(() => window.__opened);
    assert.equal(opened.length, 1, "the privacy policy opens once");
    assert.match(opened[0].url, /^https:\/\//);
    assert.equal(opened[0].target, "_blank");
    assert.match(opened[0].features, /\bnoopener\b/);
    await tap("SettingsClose");

    await tap("StartButton");
    await shot("4-select");
    await p.toBoard("Penguin");
    await sleep(3500);
    await shot("5-board");
    const before = await script("dump");
    await flick("RollingDice", 70, 35, 150);
    await sleep(8000);
    await shot("6-thrown");
    const after = await script("dump");
    // The board's panels are the scene's top objects: one hidden before the throw shows now.
    const panels = (dump) => new Set(dump.split("\n").filter((l) => /^  \S.*\[shown\]/.test(l)).map((l) => l.trim().split(" ")[0]));
    const shownNow = [...panels(after)].filter((name) => !panels(before).has(name));
    assert.ok(shownNow.length > 0, "a panel opened after the throw");
    console.log("browser test: the throw opened " + shownNow.join(", "));
    // The players' pieces on the board: a shown PlayerIcon on the space each stands on.
    const tokens = (dump) => dump.split("\n").filter((l) => /PlayerIcon.*\[shown\]/.test(l)).join("\n");
    assert.ok(tokens(before).length > 0, "the board dump shows the tokens");
    assert.notEqual(tokens(after), tokens(before), "the child's token moved");
    assert.equal(await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext.state), "running", "the sound is running");

    // A new visit: the preferences come back from the browser's storage.
    await page.reload();
    await p.start();
    await sleep(500);
    const prefs = await page.evaluate(() => new TextDecoder().decode(Module.FS.readFile("/home/web_user/.config/grandset/preferences")));
    assert.match(prefs, /^TutorialPlayed=1$/m, "the tutorial stays watched after a reload");
    assert.deepEqual(p.errors, [], "the console shows no error");
    console.log("browser test: passed");
  } finally {
    await p.close();
  }
}

main().catch((e) => {
  console.error("browser test: " + (e && e.stack ? e.stack : e));
  process.exit(1);
});
