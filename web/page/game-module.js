// Runs inside the game's script, before the game starts: the page's side of
// the platform services (storage, sound, presentation, visibility).

// --- Storage: settings, the run's save and the profile live in the
// browser's own storage (IndexedDB through IDBFS), read before the game
// starts and written back a moment after a change and when the page hides.
var PERSISTED = "/persist";
var storageWorks = false;

function sayStorageRefused() {
  if (Module["pageSay"]) Module["pageSay"](Module["pageTexts"].storageRefused);
}

// Module.storageSyncs counts the writes to the browser's storage that
// completed (a test waits for one).
Module["storageSyncs"] = 0;
function syncStorage() {
  if (!storageWorks || syncStorage.running) return;
  syncStorage.running = true;
  FS.syncfs(false, function (error) {
    syncStorage.running = false;
    if (error) {
      storageWorks = false;
      sayStorageRefused();
    } else {
      Module["storageSyncs"]++;
    }
  });
}

// The browser's languages as a locale ("en-GB" is "en_GB") and a LANGUAGE
// list in its order of preference, as a desktop session gives them.
function browserLanguages() {
  return (navigator.languages || [navigator.language || "zh-CN"]).map(function (tag) {
    var parts = String(tag).split("-");
    return parts[0].toLowerCase() + (parts[1] ? "_" + parts[1].toUpperCase() : "");
  });
}

Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  ENV["XDG_CONFIG_HOME"] = PERSISTED + "/config";
  ENV["XDG_DATA_HOME"] = PERSISTED + "/data";
  ENV["HOME"] = PERSISTED;
  ENV["LANG"] = browserLanguages()[0] + ".UTF-8";
  ENV["LANGUAGE"] = browserLanguages().join(":");
  // The page is drawn by our own blitter; SDL makes no renderer of its own.
  ENV["SDL_RENDER_DRIVER"] = "software";
  FS.mkdir("/out");
  FS.mkdir(PERSISTED);
  try {
    if (typeof indexedDB === "undefined" || !indexedDB) throw new Error("no IndexedDB");
    FS.mount(IDBFS, {}, PERSISTED);
  } catch (e) {
    sayStorageRefused();
    return;
  }
  addRunDependency("storage");
  FS.syncfs(true, function (error) {
    storageWorks = !error;
    if (error) sayStorageRefused();
    removeRunDependency("storage");
  });
});
setInterval(syncStorage, 2000);
addEventListener("pagehide", syncStorage);
// The game writes the profile as it ends: keep that too.
Module["preRun"].push(function () { addOnExit(syncStorage); });

// --- The rendered sounds come packed small (web/pack_sounds.mjs): they are
// unpacked into the WAV files the game reads before it starts.
var SOUNDS = "/jurybox/sounds.pak", GENERATED = "/jurybox/generated/";
var pageRuntimeReady = Module["onRuntimeInitialized"];
Module["onRuntimeInitialized"] = function () {
  unpackSounds(FS.readFile(SOUNDS)).forEach(function (sound) {
    var folder = (GENERATED + sound.path).replace(/\/[^\/]*$/, "");
    FS.mkdirTree(folder);
    FS.writeFile(GENERATED + sound.path, sound.wav);
  });
  FS.unlink(SOUNDS);
  if (pageRuntimeReady) pageRuntimeReady();
};

// --- Sound: browsers refuse it before the player's first gesture, so the
// audio context is made in that gesture (and resumed by any later one, if
// the browser held it back). The game's mix is played by our own worklet
// (sound-worklet.js): each frame the game asks how much it should mix to
// keep SOUND_LEAD frames queued ahead, and posts that. An underrun (the
// queue ran dry, say through a long frame) makes the lead a little longer.
var SOUND_QUANTUM = 128;      // frames Web Audio renders at a time
var SOUND_LEAD_LEAST = 2048;  // about 43 ms at 48 kHz: two and a half frames at 60 a second
var SOUND_LEAD_STEP = 512;
var SOUND_LEAD_MOST = 9600;   // 200 ms
var sound = null;
Module["soundStats"] = { lead: SOUND_LEAD_LEAST, chunks: 0, framesPosted: 0, largestChunk: 0, played: 0,
                         underruns: 0, silentFrames: 0, dropped: 0 };

