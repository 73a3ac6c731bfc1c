// The browser build in Debian's Chromium, as a 390x844 touch phone at 3x: the page boots and
// fills the screen, touch plays, desktop run codes replay the same, progress survives a
// browser restart, bad input gets its line, the page installs and plays offline, and a still
// screen asks for no display frames.
// Needs build-web/ (make web) and build/vantorel (make build).
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn, execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const webDir = process.env.VANTOREL_WEB_DIR || path.join(root, "build-web");
const desktop = process.env.VANTOREL_BIN || path.join(root, "build", "vantorel");
const phone = { width: 390, height: 844 };
// Long enough for a slow shared machine; the speed is measured in bench/, not here.
const bootMs = 60000;

let server;
let origin;

function findChromium() {
  for (const dir of (process.env.PATH || "").split(":")) {
    for (const name of ["chromium", "chromium-browser"]) {
      const p = path.join(dir, name);
      if (fs.existsSync(p)) return p;
    }
  }
  throw new Error("no chromium on PATH (apt-get install chromium)");
}

before(async () => {
  assert.ok(fs.existsSync(path.join(webDir, "vantorel.wasm")), `${webDir}: run make web first`);
  server = spawn("python3", [path.join(root, "tools/web/serve"), "--port", "0", webDir], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  origin = await new Promise((resolve, reject) => {
    server.stdout.on("data", (d) => {
      const m = /(http:\/\/127\.0\.0\.1:\d+)\//.exec(String(d));
      if (m) resolve(m[1]);
    });
    server.on("exit", (code) => reject(new Error(`tools/web/serve ended (${code})`)));
  });
});

after(() => server?.kill());

// A browser of its own, with a fresh profile unless one is given, and a phone's context.
async function openPhone(profile) {
  const dir = profile || fs.mkdtempSync(path.join(os.tmpdir(), "vantorel-web-"));
  const context = await chromium.launchPersistentContext(dir, {
    executablePath: findChromium(),
    headless: true,
    args: ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
      "--disable-background-networking", "--disable-component-update", "--disable-sync",
      "--autoplay-policy=no-user-gesture-required"],
    viewport: phone,
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
  });
  const page = context.pages()[0] || (await context.newPage());
  const lines = [];
  const errors = [];
  page.on("console", (m) => (m.type() === "error" ? errors : lines).push(m.text()));
  const close = async () => {
    await context.close();
    if (!profile) fs.rmSync(dir, { recursive: true, force: true });
  };
  return { context, page, lines, errors, close, dir };
}

// A run of stage 1 recorded by the desktop build's built-in player, made once.
const runCodes = new Map();
// The best run of `stage` the desktop's built-in player records, once per stage.
function desktopRunCode(stage = 1) {
  if (runCodes.has(stage)) return runCodes.get(stage);
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "vantorel-web-run-"));
  try {
    execFileSync(desktop, ["--headless", "--autoplay", "--play", String(stage), "--frames", "1500",
      "--data-dir", data], { stdio: "ignore" });
    const code = execFileSync(desktop, ["--export-run", String(stage), "--data-dir", data])
      .toString().trim();
    runCodes.set(stage, code);
    return code;
  } finally {
    fs.rmSync(data, { recursive: true, force: true });
  }
}

function url(args) {
  return `${origin}/?args=${encodeURIComponent(args)}`;
}

async function waitLine(phoneRun, re, ms = bootMs) {
  const end = Date.now() + ms;
  for (;;) {
    const hit = phoneRun.lines.find((l) => re.test(l));
    if (hit) return hit;
    if (Date.now() > end) {
      throw new Error(`no console line ${re} within ${ms} ms; last lines:\n` +
        phoneRun.lines.slice(-15).join("\n") + "\nerrors:\n" + phoneRun.errors.slice(-5).join("\n"));
    }
    await new Promise((r) => setTimeout(r, 50));
  }
}

async function ended(page) {
  await page.waitForFunction(() => document.body.dataset.state === "ended", null, { timeout: bootMs });
  return page.evaluate(() => Number(document.body.dataset.exit));
}

