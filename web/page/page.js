// The page around the game: fetches the game and its first package with a real progress bar,
// starts it on the first tap (which lets it make sound and go full screen), keeps the
// preferences in the browser's storage, fetches the later packages when the game first asks for
// something in them, and shows a clear message instead of a frozen screen when anything fails.
"use strict";

(function () {
  // Kept in IndexedDB: the preferences, and the pictures the game has drawn (a second visit
  // draws its screens from them, about a third faster to the board; at most 64 MB).
  const KEPT = ["/home/web_user/.config", "/home/web_user/.cache"];
  const $ = (id) => document.getElementById(id);
  let listing = null;
  const fetched = {};  // package name -> Promise of its bytes
  const loaded = {};   // package name -> true once its files are in the game's file system
  let started = false;
  let running = false;  // the game's frame loop has started
  let lastMessage = "";  // the game's last message, shown when it cannot go on

  function showProblem(text) {
    $("problem-text").textContent = text;
    $("problem").hidden = false;
  }
  $("again").addEventListener("click", () => location.reload());
  window.addEventListener("error", (e) => {
    if (!started) showProblem("The game could not load: " + (e.message || "unknown error"));
  });

  // No page gestures: the game takes every touch as a finger on its board.
  const stop = (e) => e.preventDefault();
  for (const type of ["contextmenu", "selectstart", "dblclick", "gesturestart", "gesturechange"])
    document.addEventListener(type, stop, { passive: false });
  document.addEventListener("touchmove", stop, { passive: false });
  // A second finger's tap in quick succession is not a zoom.
  document.addEventListener("touchend", (e) => { if (e.touches.length > 0 || e.changedTouches.length > 1) e.preventDefault(); }, { passive: false });

  // Fetches a file, counting its bytes into the progress bar as they arrive.
  const progress = { done: 0, total: 1 };
  function showProgress() {
    const percent = Math.min(100, Math.round((100 * progress.done) / progress.total));
    $("fill").style.width = percent + "%";
    $("bar").setAttribute("aria-valuenow", String(percent));
  }
  async function fetchCounted(url, counted) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ": " + response.status + " " + response.statusText);
    if (!counted || !response.body) return response.arrayBuffer();
    const reader = response.body.getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      size += value.length;
      progress.done += value.length;
      showProgress();
    }
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const p of parts) { bytes.set(p, at); at += p.length; }
    return bytes.buffer;
  }

  function fetchPackage(name, counted) {
    if (!fetched[name]) fetched[name] = fetchCounted(name + ".data", counted);
    return fetched[name];
  }

  // Puts a fetched package's files into the game's file system (its loader script reads the
  // bytes from getPreloadedPackage).
  function loadPackage(name) {
    if (loaded[name]) return Promise.resolve();
    loaded[name] = true;
    return fetchPackage(name, false).then((bytes) => new Promise((resolve, reject) => {
      packageBytes[name + ".data"] = bytes;
      const script = document.createElement("script");
      script.src = name + ".js";
      script.onload = resolve;
      script.onerror = () => reject(new Error("cannot load " + name + ".js"));
      document.body.appendChild(script);
    }));
  }
  const packageBytes = {};

  // The game asked for a resource that is not here yet: the package holding it is fetched.
  function onMissingAsset(path) {
    if (!listing) return;
    const prefix = "/assets/" + path + ".";
    for (const p of listing.packages)
      if (!loaded[p.name] && p.files.some((f) => f.startsWith(prefix))) {
        loadPackage(p.name).catch((e) => console.warn("grandset: " + e.message));
        return;
      }
  }

  function deviceLanguage() {
    const lang = ((navigator.languages && navigator.languages[0]) || navigator.language || "en").slice(0, 2).toLowerCase();
    return ["en", "fr", "de", "es", "pt"].includes(lang) ? lang : "en";
  }

  // The kept folders are read in before the game starts and written back whenever the game saves
  // its preferences and once each new scene has drawn its pictures (only changed files are written).
  // Written a file at a time, each in a task of its own: the file system's own sync writes them all
  // in one, and a screen's pictures (the sky alone is 18 MB) held the page for over 100 ms.
  // Each folder on its own, so the preferences never wait behind a screen's pictures.
  const savers = KEPT.map((folder) => {
    let saving = false, again = false;
    const save = () => {
      if (saving) { again = true; return; }
      saving = true;
      saveMount(Module.FS.filesystems.IDBFS, Module.FS.lookupPath(folder).node.mount, (error) => {
        saving = false;
        if (error) console.warn("grandset: " + folder + " could not be kept: " + error);
        if (again) { again = false; save(); }
      });
    };
    return save;
  });
  const savePreferences = savers[0], savePictures = savers[1];
  // What IDBFS's sync does for one mount, the same records in the same database, one file a task.
  function saveMount(IDBFS, mount, callback) {
    IDBFS.getLocalSet(mount, (error, local) => {
      if (error) return callback(error);
      IDBFS.getRemoteSet(mount, (error, remote) => {
        if (error) return callback(error);
        const changed = (path) => !remote.entries[path] ||
          local.entries[path].timestamp.getTime() !== remote.entries[path].timestamp.getTime();
        // Folders before the files in them, as the sync orders them.
        const store = Object.keys(local.entries).filter(changed).sort();
        const remove = Object.keys(remote.entries).filter((path) => !local.entries[path]).sort().reverse();
        const step = (k) => {
          if (k >= store.length + remove.length) return callback(null);
          const transaction = remote.db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
          const files = transaction.objectStore(IDBFS.DB_STORE_NAME);
          let failed = null;
          transaction.oncomplete = () => setTimeout(() => step(k + 1), 0);
          transaction.onabort = () => callback(failed || transaction.error || "a write was refused");
          const path = k < store.length ? store[k] : remove[k - store.length];
          const written = (error) => { if (error) { failed = error; transaction.abort(); } };
          if (k >= store.length) return IDBFS.removeRemoteEntry(files, path, written);
          IDBFS.loadLocalEntry(path, (error, entry) => (error ? written(error) : IDBFS.storeRemoteEntry(files, path, entry, written)));
        };
        step(0);
      });
    });
  }

  // The canvas keeps its pixels between frames, so the game redraws only the rectangles that
  // changed (and nothing when nothing did) instead of the whole screen every frame.
  const canvas = $("canvas");
  const getContext = canvas.getContext.bind(canvas);
  canvas.getContext = (type, attributes) =>
    getContext(type, String(type).startsWith("webgl") ? Object.assign({}, attributes, { preserveDrawingBuffer: true }) : attributes);

  window.Module = {
    canvas: canvas,
    noInitialRun: true,
    print: (text) => console.log(text),
    printErr: (text) => { console.warn(text); lastMessage = text; },
    // The first frame is drawn in the browser's next frame after the loop starts.
    onGameStarted: () => {
      running = true;
      requestAnimationFrame(() => performance.mark("grandset-first-frame"));
    },
    getPreloadedPackage: (name) => packageBytes[name],
    onMissingAsset: onMissingAsset,
    onPreferencesSaved: savePreferences,
    onAbort: (what) => showProblem("The game stopped: " + what + ". Reloading the page starts it again."),
    onScene: (name) => {
      setTimeout(savePictures, 3000);
      // Once the board is up, the other languages' voices come in the background.
      if (name === "Main")
        setTimeout(() => {
          for (const p of listing.packages)
            if (p.name.startsWith("voice-")) loadPackage(p.name).catch((e) => console.warn("grandset: " + e.message));
        }, 5000);
    },
    preRun: [function () {
      const FS = Module.FS;
      for (const folder of KEPT) {
        FS.mkdirTree(folder);
        FS.mount(FS.filesystems.IDBFS, {}, folder);
      }
      Module.addRunDependency("kept files");
      FS.syncfs(true, (error) => {
        if (error) console.warn("grandset: nothing kept from the last visit: " + error);
        Module.removeRunDependency("kept files");
      });
    }],
    onRuntimeInitialized: () => ready(),
  };
  let runtimeReady = false, bytesReady = false;
  function ready() {
    runtimeReady = true;
    offerStart();
  }
  function offerStart() {
    if (!runtimeReady || !bytesReady) return;
    $("status").textContent = "Ready!";
    $("go").hidden = false;
    $("go").focus();
  }

  function start() {
    if (started) return;
    started = true;
    performance.mark("grandset-tap");
    // The tap is what lets the page play sound: the game's sound output uses this context.
    const Context = window.AudioContext || window.webkitAudioContext;
    if (Context) {
      const context = new Context();
      context.resume();
      Module.SDL2 = { audioContext: context };
    }
    const root = document.documentElement;
    if (root.requestFullscreen && !document.fullscreenElement)
      root.requestFullscreen({ navigationUI: "hide" }).then(() => {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock("landscape");
      }).catch(() => {});
    $("start").hidden = true;
    try {
      // The game comes back from main once its frame loop runs in the browser's frames; without
      // the loop running, it could not start.
      Module.callMain([]);
      if (!running) showProblem("The game could not start: " + (lastMessage || "it ended at once") + ".");
    } catch (e) {
      showProblem("The game stopped: " + (lastMessage || e) + ".");
    }
  }
  $("go").addEventListener("click", start);

  // Test hook: one read-only line of the game's script language (dump, expect), its output back.
  window.grandsetScript = (line) => Module.ccall("grandset_web_script", "string", ["string"], [line]);

  async function load() {
    listing = await (await fetch("packages.json")).json();
    const lang = deviceLanguage();
    const first = ["core"].concat(lang === "en" ? [] : ["voice-" + lang]);
    progress.total = listing.wasmBytes + first.reduce((n, name) => n + listing.packages.find((p) => p.name === name).bytes, 0);
    const wasm = fetchCounted("grandset.wasm", true);
    const packages = first.map((name) => fetchPackage(name, true));
    Module.wasmBinary = new Uint8Array(await wasm);
    await Promise.all(packages);
    for (const name of first) {
      loaded[name] = true;
      packageBytes[name + ".data"] = await fetched[name];
    }
    // The packages' loaders first, then the game, which waits for them.
    for (const src of first.map((n) => n + ".js").concat(["grandset.js"])) {
      await new Promise((resolve, reject) => {
        const script = document.createElement("script");
        script.src = src;
        script.onload = resolve;
        script.onerror = () => reject(new Error("cannot load " + src));
        document.body.appendChild(script);
      });
    }
    bytesReady = true;
    offerStart();
  }
  load().catch((e) => showProblem("The game could not load: " + e.message + ". Check the connection and try again."));
})();
