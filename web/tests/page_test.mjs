// The page in headless Chromium: it loads, draws the start screen, and real
// pointer and key events take it through the intro and the first story to
// the courtroom. The page records the input it got; the native game replays
// that recording headless, and its screenshot at the same game time must be
// the page's own, pixel for pixel, and its trace the page's. The first
// click starts the sound, which our worklet plays. The console must hold
// nothing but the game's own log throughout. The browser speaks English, so the
// page's game does (the native replay is told so).
//
// node --experimental-websocket page_test.mjs PAGE_DIR NATIVE_GAME OUT_DIR
import { execFileSync } from "node:child_process";
import { mkdirSync, writeFileSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { serve, launch, watchConsole, waitFor } from "./browser.mjs";

const [pageDir, nativeGame, outDir] = process.argv.slice(2);
mkdirSync(outDir, { recursive: true });
const WIDTH = 1280, HEIGHT = 720, SEED = 7, SHOT_AT = 52;
const START_BUTTON = { x: 640, y: 430 };  // 开始游戏 on the start screen at this size
const CENTRE = { x: WIDTH / 2, y: HEIGHT / 2 };

const server = await serve(pageDir);
const browser = await launch({ width: WIDTH, height: HEIGHT });
const console_ = watchConsole(browser);
let failed = false;
const fail = (why) => { console.log(`FAIL: ${why}`); failed = true; };

try {
  await browser.send("Runtime.enable");
  await browser.send("Log.enable");
  await browser.send("Page.enable");
  await browser.send("Emulation.setDeviceMetricsOverride", { width: WIDTH, height: HEIGHT, deviceScaleFactor: 1, mobile: false });
  const query = `?seed=${SEED}&record=input.txt&trace=trace.jsonl&shot=${SHOT_AT}:page.png&max-seconds=${SHOT_AT + 0.5}`;
  await browser.send("Page.navigate", { url: server.url + query });

  const startMs = await waitFor(browser, "window.Module && Module.firstPictureAt", 30000, "the start screen");
  console.log(`start screen drawn ${Math.round(startMs)} ms after the page opened`);
  // Frames of a fixed-step run (the input clock runs faster while Space fast-forwards).
  const frames = () => browser.evaluate("Module.frames");
  const until = (n) => waitFor(browser, `Module.frames >= ${n}`, 120000, `frame ${n}`);
  const click = async ({ x, y }) => {
    for (const type of ["mouseMoved", "mousePressed", "mouseReleased"])
      await browser.send("Input.dispatchMouseEvent", { type, x, y, button: type === "mouseMoved" ? "none" : "left",
                                                        buttons: type === "mousePressed" ? 1 : 0, clickCount: 1 });
  };
  const KEYS = { " ": ["Space", 32], Tab: ["Tab", 9], Enter: ["Enter", 13] };
  const key = (type, name) => browser.send("Input.dispatchKeyEvent",
    { type, key: name, code: KEYS[name][0], windowsVirtualKeyCode: KEYS[name][1], nativeVirtualKeyCode: KEYS[name][1] });
  const space = (type) => key(type, " ");
  const press = async (name) => {
    await key("keyDown", name);
    await until((await frames()) + 3);
    await key("keyUp", name);
  };

  await until(72);
  await click(START_BUTTON);
  // That click was the first gesture: the page's sound worklet starts and
  // plays the game's mix.
  await waitFor(browser, "Module.soundSettled && !Module.soundMissing && Module.soundStats.played > 0", 20000,
                "the sound worklet playing");
  await until(150);
  await click(CENTRE);  // the title
  await until(240);
  await space("keyDown");  // the intro goes faster while Space is held
  await until(1100);
  await space("keyUp");
  while ((await frames()) < 1700) {  // the first story: a click for each page
    await click(CENTRE);
    await until((await frames()) + 42);
  }
  await waitFor(browser, "Module.exitCode !== undefined", 60000, "the run's end");
  const { data: shown } = await browser.send("Page.captureScreenshot", { format: "png" });
  writeFileSync(join(outDir, "page_shown.png"), Buffer.from(shown, "base64"));

  const readOut = (name) => browser.evaluate(
    `(() => { const b = FS.readFile("/out/${name}"); let s = ""; for (let i = 0; i < b.length; i += 32768)
       s += String.fromCharCode.apply(null, b.subarray(i, i + 32768)); return btoa(s); })()`);
  for (const name of ["input.txt", "trace.jsonl", "page.png"])
    writeFileSync(join(outDir, name), Buffer.from(await readOut(name), "base64"));
  const trace = readFileSync(join(outDir, "trace.jsonl"), "utf8");
  if (!trace.includes('"ev":"scene","name":"Main"')) fail("the page never reached the courtroom (scene Main)");

  execFileSync(nativeGame, ["--headless", "--lang", "en", "--seed", String(SEED), "--window", `${WIDTH}x${HEIGHT}`,
                            "--input", join(outDir, "input.txt"), "--trace", join(outDir, "native_trace.jsonl"),
                            "--screenshot", `${SHOT_AT}:${join(outDir, "native.png")}`,
                            "--max-seconds", String(SHOT_AT + 0.5)],
               { env: { ...process.env, SDL_VIDEODRIVER: "dummy", SDL_AUDIODRIVER: "dummy" } });
  if (!readFileSync(join(outDir, "native.png")).equals(readFileSync(join(outDir, "page.png"))))
    fail(`the page's frame at ${SHOT_AT} s differs from the native one (${outDir}/page.png, native.png)`);
  // The page's trace has the windowed run's log lines too (how its window is
  // drawn); and its sound device keeps its own clock, Web Audio's real time,
  // which decides when a piece of music reaches the bar it changes on (as a
  // desktop window's device does), so the sound events are left out.
  const events = (text) => text.split("\n").filter((line) => !/"ev":"(log|sound|soundstop)"/.test(line)).join("\n");
  if (events(readFileSync(join(outDir, "native_trace.jsonl"), "utf8")) !== events(trace))
    fail(`the page's trace differs from the native replay's (${outDir}/trace.jsonl, native_trace.jsonl)`);
  console.log(`downloaded ${(server.sent.bytes / 1e6).toFixed(2)} MB gzip`);

  // The run was saved at its round's board and the profile as the game
  // ended. Once the page has written its storage after that, a reload finds
  // both there; Tab and Return reach and press 开始游戏, and the title's
  // 继续 (the focus's first stop there) takes the run up in the courtroom.
  const syncs = await browser.evaluate("Module.storageSyncs");
  await waitFor(browser, `Module.storageSyncs > ${syncs}`, 10000, "the storage written after the game ended");
  await browser.send("Page.navigate", { url: server.url + "?record=again.txt&trace=again.jsonl" });
  await waitFor(browser, "window.Module && Module.firstPictureAt", 30000, "the start screen after the reload");
  const stored = await browser.evaluate(`(() => { const names = [];
    const walk = (dir) => FS.readdir(dir).filter((n) => n !== "." && n !== "..").forEach((n) => {
      const path = dir + "/" + n; if (FS.isDir(FS.stat(path).mode)) walk(path); else names.push(n); });
    walk("/persist"); return names; })()`);
  for (const name of ["run.toml", "profile.toml"])
    if (!stored.includes(name)) fail(`after the reload the browser's storage has no ${name} (${stored.join(", ")})`);
  const SCENES = `(() => { let t = ""; try { t = FS.readFile("/out/again.jsonl", { encoding: "utf8" }); } catch (e) {}
    return [...t.matchAll(/"ev":"scene","name":"(\\w+)"/g)].map((m) => m[1]); })()`;
  const scene = (name) => waitFor(browser, `${SCENES}.includes("${name}")`, 30000, `scene ${name} after the reload`);
  await until(72);
  await press("Tab");
  await press("Enter");
  await scene("Title");
  await until((await frames()) + 72);
  await press("Tab");
  await press("Enter");
  await scene("Main");
  const after = await browser.evaluate(SCENES);
  if (after.join(" ") !== "Start Title Main") fail(`继续 after the reload went through ${after.join(", ")}, not to the courtroom`);
} catch (error) {
  fail(error.message);
} finally {
  await browser.close();
  server.close();
}
for (const m of console_.messages) console.log(`console ${m.level} (${m.source}): ${m.text}`);
for (const m of console_.notOurs()) fail(`console: a message not the game's own: ${m.text}`);
process.exit(failed ? 1 : 0);