test("boots, fills the phone's screen with the pixels the design needs, and follows rotation", async () => {
  const p = await openPhone();
  try {
    await p.page.goto(url("--trace"));
    await waitLine(p, /^\d+ panel open mainPanel$/);
    const size = () => p.page.evaluate(() => {
      const c = document.getElementById("canvas");
      const r = c.getBoundingClientRect();
      return [c.width, c.height, r.width, r.height];
    });
    // Upright, 2 pixels per CSS pixel cover the design's 750 across; on its side, the 1350 of
    // the design's height would need 4, and the phone has 3.
    assert.deepEqual(await size(), [390 * 2, 844 * 2, 390, 844]);
    await p.page.setViewportSize({ width: 844, height: 390 });
    await p.page.waitForFunction(() => document.getElementById("canvas").width === 844 * 3);
    assert.deepEqual(await size(), [844 * 3, 390 * 3, 844, 390]);
    assert.deepEqual(p.errors, []);
  } finally {
    await p.close();
  }
});

test("a held finger hooks and lifting it lets go", async () => {
  const p = await openPhone();
  try {
    await p.page.goto(url("--trace --play 1"));
    await waitLine(p, /^\d+ panel open stagePanel$/);
    const cdp = await p.context.newCDPSession(p.page);
    const point = [{ x: 195, y: 600 }];
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point });
    await waitLine(p, /^\d+ role hook \S+$/);
    assert.ok(!p.lines.some((l) => / role release$/.test(l)), "released while held");
    await new Promise((r) => setTimeout(r, 300));
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await waitLine(p, /^\d+ role release$/);
  } finally {
    await p.close();
  }
});

test("a run recorded on the desktop replays to the same result", async () => {
  const code = desktopRunCode();
  const trace = execFileSync(desktop, ["--headless", "--trace", "--replay", code]).toString()
    .split("\n");
  const replayed = trace.find((l) => / replay /.test(l));
  assert.match(replayed, /^\d+ replay 1 \d \S+$/);
  const lastTick = Number(replayed.split(" ")[0]);
  const upToEnd = (lines, re) => lines.filter((l) => re.test(l) && Number(l.split(" ")[0]) <= lastTick);
  const state = /^\d+ state /;
  const play = /^\d+ (role|state) /;
  assert.ok(upToEnd(trace, state).length > 0);
  const p = await openPhone();
  try {
    // Without drawing, a tick a frame: the bodies' bits, tick for tick, as on the desktop.
    await p.page.goto(url(`--headless --trace --replay ${code}`));
    assert.equal(await waitLine(p, / replay /), replayed);
    assert.deepEqual(upToEnd(p.lines, state), upToEnd(trace, state));
    assert.equal(await ended(p.page), 0);
    // Drawn on the phone's screen, as the desktop draws a screen of its size: the same bits;
    // a watched replay then shows its pass for as long as the display's frames make it
    // before its closing line.
    const shot = path.join(os.tmpdir(), `vantorel-web-${process.pid}-${Date.now()}.png`);
    let drawn;
    try {
      drawn = execFileSync(desktop, ["--headless", "--window", `${phone.width}x${phone.height}`,
        "--screenshot", `${shot}@1`, "--trace", "--replay", code]).toString().split("\n");
    } finally {
      fs.rmSync(shot, { force: true });
    }
    p.lines.length = 0;
    await p.page.goto(url(`--trace --replay ${code}`));
    const closing = await waitLine(p, / replay /);
    assert.equal(closing.replace(/^\d+ /, ""), replayed.replace(/^\d+ /, ""));
    assert.deepEqual(upToEnd(p.lines, play), upToEnd(drawn, play));
    assert.equal(await ended(p.page), 0);
  } finally {
    await p.close();
  }
});

