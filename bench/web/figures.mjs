// The browser build's figures, in Debian's headless Chromium as a 390x844 phone at 3x:
// download sizes (raw and gzipped), the time from navigation to the first frame of stage 1,
// and frame times from requestAnimationFrame while stage 1 plays, beside a bare SDL page of
// the same canvas (bare.c) in the same run.
//   node bench/web/figures.mjs ORIGIN WEB_DIR FULL_FONT
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { chromium } from "../../tests/web/node_modules/playwright-core/index.mjs";

const [origin, webDir, fullFont] = process.argv.slice(2);
const gz = (file) => zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
const mb = (n) => (n / 1e6).toFixed(2) + " MB";

const firstStage = ["index.html", "boot.js", "vantorel.js", "vantorel.wasm", "assets.js", "assets.data"];
let raw = 0;
let packed = 0;
for (const f of firstStage) {
  raw += fs.statSync(path.join(webDir, f)).size;
  packed += gz(path.join(webDir, f));
}
const wasm = fs.statSync(path.join(webDir, "vantorel.wasm")).size;
const subsetFont = path.join(webDir, "obj/assets/fonts/wqy-microhei.ttc");
const withFullFont = packed - gz(subsetFont) + gz(fullFont);
console.log(`wasm: ${mb(wasm)} (${mb(gz(path.join(webDir, "vantorel.wasm")))} gzipped)`);
console.log(`first stage download: ${mb(raw)}, ${mb(packed)} gzipped ` +
  `(with the whole Chinese font: ${mb(withFullFont)} gzipped)`);

// Frame stamps of the page's own display loop, the time the program's own frame callbacks
// take (its wasm and its WebGL calls, not the drawing the browser does after), and the moment
// stage 1's first frame is drawn.
const probe = () => {
  window.__frames = [];
  window.__work = [];
  const raf = window.requestAnimationFrame.bind(window);
  const tick = (t) => { window.__frames.push(t); raf(tick); };
  raf(tick);
  window.requestAnimationFrame = (callback) => raf((t) => {
    const start = performance.now();
    callback(t);
    window.__work.push(performance.now() - start);
  });
  const log = console.log.bind(console);
  console.log = (...a) => {
    if (window.__stageAt === undefined && / stage load 1$/.test(String(a[0]))) {
      raf(() => { window.__stageAt = performance.now(); });
    }
    log(...a);
  };
};

async function measure(url, frames, stage) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "vantorel-bench-"));
  const context = await chromium.launchPersistentContext(dir, {
    executablePath: "/usr/bin/chromium",
    headless: true,
    args: ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync"],
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  try {
    const page = context.pages()[0] || (await context.newPage());
    await page.addInitScript(probe);
    await page.goto(url);
    if (stage) await page.waitForFunction(() => window.__stageAt !== undefined, null, { timeout: 60000 });
    const stageAt = await page.evaluate(() => window.__stageAt);
    const [start, workStart] = await page.evaluate(() => [window.__frames.length, window.__work.length]);
    await page.waitForFunction((n) => window.__frames.length >= n, start + frames, { timeout: 120000 });
    const stamps = (await page.evaluate(() => window.__frames)).slice(start, start + frames);
    const gaps = stamps.slice(1).map((t, i) => t - stamps[i]).sort((a, b) => a - b);
    const work = (await page.evaluate(() => window.__work)).slice(workStart).sort((a, b) => a - b);
    const at = (list, q) => list[Math.min(list.length - 1, Math.floor(q * list.length))];
    return { stageAt, median: at(gaps, 0.5), p99: at(gaps, 0.99), work: at(work, 0.5), workP99: at(work, 0.99) };
  } finally {
    await context.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

const frames = 600;
const game = await measure(`${origin}/?args=${encodeURIComponent("--trace --play 1 --autoplay")}`, frames, true);
const bare = await measure(`${origin}/bench-bare/bare.html`, frames, false);
console.log(`first stage frame: ${game.stageAt.toFixed(0)} ms after navigation`);
console.log(`frame times over ${frames} frames (ms): game median ${game.median.toFixed(1)}, ` +
  `p99 ${game.p99.toFixed(1)}; bare SDL page median ${bare.median.toFixed(1)}, p99 ${bare.p99.toFixed(1)}`);
console.log(`time in the frame callback (ms): game median ${game.work.toFixed(1)}, ` +
  `p99 ${game.workP99.toFixed(1)}; bare SDL page median ${bare.work.toFixed(1)}, p99 ${bare.workP99.toFixed(1)}`);
