// A driver of Debian's chromium, headless, over its DevTools pipe (JSON messages ended by
// NUL on the descriptors 3 and 4), with no package beyond node itself: one page that the
// browser tests open, fill, submit and photograph, their steps and their checks.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

// Starts the browser with one blank page attached; `artefacts` receives the screenshots.
export async function startChromium(artefacts) {
  const profile = mkdtempSync(join(tmpdir(), "dv-chromium-"));
  const browser = spawn("chromium", [
    "--headless=new", "--remote-debugging-pipe", "--no-sandbox", "--disable-gpu",
    "--no-first-run", "--no-default-browser-check", "--disable-extensions",
    `--user-data-dir=${profile}`, "--window-size=1024,768", "about:blank",
  ], { stdio: ["ignore", "ignore", "ignore", "pipe", "pipe"] });

  // The pipe: requests by id, events to whoever waits for them.
  let nextId = 1;
  const pending = new Map();
  const waiters = [];
  let buffer = Buffer.alloc(0);
  browser.stdio[4].on("data", (chunk) => {
    buffer = Buffer.concat([buffer, chunk]);
    for (let end; (end = buffer.indexOf(0)) >= 0;) {
      const message = JSON.parse(buffer.subarray(0, end).toString("utf8"));
      buffer = buffer.subarray(end + 1);
      if (message.id && pending.has(message.id)) {
        const { resolve, reject } = pending.get(message.id);
        pending.delete(message.id);
        if (message.error) reject(new Error(JSON.stringify(message.error)));
        else resolve(message.result);
      } else if (message.method) {
        for (const waiter of [...waiters]) {
          if (waiter.method === message.method && waiter.session === message.sessionId) {
            waiters.splice(waiters.indexOf(waiter), 1);
            waiter.resolve(message.params);
          }
        }
      }
    }
  });
  const send = (method, params = {}, sessionId) => {
    const id = nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    browser.stdio[3].write(JSON.stringify(message) + "\0");
    return new Promise((resolve, reject) => pending.set(id, { resolve, reject }));
  };
  const page = { failures: 0 };
  page.event = (method) => new Promise((resolve) => waiters.push({ method, session: page.session, resolve }));
  page.send = (method, params = {}) => send(method, params, page.session);

  const { targetId } = await send("Target.createTarget", { url: "about:blank" });
  ({ sessionId: page.session } = await send("Target.attachToTarget", { targetId, flatten: true }));
  await page.send("Page.enable");
  await page.send("Runtime.enable");

  page.evaluate = async (expression) => {
    const result = await page.send("Runtime.evaluate",
      { expression, returnByValue: true, awaitPromise: true });
    if (result.exceptionDetails) throw new Error(`${expression}: ${result.exceptionDetails.text}`);
    return result.result.value;
  };
  // Runs `action` (a navigation, a click, a submit) and waits for the page it loads.
  page.loads = async (action) => {
    const loaded = page.event("Page.loadEventFired");
    await action();
    await loaded;
  };
  page.open = (url) => page.loads(() => page.send("Page.navigate", { url }));
  page.submit = (expression) => page.loads(() => page.evaluate(expression));
  page.text = (selector) =>
    page.evaluate(`document.querySelector(${JSON.stringify(selector)})?.textContent ?? null`);
  page.screenshot = async (name) => {
    const { data } = await page.send("Page.captureScreenshot", { format: "png" });
    writeFileSync(join(artefacts, `${name}.png`), Buffer.from(data, "base64"));
  };
  // One named check: its failure is counted and printed, the page photographed either way.
  page.step = async (name, body) => {
    try {
      await body();
      console.log(`browser: ok ${name}`);
    } catch (error) {
      page.failures++;
      console.log(`browser: FAIL ${name}: ${error.message}`);
    }
    try { await page.screenshot(name); } catch { /* the page may be gone */ }
  };
  page.close = async () => {
    const exited = new Promise((resolve) => browser.once("exit", resolve));
    send("Browser.close").catch(() => { /* it is closing */ });
    await Promise.race([exited, new Promise((resolve) => setTimeout(resolve, 5000))]);
    browser.kill("SIGKILL");
    rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
  };
  return page;
}

export function expect(what, got, wanted) {
  if (got !== wanted) throw new Error(`${what}: ${JSON.stringify(got)}, expected ${JSON.stringify(wanted)}`);
}

// Runs a whole browser test: `body` gets the page and takes its steps; the process ends
// with 0 when every step passed, 1 on a failure, a fault or `seconds` gone by.
export async function runBrowserTest(artefacts, seconds, body) {
  const limit = setTimeout(() => {
    console.log(`browser: FAIL the test ran past ${seconds} s`);
    process.exit(1);
  }, seconds * 1000);
  let page;
  let failures = 0;
  try {
    page = await startChromium(artefacts);
    await body(page);
  } catch (error) {
    failures++;
    console.log(`browser: FAIL ${error.message}`);
  }
  clearTimeout(limit);
  failures += page?.failures ?? 0;
  await page?.close();
  process.exit(failures === 0 ? 0 : 1);
}
