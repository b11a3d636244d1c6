// The web version's budgets, measured in Debian's Chromium on a loopback server as a tablet
// would play (tests/web/page-driver.mjs): bytes fetched from opening the page to the character
// selection (gzipped, as a server would send them), page opening to the first frame, the longest
// frame while scenes load, the wasm heap on the board and the board's frame rate.
// Usage: node page_bench.mjs SITE_DIR   (scripts/run-benchmarks runs it when the site is built)
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { openPage, sleep } from "../../tests/web/page-driver.mjs";

const site = process.argv[2];
const MB = 1024 * 1024;

// Every browser frame's start time, from the page's first script on, and how many WebGL draws
// the frame before it made (0: the game drew nothing new, and the page showed what it had).
const recordFrames = () => {
  window.__frames = [];
  window.__draws = [];
  let draws = 0;
  for (const C of [window.WebGLRenderingContext, window.WebGL2RenderingContext].filter(Boolean))
    for (const f of ["drawArrays", "drawElements"]) {
      const real = C.prototype[f];
      C.prototype[f] = function (...args) { ++draws; return real.apply(this, args); };
    }
  const tick = (t) => { window.__frames.push(t); window.__draws.push(draws); draws = 0; requestAnimationFrame(tick); };
  requestAnimationFrame(tick);
};
const longestFrame = (times) => times.slice(1).reduce((m, t, i) => Math.max(m, t - times[i]), 0);
// Each scene change, from the frame that asked for the scene to its first whole frame (the game
// marks both on the page's timeline), and the longest browser frame that overlaps it.
const sceneChanges = (marks, frames) => {
  const rows = [];
  let begin = null;
  for (const m of marks) {
    if (m.name.startsWith("grandset-load-begin:")) begin = m;
    if (!m.name.startsWith("grandset-load-end:") || !begin) continue;
    let longest = 0;
    for (let i = 1; i < frames.length; ++i)
      if (frames[i] > begin.startTime && frames[i - 1] < m.startTime) longest = Math.max(longest, frames[i] - frames[i - 1]);
    rows.push({ from: begin.name.slice(20), to: m.name.slice(18), ms: m.startTime - begin.startTime, longest });
    begin = null;
  }
  return rows;
};

async function main() {
  const p = await openPage(site, { scale: Number(process.env.PAGE_SCALE || 2) });
  const { page } = p;
  const rows = [];
  const report = (what, value, unit, budget, within) =>
    rows.push(`${what.padEnd(44)} ${value.toFixed(unit === "MB" ? 2 : 1).padStart(8)} ${unit.padEnd(3)} budget ${budget} ${within ? "ok" : "OVER"}`);
  try {
    await page.addInitScript(recordFrames);
    const opened = Date.now();
    await page.goto(p.url);
    await page.waitForSelector("#go:not([hidden])", { timeout: 60000 });
    const ready = await page.evaluate(() => performance.now());
    await page.tap("#go");
    await page.waitForFunction(() => performance.getEntriesByName("grandset-first-frame").length > 0, null, { timeout: 30000 });
    const marks = await page.evaluate(() => [performance.getEntriesByName("grandset-first-frame")[0].startTime,
                                             performance.getEntriesByType("navigation")[0].startTime]);
    const tapped = await page.evaluate(() => performance.getEntriesByName("grandset-tap")[0].startTime);
    void opened;
    const gameFrames = async () => (await p.script("frame times")).split(" ").map(Number);
    await gameFrames();
    const loadingStart = await page.evaluate(() => window.__frames.length);
    await p.toCharacterSelection();
    await p.find("Penguin");
    const files = await page.evaluate(() => [location.pathname].concat(performance.getEntriesByType("resource").map((r) => new URL(r.name).pathname)));
    let gz = 0;
    for (const f of new Set(files)) {
      const file = path.join(site, f === "/" ? "index.html" : f);
      if (fs.existsSync(file)) gz += zlib.gzipSync(fs.readFileSync(file), { level: 6 }).length;
    }
    await p.toBoard("Penguin");
    await sleep(4000);
    const loads = await page.evaluate((from) => window.__frames.slice(from), loadingStart);
    const loadFrames = await gameFrames();
    const heap = await page.evaluate(() => Module.HEAP8.length);
    const boardFrom = await page.evaluate(() => window.__frames.length);
    await sleep(5000);
    const board = await page.evaluate((from) => window.__frames.slice(from), boardFrom);
    const boardDraws = await page.evaluate((from) => window.__draws.slice(from + 1), boardFrom);
    const boardFrames = await gameFrames();
    const fps = (board.length - 1) / ((board[board.length - 1] - board[0]) / 1000);

    report("bytes to the character selection (gzipped)", gz / MB, "MB", "4 MB", gz <= 4 * MB);
    report("page opened to \"Tap to start\"", ready - marks[1], "ms", "-", true);
    const first = ready - marks[1] + (marks[0] - tapped);
    report("tap to the first frame", marks[0] - tapped, "ms", "-", true);
    report("page opened to the first frame, but the tap's wait", first, "ms", "1500 ms", first <= 1500);
    report("longest browser frame from the logo to the board", longestFrame(loads), "ms", "50 ms", longestFrame(loads) <= 50);
    report("  of it the game's own longest frame", loadFrames[2], "ms", "50 ms", loadFrames[2] <= 50);
    const loadMarks = await page.evaluate(() => performance.getEntriesByType("mark").map((m) => ({ name: m.name, startTime: m.startTime })));
    const allFrames = await page.evaluate(() => window.__frames);
    // A change within one scene is a panel whose new pictures were made before it showed.
    for (const c of sceneChanges(loadMarks, allFrames))
      report(`  ${c.from === c.to ? "new pictures in " + c.to : c.from + " to " + c.to} (${c.ms.toFixed(0)} ms): longest frame`,
             c.longest, "ms", "50 ms", c.longest <= 50);
    report("wasm heap on the board", heap / MB, "MB", "64 MB", heap <= 64 * MB);
    report("browser frames a second on the board", fps, "fps", "60 fps", fps >= 57);
    const drew = boardDraws.filter((n) => n > 0).length / ((board[board.length - 1] - board[0]) / 1000);
    report("  of them frames the game drew anew", drew, "fps", "-", true);
    report("  the game's own work a frame on the board", boardFrames[1], "ms", "16.7 ms", boardFrames[1] <= 1000 / 60);
    console.log(rows.join("\n"));
  } finally {
    await p.close();
  }
}

main().catch((e) => {
  console.error("page bench: " + (e && e.stack ? e.stack : e));
  process.exit(1);
});
