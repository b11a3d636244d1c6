// Drives the web version's page in Debian's Chromium as a tablet would (touch only, at a device
// pixel ratio of 2), against the built site on a loopback server. Shared by the browser test and
// the page's benchmark.
import { spawn, execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import path from "node:path";

const here = path.dirname(new URL(import.meta.url).pathname);
const root = path.resolve(here, "../..");
const require = createRequire(path.join(root, "web/package.json"));
const { chromium } = require("playwright-core");

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  try {
    return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  } catch {
    throw new Error("chromium is not on PATH (scripts/install-deps installs it); CHROMIUM=FILE names another");
  }
}

function serve(site) {
  const server = spawn("python3", [path.join(root, "web/serve.py"), site, "0"], { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    server.stdout.once("data", (line) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(line));
      m ? resolve({ server, url: m[0] }) : reject(new Error("the server said " + line));
    });
    server.once("exit", (code) => reject(new Error("the server ended with " + code)));
  });
}

// Opens the page's site in a new browser; `close()` ends both.
export async function openPage(site, { width = 1024, height = 768, scale = 2 } = {}) {
  const { server, url } = await serve(site);
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    // Software WebGL: a test machine has no graphics processor. No background traffic.
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-background-networking",
           "--disable-component-update", "--no-first-run", "--disable-sync"],
  });
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale,
                                             hasTouch: true, isMobile: true, locale: "en-US" });
  const page = await context.newPage();
  const errors = [];
  page.on("console", (m) => { if (m.type() === "error") errors.push(m.text()); });
  page.on("pageerror", (e) => errors.push(e.message));
  const cdp = await context.newCDPSession(page);
  const script = (line) => page.evaluate((l) => window.grandsetScript(l), line);

  // A point of the game's screen (pixels, y from the bottom, as its layout counts) on the page.
  function onPage(x, y, w, h) {
    const size = page.viewportSize();
    return { x: (x * size.width) / w, y: ((h - y) * size.height) / h };
  }
  // Where an object is on the page, once the game shows it.
  async function find(name, seconds = 20) {
    for (const until = Date.now() + seconds * 1000; Date.now() < until; await sleep(100)) {
      const at = await script("locate " + name);
      if (at !== "none" && !at.startsWith("the game")) return onPage(...at.split(" ").map(Number));
    }
    throw new Error(name + " did not appear on the screen");
  }
  async function tap(name) {
    const at = await find(name);
    await page.touchscreen.tap(at.x, at.y);
    await sleep(400);
  }
  // A finger pressed at `from`, moved in `steps` even steps to `to` over `ms`, and lifted there
  // while still moving (so a quick one is a flick). The moves go out at the finger's pace: the
  // browser answers each only at its next frame, and waiting for that would slow the finger to
  // the frame rate.
  async function stroke(from, to, steps, ms) {
    const point = (f) => [{ x: from.x + (to.x - from.x) * f, y: from.y + (to.y - from.y) * f, id: 1 }];
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(0) });
    const moves = [];
    for (let i = 1; i <= steps; ++i) {
      await sleep(ms / steps);
      moves.push(cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: point(i / steps) }));
    }
    await Promise.all(moves);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  }
  // A finger pressed on the object, moved by (dx, dy) page pixels over `ms`, and lifted.
  async function flick(name, dx, dy, ms) {
    const at = await find(name);
    await stroke(at, { x: at.x + dx, y: at.y + dy }, 6, ms);
  }
  // Opens the page and taps "Tap to start" once it is offered.
  async function start() {
    await page.goto(url);
    await page.waitForSelector("#go:not([hidden])", { timeout: 60000 });
    await page.tap("#go");
  }
  // From the logo to the board, as a child taps through: logo, title, Start, a character, Go.
  async function toCharacterSelection() {
    await tap("Backdrop");
    await sleep(300);
    await tap("Backdrop");
    await find("StartButton");
    await sleep(1000);  // the menu's buttons take taps once they have come in
    await tap("StartButton");
    await find("Penguin");
  }
  async function toBoard(character = "Penguin") {
    await tap(character);
    await tap("GoButton");
    await find("OKButton", 30);
    await sleep(500);
    await tap("OKButton");
    await tap("OKButton");
  }
  async function close() {
    await browser.close();
    server.kill();
  }
  return { page, url, errors, script, onPage, find, tap, stroke, flick, start, toCharacterSelection, toBoard, close };
}