test("progress stays in the browser across a restart", async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "vantorel-web-profile-"));
  try {
    const first = await openPhone(profile);
    try {
      await first.page.goto(url("--trace --autoplay --play 1"));
      await waitLine(first, /^\d+ stage pass 1 \d$/);
      // Closed as soon as the pass is in the browser's database.
      const stored = await first.page.evaluate(() => Number(document.body.dataset.stored || 0));
      await first.page.waitForFunction((n) => Number(document.body.dataset.stored || 0) > n,
        stored, { timeout: bootMs });
    } finally {
      await first.close();
    }
    const second = await openPhone(profile);
    try {
      await second.page.goto(url("--export-run 1"));
      assert.equal(await ended(second.page), 0);
      assert.ok(second.lines.some((l) => /^[A-Za-z0-9_-]{40,}$/.test(l)), second.lines.join("\n"));
    } finally {
      await second.close();
    }
  } finally {
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test("bad input gets one line on the page and on the console", async () => {
  const cases = [
    ["--play 999", /^vantorel: --play 999: no such stage/, 2],
    ["--replay AAAA", /^vantorel: --replay: /, 2],
    ["--lang xx", /^vantorel: --lang: expected one of eng, cn, got "xx"/, 2],
  ];
  for (const [args, re, status] of cases) {
    const p = await openPhone();
    try {
      await p.page.goto(url(args));
      assert.equal(await ended(p.page), status, args);
      const shown = await p.page.textContent("#line");
      assert.match(shown, re, args);
      assert.ok(p.errors.some((e) => e === shown), `${args}: ${shown} not on the console`);
    } finally {
      await p.close();
    }
  }
});

test("installs as a portrait web app and plays offline after the first visit", async () => {
  const p = await openPhone();
  try {
    await p.page.goto(url("--trace"));
    const manifest = await (await p.page.request.get(`${origin}/manifest.webmanifest`)).json();
    assert.equal(manifest.display, "standalone");
    assert.equal(manifest.orientation, "portrait");
    for (const icon of manifest.icons) {
      const res = await p.page.request.get(`${origin}/${icon.src}`);
      assert.equal(res.headers()["content-type"], "image/png", icon.src);
    }
    assert.deepEqual(manifest.icons.map((i) => i.sizes).sort(), ["192x192", "512x512"]);
    await p.page.evaluate(() => navigator.serviceWorker.ready);
    await waitLine(p, /^\d+ panel open mainPanel$/);
    await p.context.setOffline(true);
    p.lines.length = 0;
    await p.page.reload();
    await waitLine(p, /^\d+ panel open mainPanel$/);
  } finally {
    await p.close();
  }
});

test("analytics and vibrations reach the page's host object; absent methods are skipped", async () => {
  // Stage 3's run bounces off boards, and every bounce vibrates.
  const code = desktopRunCode(3);
  const hosts = [
    ["both", "window.vantorelHost = { onFlurryEvt(n) { this.calls.push('evt ' + n); }, vibrate(ms) { this.calls.push('vibrate ' + ms); }, calls: [] };"],
    ["no vibrate", "window.vantorelHost = { onFlurryEvt(n) { this.calls.push('evt ' + n); }, calls: [] };"],
    ["no onFlurryEvt", "window.vantorelHost = { vibrate(ms) { this.calls.push('vibrate ' + ms); }, calls: [] };"],
  ];
  for (const [name, script] of hosts) {
    const p = await openPhone();
    try {
      await p.context.addInitScript(script);
      await p.page.goto(url(`--headless --trace --replay ${code}`));
      assert.equal(await ended(p.page), 0, name);
      const calls = await p.page.evaluate(() => window.vantorelHost.calls);
      const vibrations = p.lines.filter((l) => / vibrate /.test(l)).map((l) => "vibrate " + l.split(" ")[2]);
      assert.ok(vibrations.length > 0);
      assert.deepEqual(calls.filter((c) => c.startsWith("vibrate ")), name === "no vibrate" ? [] : vibrations, name);
      assert.equal(calls.some((c) => c.startsWith("evt ")), name !== "no onFlurryEvt", name);
      assert.deepEqual(p.errors, [], name);
    } finally {
      await p.close();
    }
  }
});

test("a second tab waits for the first and starts from its progress", async () => {
  const p = await openPhone();
  try {
    await p.page.goto(url("--trace --autoplay --play 1"));
    await waitLine(p, /^\d+ stage pass 1 \d$/);
    const second = await p.context.newPage();
    const lines = [];
    second.on("console", (m) => lines.push(m.text()));
    await second.goto(url("--export-run 1"));
    await second.waitForFunction(() => document.getElementById("line").textContent.includes("another tab"));
    assert.equal(await second.evaluate(() => document.body.dataset.state), undefined);
    await p.page.close();
    assert.equal(await ended(second), 0);
    assert.ok(lines.some((l) => /^[A-Za-z0-9_-]{40,}$/.test(l)), lines.join("\n"));
  } finally {
    await p.close();
  }
});

test("the back gesture and Escape are the back key; a hidden page pauses", async () => {
  const backs = [
    ["Escape", (page) => page.keyboard.press("Escape")],
    ["back gesture", (page) => page.goBack()],
  ];
  for (const [name, back] of backs) {
    const p = await openPhone();
    try {
      await p.page.goto(url("--trace"));
      await waitLine(p, /^\d+ panel open mainPanel$/);
      await back(p.page);
      await waitLine(p, /^\d+ panel open quitPanel$/, 10000);
      assert.ok(p.page.url().startsWith(origin), name);
    } finally {
      await p.close();
    }
  }
  const p = await openPhone();
  try {
    await p.page.goto(url("--trace --play 1"));
    await waitLine(p, /^\d+ panel open stagePanel$/);
    await p.page.evaluate(() => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    await waitLine(p, /^\d+ panel open pausePanel$/, 10000);
  } finally {
    await p.close();
  }
});

// Every requestAnimationFrame callback the page's scripts get, and those in which WebGL drew.
function countFrames() {
  window.__frames = { callbacks: 0, drawn: 0 };
  let drew = false;
  for (const proto of [window.WebGLRenderingContext?.prototype, window.WebGL2RenderingContext?.prototype]) {
    for (const name of proto ? ["drawArrays", "drawElements", "clear"] : []) {
      const real = proto[name];
      proto[name] = function (...args) {
        drew = true;
        return real.apply(this, args);
      };
    }
  }
  // Which callback after the last touch was the first to draw (1: the next one).
  const counts = window.__frames;
  window.addEventListener("touchstart", () => {
    counts.touchAt = counts.callbacks;
    delete counts.drawnAfterTouch;
  }, true);
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((t) => {
    drew = false;
    callback(t);
    counts.callbacks += 1;
    if (!drew) return;
    counts.drawn += 1;
    if (counts.touchAt !== undefined && counts.drawnAfterTouch === undefined) {
      counts.drawnAfterTouch = counts.callbacks - counts.touchAt;
    }
  });
}

// The home panel's start button, as a share of the phone's height from the top.
const startFromTop = 0.8;

test("a still home panel asks for no display frames, and a touch wakes it at once", async () => {
  const p = await openPhone();
  try {
    await p.context.addInitScript(countFrames);
    await p.page.goto(url("--trace"));
    await waitLine(p, /^\d+ panel open mainPanel$/);
    const frames = () => p.page.evaluate(() => ({ ...window.__frames }));
    // Its opening moves settle within seconds; then two seconds go by with nothing drawn, and
    // only the still screen's own low-rate frames (a dozen a second) are asked for, where a
    // display loop would have had about 120.
    let before;
    let after;
    const quiet = () => after.drawn === before.drawn && after.callbacks - before.callbacks <= 30;
    const end = Date.now() + 30000;
    do {
      before = await frames();
      await new Promise((r) => setTimeout(r, 2000));
      after = await frames();
    } while (!quiet() && Date.now() < end);
    assert.equal(after.drawn - before.drawn, 0, "frames drawn on the still home panel");
    assert.ok(after.callbacks - before.callbacks <= 30,
      `${after.callbacks - before.callbacks} display frames asked for in 2 s`);
    // A finger on the start button presses it: the next display frame draws it.
    const box = await p.page.evaluate(() => {
      const r = document.getElementById("canvas").getBoundingClientRect();
      return { width: r.width, height: r.height };
    });
    const cdp = await p.context.newCDPSession(p.page);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart",
      touchPoints: [{ x: box.width / 2, y: box.height * startFromTop }] });
    await p.page.waitForFunction(() => window.__frames.drawnAfterTouch !== undefined, null,
      { timeout: 5000 });
    assert.equal((await frames()).drawnAfterTouch, 1, "display frames from the touch to a drawn one");
    await cdp.send("Input.dispatchTouchEvent", { type: "touchCancel", touchPoints: [] });
    assert.deepEqual(p.errors, []);
  } finally {
    await p.close();
  }
});