function settleSound(missing) {
  Module["soundMissing"] = missing;
  Module["soundSettled"] = true;
}

function soundHeard(event) {
  if (!sound) return;  // a last report after the game closed its sound
  var report = event.data, stats = Module["soundStats"];
  if (report.underruns > stats.underruns) stats.lead = Math.min(SOUND_LEAD_MOST, stats.lead + SOUND_LEAD_STEP);
  stats.underruns = report.underruns;
  stats.silentFrames = report.silentFrames;
  stats.dropped = report.dropped;
  stats.played = report.consumed;
  sound.reported = report;
}

function startSound(context) {
  context.audioWorklet.addModule("sound-worklet.js").then(function () {
    var node = new AudioWorkletNode(context, "game-sound", { numberOfInputs: 0, outputChannelCount: [2] });
    node.connect(context.destination);
    node.port.onmessage = soundHeard;
    sound = { context: context, node: node, posted: 0, reported: null };
    Module["soundStats"].baseLatency = context.baseLatency || 0;
    settleSound(null);
  }).catch(function (error) {
    context.close();
    settleSound("the page's sound worklet did not start (" + error + ")");
  });
}

function allowSound() {
  if (sound) {
    if (sound.context.state === "suspended" && !document.hidden) sound.context.resume();
    return;
  }
  if (allowSound.asked) return;
  allowSound.asked = true;
  var Context = window.AudioContext || window.webkitAudioContext;
  var context = null;
  try {
    context = Context ? new Context({ sampleRate: 48000, latencyHint: "interactive" }) : null;
  } catch (e) {
    context = null;
  }
  if (!context || !context.audioWorklet || typeof AudioWorkletNode === "undefined") {
    if (context) context.close();
    settleSound("this browser has no audio worklet");
    return;
  }
  startSound(context);
}
["pointerdown", "keydown", "touchend"].forEach(function (type) {
  addEventListener(type, allowSound, true);
});

Module["soundOpen"] = function (sampleRate) {
  if (!sound) return false;
  if (sound.context.sampleRate !== sampleRate) {
    Module["soundMissing"] = "the browser plays sound at " + sound.context.sampleRate + " Hz, not " + sampleRate;
    return false;
  }
  sound.posted = 0;
  sound.reported = null;
  return true;
};

// What is queued in the worklet: what was posted less what it has played,
// by its last report and the audio clock since.
function soundQueued() {
  var report = sound.reported;
  if (!report) return sound.posted;
  var since = Math.max(0, Math.round(sound.context.currentTime * sound.context.sampleRate) - report.frame);
  return Math.max(0, sound.posted - Math.min(sound.posted, report.consumed + since));
}

Module["soundFramesWanted"] = function () {
  var missing = Module["soundStats"].lead - soundQueued();
  if (missing <= 0) return 0;
  return Math.ceil(missing / SOUND_QUANTUM) * SOUND_QUANTUM;
};

Module["soundPost"] = function (samples, frames) {
  var chunk = HEAPF32.slice(samples >> 2, (samples >> 2) + 2 * frames);
  sound.node.port.postMessage(chunk, [chunk.buffer]);
  sound.posted += frames;
  var stats = Module["soundStats"];
  stats.chunks++;
  stats.framesPosted += frames;
  stats.largestChunk = Math.max(stats.largestChunk, frames);
};

Module["soundClose"] = function () {
  if (!sound) return;
  sound.node.disconnect();
  sound.context.close();
  sound = null;
};

// What the page's sound is doing: "running", "suspended", or "none" yet.
Module["soundState"] = function () { return sound ? sound.context.state : "none"; };

// --- Hidden tab: the browser stops the animation frames, so the game stands
// still; its sound is stopped too, and both go on when the tab is shown.
document.addEventListener("visibilitychange", function () {
  if (document.hidden) {
    syncStorage();
    if (sound) sound.context.suspend();
  } else if (sound) {
    sound.context.resume();
  }
});

