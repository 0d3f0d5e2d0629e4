// The page's figures, measured in headless Chromium on this machine (not a
// test: timings belong here). Prints the download (gzip, as served), the
// time from opening the page to the start screen drawn (median of LOADS),
// the cost of the frame function at 1920 x 1080 in the courtroom while the
// smart player's first trial runs (its votes fall in frames 1230-1599) (median and 95th percentile over 600
// frames, measured around the frame function with performance.now()), the
// same frame in the native build, the page's wasm heap, and the sound
// output over a minute of play.
//
// node --experimental-websocket measure.mjs PAGE_DIR NATIVE_BENCH_RENDER
import { execFileSync } from "node:child_process";
import { serve, launch, waitFor } from "./browser.mjs";

const [pageDir, nativeBench] = process.argv.slice(2);
const LOADS = 5, FRAMES = 600;
const server = await serve(pageDir);
const quantile = (values, q) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(q * values.length))];

const starts = [];
for (let i = 0; i < LOADS; ++i) {
  const browser = await launch({ width: 1280, height: 720, gpu: "none" });
  await browser.send("Page.enable");
  server.sent.bytes = 0;
  await browser.send("Page.navigate", { url: server.url });
  starts.push(await waitFor(browser, "window.Module && Module.firstPictureAt", 30000, "the start screen"));
  await browser.close();
}
const download = server.sent.bytes;

const browser = await launch({ width: 1920, height: 1080, gpu: "none" });
await browser.send("Page.enable");
await browser.send("Emulation.setDeviceMetricsOverride", { width: 1920, height: 1080, deviceScaleFactor: 1, mobile: false });
// A recorded run steps by 1/60 s, so frame numbers are the native run's.
await browser.send("Page.navigate", { url: server.url + "?seed=7&scene=Main&autoplay=smart&record=input.txt" });
await waitFor(browser, "window.Module && Module.frames >= FIRST_TRIAL_FRAME".replace("FIRST_TRIAL_FRAME", 1150), 120000,
              "the first trial");
await browser.evaluate("Module.frameTimes = []");
const times = await waitFor(browser, `Module.frameTimes.length >= ${FRAMES} && Module.frameTimes.slice(0, ${FRAMES})`,
                            60000, `${FRAMES} frames`);
const heap = await browser.evaluate("HEAPU8.length");
const presenter = await browser.evaluate("Module.presentedBy");
await browser.close();

// Sound: a minute of the smart player on the browser's own clock, the
// animation frames at the display's rate, sound started by a click in the
// picture's corner (the courtroom has nothing to press there): the
// worklet's underruns, how far ahead the page keeps the mix queued, and
// the chunks it posts.
const SOUND_SECONDS = 60;
const listener = await launch({ width: 1280, height: 720, gpu: "none", frames: "display" });
await listener.send("Page.enable");
await listener.send("Page.navigate", { url: server.url + "?seed=7&scene=Main&autoplay=smart" });
await waitFor(listener, "window.Module && Module.frames >= 30", 60000, "the courtroom");
for (const type of ["mousePressed", "mouseReleased"])
  await listener.send("Input.dispatchMouseEvent", { type, x: 1, y: 1, button: "left", clickCount: 1 });
await waitFor(listener, "Module.soundSettled && Module.soundStats.chunks > 0", 10000, "the sound");
await listener.evaluate("Module.frameTimes = []; Module.soundFrom = { ...Module.soundStats, frame: Module.frames }");
await new Promise((resolve) => setTimeout(resolve, SOUND_SECONDS * 1000));
const heard = await listener.evaluate(`({ ...Module.soundStats, frames: Module.frames - Module.soundFrom.frame,
  chunksThen: Module.soundFrom.chunks, postedThen: Module.soundFrom.framesPosted, times: Module.frameTimes })`);
await listener.close();
server.close();

let native = "not measured";
if (nativeBench) {
  const out = execFileSync(nativeBench, ["--benchmark_filter=BM_CourtroomTrial/1920/1080$", "--benchmark_format=json"],
                           { encoding: "utf8", env: { ...process.env, SDL_VIDEODRIVER: "dummy", SDL_AUDIODRIVER: "dummy" } });
  const run = JSON.parse(out).benchmarks[0];
  native = `${run.real_time.toFixed(2)} ${run.time_unit} a frame (${run.name}, mean)`;
}
console.log(`download: ${(download / 1e6).toFixed(2)} MB gzip`);
console.log(`start screen drawn: median ${Math.round(quantile(starts, 0.5))} ms (${starts.map(Math.round).join(", ")})`);
console.log(`page frame at 1920x1080 mid-trial: median ${quantile(times, 0.5).toFixed(2)} ms, ` +
            `95th percentile ${quantile(times, 0.95).toFixed(2)} ms over ${times.length} frames (${presenter})`);
console.log(`native frame: ${native}`);
console.log(`wasm heap: ${(heap / 1048576).toFixed(0)} MB`);
const ms = (frames) => (frames / 48).toFixed(1);
const chunks = heard.chunks - heard.chunksThen;
console.log(`sound over ${SOUND_SECONDS} s of autoplay (${heard.frames} frames, ` +
            `frame median ${quantile(heard.times, 0.5).toFixed(2)} ms, 95th percentile ${quantile(heard.times, 0.95).toFixed(2)} ms): ` +
            `${heard.underruns} underruns (${ms(heard.silentFrames)} ms silent), ${heard.dropped} frames dropped; ` +
            `queued ahead ${heard.lead} frames (${ms(heard.lead)} ms) + the context's ${(heard.baseLatency * 1000).toFixed(1)} ms; ` +
            `${chunks} chunks, mean ${((heard.framesPosted - heard.postedThen) / chunks).toFixed(0)} frames ` +
            `(${ms((heard.framesPosted - heard.postedThen) / chunks)} ms), largest ${heard.largestChunk}`);
process.exit(0);
