// The page's figures, measured in headless Chromium on this machine (not a
// test: timings belong here). Prints the download (gzip, as served), the
// time from opening the page to the start screen drawn (median of LOADS),
// the cost of the frame function at 1920 x 1080 in the courtroom while the
// smart player's first trial runs (its votes fall in frames 1230-1599) (median and 95th percentile over 600
// frames, measured around the frame function with performance.now()), the
// same frame in the native build, and the page's wasm heap.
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
  const browser = await launch({ width: 1280, height: 720 });
  await browser.send("Page.enable");
  server.sent.bytes = 0;
  await browser.send("Page.navigate", { url: server.url });
  starts.push(await waitFor(browser, "window.Module && Module.firstPictureAt", 30000, "the start screen"));
  browser.close();
}
const download = server.sent.bytes;

const browser = await launch({ width: 1920, height: 1080 });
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
browser.close();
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
process.exit(0);
