// The page around the game: checks the browser, shows the loading share,
// passes the few options a link may give, then starts the game's script.
"use strict";
(function () {
  // The browser's first language the game has (the game itself is told the
  // same list through LANGUAGE); Chinese otherwise.
  var language = (navigator.languages || [navigator.language || ""]).map(function (tag) {
    return String(tag).toLowerCase().split("-")[0];
  }).filter(function (code) { return window.PAGE_TEXTS[code]; })[0] || "zh";
  var texts = window.PAGE_TEXTS[language];
  document.documentElement.lang = language === "zh" ? "zh-CN" : language;
  document.title = texts.title;
  document.getElementById("loading-text").textContent = texts.loading;
  document.getElementById("fullscreen").textContent = texts.fullscreen;
  document.getElementById("turn-hint").textContent = texts.turnHint;
  var loading = document.getElementById("loading");
  var share = document.getElementById("loading-share");
  var notice = document.getElementById("notice");

  function say(text) {
    notice.textContent = text;
    notice.hidden = false;
  }

  function fail(text) {
    loading.textContent = text;
    loading.style.padding = "0 8vw";
    loading.style.textAlign = "center";
  }

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    fail(texts.noWasm);
    return;
  }

  // Options a link may give (?seed=7&record=in.txt&shot=12:court.png, for
  // tests and bug reports). Files are bare names in the page's own /out
  // folder: a link can never name the player's stored settings or saves.
  function linkArguments() {
    var query = new URLSearchParams(location.search);
    var args = [];
    var bareName = /^[A-Za-z0-9_.-]{1,64}$/;
    var number = /^[0-9]{1,12}(\.[0-9]{1,6})?$/;
    if (number.test(query.get("seed") || "")) args.push("--seed", query.get("seed"));
    if (bareName.test(query.get("record") || "")) args.push("--record", "/out/" + query.get("record"));
    if (bareName.test(query.get("trace") || "")) args.push("--trace", "/out/" + query.get("trace"));
    query.getAll("shot").forEach(function (shot) {
      var parts = shot.split(":");
      if (parts.length === 2 && number.test(parts[0]) && bareName.test(parts[1]))
        args.push("--screenshot", parts[0] + ":/out/" + parts[1]);
    });
    if (number.test(query.get("max-seconds") || "")) args.push("--max-seconds", query.get("max-seconds"));
    if (/^(pass|smart|novice)$/.test(query.get("autoplay") || "")) args.push("--autoplay", query.get("autoplay"));
    if (/^[A-Za-z0-9_]{1,32}$/.test(query.get("scene") || "")) args.push("--scene", query.get("scene"));
    if (query.has("verbose")) args.push("--verbose");
    return args;
  }

  // Loading: the packed data is most of the download; the wasm is fetched
  // beside it and counted as the last share.
  function showShare(fraction) {
    var percent = Math.max(0, Math.min(100, Math.round(fraction * 100)));
    share.style.width = percent + "%";
    loading.setAttribute("aria-valuenow", String(percent));
  }

  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: linkArguments(),
    pageSay: say,
    pageTexts: texts,
    print: function (line) { console.log(line); },
    printErr: function (line) { console.warn(line); },
    setStatus: function (status) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(status || "");
      if (m) showShare(0.9 * Number(m[1]) / Number(m[2]));
    },
    onRuntimeInitialized: function () { showShare(1); },
    pageStarted: function () { loading.remove(); },
    onExit: function (code) {
      Module.exitCode = code;
      say(texts.ended);
    },
    onAbort: function (what) { fail(texts.loadFailed + what); }
  };

  function load(src, then) {
    var script = document.createElement("script");
    script.src = src;
    script.onload = then || null;
    script.onerror = function () { fail(texts.loadFailed + src); };
    document.body.appendChild(script);
  }
  load("jurybox-data.js", function () { load("jurybox.js"); });

  var button = document.getElementById("fullscreen");
  if (document.fullscreenEnabled) {
    button.hidden = false;
    button.addEventListener("click", function () {
      document.documentElement.requestFullscreen().catch(function () {});
      Module.canvas.focus();
    });
  }
  // No context menu, no pinch or double-tap zoom, no page scroll.
  document.addEventListener("contextmenu", function (e) { e.preventDefault(); });
  ["gesturestart", "dblclick"].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); });
  });
  document.addEventListener("touchmove", function (e) { e.preventDefault(); }, { passive: false });
})();
