// The page where players meet it that a desktop test never sees. A phone
// held upright (390 x 844 CSS pixels at 3 device pixels each, a touch
// screen; and a smaller one at 2, whose canvas has fewer pixels than the
// desktop's smallest window): the whole 16:9 picture, centred, drawn at the
// canvas's device pixels, a hint to turn the phone, and a tap that presses
// 开始游戏 through SDL's touch events. And a
// browser that refuses storage (no IndexedDB at all, or one whose opening
// fails, as private windows do): the page says so and the game still plays.
// And one without an audio worklet: the game plays on, silent. And a tab
// hidden behind another and shown again.
// The console must hold nothing but the game's own log in each.
//
// node --experimental-websocket page_places_test.mjs PAGE_DIR OUT_DIR
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { serve, launch, watchConsole, waitFor } from "./browser.mjs";

const [pageDir, outDir] = process.argv.slice(2);
mkdirSync(outDir, { recursive: true });
const START_BUTTON = { x: 640 / 1280, y: 430 / 720 };  // 开始游戏, as a share of the picture
let failed = false;
const fail = (why) => { console.log(`FAIL: ${why}`); failed = true; };

// What a browser holds back, made so before the page's scripts run.
const REFUSALS = {
  "no IndexedDB": "Object.defineProperty(window, 'indexedDB', { value: undefined });",
  "IndexedDB refuses to open": `IDBFactory.prototype.open = function () {
    const request = { error: new DOMException("refused", "InvalidStateError") };
    setTimeout(() => request.onerror && request.onerror.call(request, { preventDefault() {} }));
    return request; };`,
  "no audio worklet": "delete window.AudioWorkletNode;",
};
const DESKTOP = { width: 1280, height: 720, scale: 1, touch: false };
const CASES = [
  { name: "phone upright", width: 390, height: 844, scale: 3, touch: true },
  { name: "small phone upright", width: 375, height: 667, scale: 2, touch: true },
  { name: "no IndexedDB", ...DESKTOP, refused: "storage" },
  { name: "IndexedDB refuses to open", ...DESKTOP, refused: "storage" },
  { name: "no audio worklet", ...DESKTOP, refused: "sound" },
  { name: "tab hidden and shown", ...DESKTOP, hidden: true },
];

const server = await serve(pageDir);
for (const place of CASES) {
  const browser = await launch({ width: place.width, height: place.height });
  const console_ = watchConsole(browser);
  const failHere = (why) => fail(`${place.name}: ${why}`);
  try {
    await browser.send("Runtime.enable");
    await browser.send("Log.enable");
    await browser.send("Page.enable");
    await browser.send("Emulation.setDeviceMetricsOverride", {
      width: place.width, height: place.height, deviceScaleFactor: place.scale, mobile: place.touch,
      screenOrientation: place.width < place.height ? { type: "portraitPrimary", angle: 0 }
                                                    : { type: "landscapePrimary", angle: 90 } });
    if (place.touch) await browser.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
    if (place.refused)
      await browser.send("Page.addScriptToEvaluateOnNewDocument", { source: REFUSALS[place.name] });
    await browser.send("Page.navigate", { url: server.url + "?record=input.txt&trace=trace.jsonl" });
    await waitFor(browser, "window.Module && Module.firstPictureAt", 30000, "the start screen");
    console.log(`${place.name}: start screen drawn`);
    const until = (n) => waitFor(browser, `Module.frames >= ${n}`, 60000, `frame ${n}`);
    await until(72);

    const page = await browser.evaluate(`(() => {
      const box = Module.canvas.getBoundingClientRect(), notice = document.getElementById("notice");
      return { box: { x: box.x, y: box.y, width: box.width, height: box.height },
               pixels: { width: Module.canvas.width, height: Module.canvas.height },
               hint: getComputedStyle(document.getElementById("turn-hint")).display !== "none",
               notice: notice.hidden ? "" : notice.textContent, refused: Module.pageTexts.storageRefused };
    })()`);
    const { box, pixels } = page;
    if (place.width < place.height) {
      const centred = Math.abs(box.y + box.height / 2 - place.height / 2) <= 1 && Math.abs(box.x) <= 0.5;
      if (!centred || Math.abs(box.width - place.width) > 0.5 || Math.abs(box.width / box.height - 16 / 9) > 0.01)
        failHere(`the picture is not the whole width at 16:9, centred (${JSON.stringify(box)})`);
      if (!page.hint) failHere("no hint to turn the phone");
    } else if (page.hint) {
      failHere("a hint to turn a screen that is already wide");
    }
    if (Math.abs(pixels.width - box.width * place.scale) > 1 || Math.abs(pixels.height - box.height * place.scale) > 1)
      failHere(`the canvas has ${pixels.width}x${pixels.height} pixels for ${box.width}x${box.height} at ${place.scale}`);
    if ((page.notice === page.refused) !== (place.refused === "storage"))
      failHere(`the page's note reads "${page.notice}"`);

    const at = { x: box.x + START_BUTTON.x * box.width, y: box.y + START_BUTTON.y * box.height };
    if (place.touch) {
      await browser.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [at] });
      await until((await browser.evaluate("Module.frames")) + 3);
      await browser.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    } else {
      for (const type of ["mouseMoved", "mousePressed", "mouseReleased"])
        await browser.send("Input.dispatchMouseEvent", { ...at, type, button: type === "mouseMoved" ? "none" : "left",
                                                          buttons: type === "mousePressed" ? 1 : 0, clickCount: 1 });
    }
    await waitFor(browser, `FS.readFile("/out/trace.jsonl", { encoding: "utf8" }).includes('"ev":"scene","name":"Title"')`,
                  30000, "the title after pressing 开始游戏");
    // The press was the first gesture: the sound starts, or the game says
    // once that it runs silent and plays on.
    const sound = await waitFor(browser, "Module.soundSettled && { missing: Module.soundMissing, ...Module.soundStats }",
                                20000, "the sound settled");
    if ((place.refused === "sound") !== Boolean(sound.missing))
      failHere(`the sound: ${sound.missing || "started"}`);
    if (place.hidden) {
      // Another tab in front hides this one: the game stands still (no frame
      // in half a second) and its sound is suspended; closing that tab shows
      // this one again, and both go on.
      const other = await browser.send("Target.createTarget", { url: "about:blank" });
      await waitFor(browser, "document.hidden && Module.soundState() === 'suspended'", 10000, "the tab hidden, sound stopped");
      const still = await browser.evaluate("Module.frames");
      await new Promise((resolve) => setTimeout(resolve, 500));
      if ((await browser.evaluate("Module.frames")) !== still) failHere("the game went on while its tab was hidden");
      await browser.send("Target.closeTarget", { targetId: other.targetId });
      await waitFor(browser, `!document.hidden && Module.soundState() === "running" && Module.frames > ${still + 30} &&
                              Module.soundStats.played > ${sound.played}`, 10000, "the game and its sound going on");
    }
    const { data: shown } = await browser.send("Page.captureScreenshot", { format: "png" });
    writeFileSync(join(outDir, `${place.name.replaceAll(" ", "_")}.png`), Buffer.from(shown, "base64"));
  } catch (error) {
    failHere(error.message);
  } finally {
    await browser.close();
  }
  for (const m of console_.notOurs()) failHere(`console: a message not the game's own: ${m.text}`);
  if (place.refused === "sound" && !console_.messages.some((m) => m.text.includes("running silent")))
    failHere("the game did not say it runs silent");
}
server.close();
process.exit(failed ? 1 : 0);