// --- Frames: counted, and each one's cost kept while a measurement asks
// for it (Module.frameTimes = [] starts one).
Module["frames"] = 0;
Module["frameTimes"] = null;
var frameStart = 0;
Module["preMainLoop"] = function () { frameStart = performance.now(); };
Module["postMainLoop"] = function () {
  Module["frames"]++;
  if (Module["frameTimes"]) Module["frameTimes"].push(performance.now() - frameStart);
};

// --- Presentation: the picture our blitter drew (ARGB words, so B, G, R, A
// bytes) is put on the canvas by WebGL, which swaps the channels as it
// draws; a browser without WebGL gets the 2D canvas, swapped here.
function glPresenter(canvas) {
  var gl = canvas.getContext("webgl", {
    alpha: false, antialias: false, depth: false, stencil: false, premultipliedAlpha: false,
    preserveDrawingBuffer: false, powerPreference: "low-power",
    failIfMajorPerformanceCaveat: true  // a software WebGL is slower than the 2D canvas
  });
  if (!gl) return null;
  function shader(type, text) {
    var s = gl.createShader(type);
    gl.shaderSource(s, text);
    gl.compileShader(s);
    return s;
  }
  var program = gl.createProgram();
  gl.attachShader(program, shader(gl.VERTEX_SHADER,
    "attribute vec2 p; varying vec2 uv;" +
    "void main() { uv = vec2(p.x * 0.5 + 0.5, 0.5 - p.y * 0.5); gl_Position = vec4(p, 0.0, 1.0); }"));
  gl.attachShader(program, shader(gl.FRAGMENT_SHADER,
    "precision mediump float; uniform sampler2D picture; varying vec2 uv;" +
    "void main() { gl_FragColor = vec4(texture2D(picture, uv).bgr, 1.0); }"));
  gl.linkProgram(program);
  if (!gl.getProgramParameter(program, gl.LINK_STATUS)) return null;
  gl.useProgram(program);
  gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
  gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
  var at = gl.getAttribLocation(program, "p");
  gl.enableVertexAttribArray(at);
  gl.vertexAttribPointer(at, 2, gl.FLOAT, false, 0, 0);
  gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
  [gl.TEXTURE_MIN_FILTER, gl.TEXTURE_MAG_FILTER].forEach(function (f) {
    gl.texParameteri(gl.TEXTURE_2D, f, gl.NEAREST);
  });
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
  var width = 0, height = 0;
  return function (pixels, w, h, pitch) {
    if (pitch !== w * 4) return false;
    var bytes = HEAPU8.subarray(pixels, pixels + h * pitch);
    if (w !== width || h !== height) {
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, w, h, 0, gl.RGBA, gl.UNSIGNED_BYTE, bytes);
      width = w;
      height = h;
    } else {
      gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, w, h, gl.RGBA, gl.UNSIGNED_BYTE, bytes);
    }
    gl.viewport(0, 0, canvas.width, canvas.height);
    gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    return true;
  };
}

function canvasPresenter(canvas) {
  var context = canvas.getContext("2d", { alpha: false });
  if (!context) return null;
  var image = null, words = null;
  return function (pixels, w, h, pitch) {
    if (!image || image.width !== w || image.height !== h) {
      image = context.createImageData(w, h);
      words = new Uint32Array(image.data.buffer);
    }
    var stride = pitch >> 2;
    for (var y = 0; y < h; ++y) {
      var from = (pixels >> 2) + y * stride, to = y * w;
      for (var x = 0; x < w; ++x) {
        var v = HEAPU32[from + x];
        words[to + x] = 0xff000000 | (v & 0xff00) | ((v >>> 16) & 0xff) | ((v & 0xff) << 16);
      }
    }
    context.putImageData(image, 0, 0);
    return true;
  };
}

var presenter = null;
Module["showPicture"] = function (pixels, w, h, pitch) {
  if (!presenter) {
    presenter = glPresenter(Module["canvas"]);
    Module["presentedBy"] = presenter ? "WebGL" : "2D canvas";
    presenter = presenter || canvasPresenter(Module["canvas"]);
  }
  if (!presenter || !presenter(pixels, w, h, pitch)) return false;
  if (!Module["firstPictureAt"]) {
    Module["firstPictureAt"] = performance.now();
    if (Module["pageStarted"]) Module["pageStarted"]();
  }
  return true;
};
