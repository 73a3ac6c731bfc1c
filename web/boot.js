// The page around the game: its command line from the query (?args=--trace%20--play%201), its
// saved progress in IndexedDB, a phone's conventions (first touch starts sound, back gesture,
// pause when hidden, vibration), the loading bar, and the game's output on the console.
"use strict";
(function () {
  const canvas = document.getElementById("canvas");
  const bar = document.getElementById("bar");
  const loading = document.getElementById("loading");
  const line = document.getElementById("line");
  // SDL's preference folder: the store is there, and so is its IndexedDB copy.
  const storeDir = "/libsdl";

  // SDL makes the canvas devicePixelRatio pixels per CSS pixel. Past the density at which the
  // 750 x 1350 design fills the screen no art gains detail, while every frame's fill grows
  // with its square (a 3x phone would draw 2.3 times the design's pixels): the page reports
  // the whole number of pixels per CSS pixel that covers the design, if the screen has them.
  // Whole, so the canvas keeps the screen's shape exactly, and play sees the screen it would.
  const deviceRatio = Object.getOwnPropertyDescriptor(Window.prototype, "devicePixelRatio") ||
    Object.getOwnPropertyDescriptor(window, "devicePixelRatio");
  if (deviceRatio && deviceRatio.get) {
    Object.defineProperty(window, "devicePixelRatio", {
      configurable: true,
      get() {
        const real = deviceRatio.get.call(window);
        const design = Math.max(750 / window.innerWidth, 1350 / window.innerHeight);
        return Math.min(real, Math.max(1, Math.ceil(design)));
      },
    });
  }

  // One line at the foot of the page (and on the console): what went wrong, or a note.
  function show(text, note) {
    line.textContent = text;
    line.className = note ? "note" : "";
    line.style.display = text ? "block" : "none";
  }

  // The query's command line, split as a shell would split plain words and "quoted text".
  function commandLine() {
    const text = new URLSearchParams(location.search).get("args") || "";
    const words = [];
    const re = /"([^"]*)"|'([^']*)'|(\S+)/g;
    let m;
    while ((m = re.exec(text)) !== null) words.push(m[1] ?? m[2] ?? m[3]);
    return words;
  }

  // The page's host object: analytics and vibrations of the game arrive here. A page that
  // embeds the game may put its own in place before this runs.
  if (!window.vantorelHost) {
    window.vantorelHost = {
      onFlurryEvt(name) { console.debug("vantorel: event " + name); },
      vibrate(ms) {
        // Refused quietly before a gesture or where vibration is not allowed.
        if (navigator.vibrate) navigator.vibrate(ms);
      },
    };
  }

  // Copies of the store into IndexedDB: one at a time; a request during one makes one more.
  let persisting = false;
  let again = false;
  function persist() {
    if (!window.Module || !Module.FS) return;
    if (persisting) { again = true; return; }
    persisting = true;
    Module.FS.syncfs(false, (err) => {
      persisting = false;
      if (err) console.error("vantorel: the progress could not be stored in the browser: " + err);
      else console.debug("vantorel: progress stored");
      document.body.dataset.stored = String(Number(document.body.dataset.stored || 0) + 1);
      if (again) { again = false; persist(); }
    });
  }

  let lastError = "";
  const Module = {
    canvas,
    noInitialRun: true,
    print(text) { console.log(text); },
    // The game's log lines are notes; its "vantorel: ..." lines say what went wrong.
    printErr(text) {
      if (/^vantorel: /.test(text)) {
        console.error(text);
        lastError = text;
      } else {
        console.warn(text);
      }
    },
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
      if (m) bar.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + "%";
    },
    locateFile(path) { return path; },
    preRun: [function () {
      const FS = Module.FS;
      FS.mkdir(storeDir);
      FS.mount(Module.IDBFS, {}, storeDir);
      Module.addRunDependency("progress");
      FS.syncfs(true, (err) => {
        if (err) console.error("vantorel: the stored progress could not be read: " + err);
        Module.removeRunDependency("progress");
      });
    }],
    onRuntimeInitialized() {
      loading.style.display = "none";
      document.body.dataset.state = "running";
      Module.callMain(commandLine());
    },
    vantorelPersist: persist,
    onExit(status) {
      persist();
      document.body.dataset.state = "ended";
      document.body.dataset.exit = String(status);
      console.log("vantorel: ended with status " + status);
      if (status !== 0) show(lastError || "vantorel: ended with status " + status);
    },
    onAbort(what) {
      document.body.dataset.state = "ended";
      show("vantorel: stopped: " + what);
    },
  };
  window.Module = Module;
  window.addEventListener("error", (e) => show("vantorel: " + e.message));

  // Hidden means paused, as a phone's app in the background; its progress is stored then,
  // for a hidden page may be closed without a word.
  // A still screen asks the browser for no frames: whatever may change it wakes the game.
  const wake = () => {
    if (Module._vantorel_page_wake) Module._vantorel_page_wake();
  };
  for (const type of ["touchstart", "touchmove", "touchend", "touchcancel", "mousedown",
    "mousemove", "mouseup", "wheel", "keydown", "keyup", "resize", "focus"]) {
    window.addEventListener(type, wake, { capture: true, passive: true });
  }

  document.addEventListener("visibilitychange", () => {
    if (Module._vantorel_page_hidden) Module._vantorel_page_hidden(document.hidden ? 1 : 0);
    wake();
    if (document.hidden) persist();
  });
  window.addEventListener("pagehide", persist);

  // The back gesture: the page keeps one history entry of its own and turns going back from
  // it into the back key.
  history.pushState({ vantorel: true }, "");
  window.addEventListener("popstate", () => {
    history.pushState({ vantorel: true }, "");
    if (Module._vantorel_page_back) Module._vantorel_page_back();
    wake();
  });

  // Keys go to the game without the canvas being clicked first.
  canvas.focus();

  function load(src) {
    return new Promise((resolve, reject) => {
      const s = document.createElement("script");
      s.src = src;
      s.async = false;
      s.onload = resolve;
      s.onerror = () => reject(new Error(src + " could not be loaded"));
      document.body.appendChild(s);
    });
  }

  function start() {
    document.body.dataset.state = "loading";
    return load("assets.js").then(() => load("vantorel.js")).catch((e) => show("vantorel: " + e.message));
  }

  // One tab plays at a time: two copies of the store would each overwrite the other's
  // progress. A second tab waits, and starts from the first one's progress once it closes.
  if (navigator.locks) {
    let waiting = true;
    setTimeout(() => {
      if (waiting) show("Vantorel is open in another tab: it starts here when that one closes.", true);
    }, 300);
    navigator.locks.request("vantorel-progress", () => {
      waiting = false;
      show("");
      start();
      return new Promise(() => {});  // held as long as the page lives
    });
  } else {
    start();
  }

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch((e) => console.debug("vantorel: no offline copy: " + e));
  }
})();
