// A headless Chromium driven over its DevTools protocol, and a small static
// server for the page: what the page tests share. Needs node's WebSocket
// (node --experimental-websocket on node 20).
import { spawn } from "node:child_process";
import { createServer } from "node:http";
import { mkdtempSync, readFileSync, rmSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, extname, normalize } from "node:path";
import { gzipSync } from "node:zlib";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
  ".wasm": "application/wasm", ".data": "application/octet-stream",
};

// Serves `folder` on 127.0.0.1 at a free port, gzip-compressed as a web
// server sends it; counts the bytes sent.
export function serve(folder) {
  const sent = { bytes: 0 };
  const cache = new Map();
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, "http://x").pathname)).replace(/^\/+/, "");
    const file = join(folder, path === "" ? "index.html" : path);
    if (path.includes("..") || !TYPES[extname(file)] || !existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    if (!cache.has(file)) cache.set(file, gzipSync(readFileSync(file), { level: 6 }));
    const body = cache.get(file);
    sent.bytes += body.length;
    response.writeHead(200, { "Content-Type": TYPES[extname(file)], "Content-Encoding": "gzip",
                              "Cache-Control": "no-store" });
    response.end(body);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => {
    resolve({ url: `http://127.0.0.1:${server.address().port}/`, sent, close: () => server.close() });
  }));
}

const ANSWER_MS = 30000;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// This machine has no GPU. For the tests SwiftShader, asked for by name,
// stands in for one, so the page draws by WebGL as on a player's machine, and
// neither the browser's automatic software fallback nor a software compositor
// reading the canvas back writes its warnings in the console. The figures
// (measure.mjs) are taken without a GPU process, as they always were: the
// stand-in GPU shares this busy machine's cores and makes frames stall on it.
const GPU_FLAGS = {
  swiftshader: ["--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist"],
  none: ["--disable-gpu"],
};

// Starts Chromium headless with a fresh profile and opens one page on it.
// `frames: "display"` paces the animation frames at the display's rate, as
// a player's browser does; "free" runs them as fast as the page allows.
export async function launch({ width, height, languages = "en-US,en", gpu = "swiftshader", frames = "free" }) {
  const profile = mkdtempSync(join(tmpdir(), "jurybox-chromium-"));
  const flags = [
    "--headless=new", ...GPU_FLAGS[gpu], "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", `--user-data-dir=${profile}`, `--window-size=${width},${height}`,
    "--remote-debugging-port=0", `--accept-lang=${languages}`, "--mute-audio",
    ...(frames === "free" ? ["--disable-gpu-vsync", "--disable-frame-rate-limit"] : []), "about:blank",
  ];
  if (process.getuid && process.getuid() === 0) flags.unshift("--no-sandbox");  // Chromium refuses root otherwise
  const browser = spawn(process.env.CHROMIUM || "chromium", flags, { stdio: "ignore" });
  const portFile = join(profile, "DevToolsActivePort");
  for (let i = 0; i < 200 && !existsSync(portFile); ++i) await sleep(50);
  const port = readFileSync(portFile, "utf8").split("\n")[0];
  const targets = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
  const page = targets.find((t) => t.type === "page");
  const socket = new WebSocket(page.webSocketDebuggerUrl);
  await new Promise((resolve, reject) => { socket.onopen = resolve; socket.onerror = reject; });
  let next = 1;
  const waiting = new Map();
  const listeners = [];
  socket.onmessage = (event) => {
    const message = JSON.parse(event.data);
    if (message.id && waiting.has(message.id)) {
      const { resolve, reject } = waiting.get(message.id);
      waiting.delete(message.id);
      if (message.error) reject(new Error(message.error.message));
      else resolve(message.result);
    } else if (message.method) {
      for (const listener of listeners) listener(message.method, message.params);
    }
  };
  // A browser that stops answering fails the test rather than hanging it.
  const send = (method, params = {}) => new Promise((resolve, reject) => {
    const id = next++;
    const timer = setTimeout(() => {
      waiting.delete(id);
      reject(new Error(`the browser did not answer ${method} in ${ANSWER_MS / 1000} s`));
    }, ANSWER_MS);
    waiting.set(id, { resolve: (v) => { clearTimeout(timer); resolve(v); },
                      reject: (e) => { clearTimeout(timer); reject(e); } });
    socket.send(JSON.stringify({ id, method, params }));
  });
  const evaluate = async (expression) => {
    const result = await send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
    if (result.exceptionDetails) throw new Error(`${expression}: ${result.exceptionDetails.text}`);
    return result.result.value;
  };
  return {
    send, evaluate, on: (listener) => listeners.push(listener),
    close: () => {
      // Its profile goes once the browser has let go of it (each is a few MB).
      const exited = new Promise((resolve) => (browser.exitCode !== null ? resolve() : browser.once("exit", resolve)));
      socket.close();
      browser.kill();
      // Its helper processes may still be writing a moment longer: retry, and
      // never fail a test over the cleaning up.
      return exited.then(() => {
        try {
          rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
        } catch (error) {
          console.log(`left ${profile}: ${error.message}`);
        }
      });
    },
  };
}

// Every console message and browser log entry of the page, the errors among
// them, and those that are not the page's own.
export function watchConsole(browser) {
  const messages = [];
  browser.on((method, params) => {
    if (method === "Runtime.consoleAPICalled") {
      const text = params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || "")).join(" ");
      messages.push({ level: params.type, text, source: "console" });
    } else if (method === "Runtime.exceptionThrown") {
      messages.push({ level: "error", text: params.exceptionDetails.exception?.description || params.exceptionDetails.text,
                      source: "exception" });
    } else if (method === "Log.entryAdded") {
      messages.push({ level: params.entry.level, text: params.entry.text, source: params.entry.source });
    }
  });
  const isError = (m) => m.level === "error" || m.level === "assert";
  return {
    messages,
    errors: () => messages.filter(isError),
    // The page's own lines are the game's log, written by our scripts
    // through the console; anything the browser says itself is not ours.
    notOurs: () => messages.filter((m) => m.source !== "console" || isError(m)),
  };
}

export async function waitFor(browser, expression, timeoutMs, what) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await browser.evaluate(expression).catch(() => undefined);
    if (value) return value;
    if (Date.now() > deadline) {
      const frames = await browser.evaluate("window.Module && Module.frames").catch(() => "?");
      throw new Error(`timed out waiting for ${what} (${frames} frames shown)`);
    }
    await sleep(20);
  }
}
