// The browser test: Debian's chromium, headless, driven over its DevTools pipe (JSON
// messages ended by NUL on the descriptors 3 and 4), with no package beyond node itself.
// It opens the demo's pages, fills and submits its forms, checks what the pages show and
// saves a screenshot of each page.
//   node demo/tests/browser.mjs BASE_URL ARTEFACT_DIR
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const [base, artefacts] = process.argv.slice(2);
const app = `${base}/cgi-bin/dvcgi/demo/shop`;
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
function send(method, params = {}, sessionId) {
  const id = nextId++;
  const message = { id, method, params };
  if (sessionId) message.sessionId = sessionId;
  browser.stdio[3].write(JSON.stringify(message) + "\0");
  return new Promise((resolve, reject) => pending.set(id, { resolve, reject }));
}
function event(method, session) {
  return new Promise((resolve) => waiters.push({ method, session, resolve }));
}

let session;
async function evaluate(expression) {
  const result = await send("Runtime.evaluate",
    { expression, returnByValue: true, awaitPromise: true }, session);
  if (result.exceptionDetails) throw new Error(`${expression}: ${result.exceptionDetails.text}`);
  return result.result.value;
}
// Runs `action` (a navigation, a click, a submit) and waits for the page it loads.
async function loads(action) {
  const loaded = event("Page.loadEventFired", session);
  await action();
  await loaded;
}
const open = (url) => loads(() => send("Page.navigate", { url }, session));
const submit = (expression) => loads(() => evaluate(expression));
async function screenshot(name) {
  const { data } = await send("Page.captureScreenshot", { format: "png" }, session);
  writeFileSync(join(artefacts, `${name}.png`), Buffer.from(data, "base64"));
}

let failures = 0;
async function step(name, body) {
  try {
    await body();
    console.log(`browser: ok ${name}`);
  } catch (error) {
    failures++;
    console.log(`browser: FAIL ${name}: ${error.message}`);
  }
  try { await screenshot(name); } catch { /* the page may be gone */ }
}
function expect(what, got, wanted) {
  if (got !== wanted) throw new Error(`${what}: ${JSON.stringify(got)}, expected ${JSON.stringify(wanted)}`);
}
const text = (selector) => evaluate(`document.querySelector(${JSON.stringify(selector)})?.textContent ?? null`);

const limit = setTimeout(() => { console.log("browser: FAIL the test ran past 90 s"); process.exit(1); }, 90000);
try {
  const { targetId } = await send("Target.createTarget", { url: "about:blank" });
  ({ sessionId: session } = await send("Target.attachToTarget", { targetId, flatten: true }));
  await send("Page.enable", {}, session);
  await send("Runtime.enable", {}, session);

  await step("start-page", async () => {
    await open(`${base}/`);
    expect("the heading", await text("h1"), "Dorvane shop");
    expect("the links", await evaluate("document.querySelectorAll('li a').length"), 5);
  });
  await step("selector-test-form", async () => {
    await open(`${app}/pickform.htd`);
    await submit("document.getElementById('echo').click()");
    expect("the echoed field", await text("#a"), "typed");
    expect("the method", await text("#method"), "POST");
  });
  await step("search", async () => {
    await open(`${app}/list.htd`);
    expect("rows before", await evaluate("document.querySelectorAll('#items tr').length - 1"), 20);
    await submit("document.querySelector('#search input[name=q]').value = 'kettle';" +
                 "document.getElementById('search').submit()");
    expect("the count", await text("#count"), "25 products, from 1");
    expect("rows after", await evaluate(
      "[...document.querySelectorAll('#items tr td:nth-child(2)')].every(td => /kettle/i.test(td.textContent))"), true);
  });
  await step("insert", async () => {
    const tag = `browser review ${Date.now()}`;
    await open(`${app}/new.htd?product=4`);
    await submit(`document.querySelector('[name=author]').value = 'Browser <b>';` +
                 `document.querySelector('[name=body]').value = ${JSON.stringify(tag)};` +
                 `document.getElementById('review').submit()`);
    expect("the confirmation", await text("#body"), tag);
    expect("the author", await text("#author"), "Browser <b>");
    await open(`${app}/item.htd?id=4`);
    expect("the review on the product", await evaluate(
      `[...document.querySelectorAll('#reviews li')].some(li => li.textContent.includes(${JSON.stringify(tag)}))`), true);
  });
  await step("selector-stock", async () => {
    await open(`${app}/choose.htd`);
    await submit("document.querySelector('[name=id]').value = '7'; document.getElementById('stock').click()");
    expect("the page", await text("#stock"), "41 in stock.");
  });
  await step("selector-details", async () => {
    await open(`${app}/choose.htd`);
    await submit("document.querySelector('[name=id]').value = '7'; document.getElementById('details').click()");
    expect("the page", await text("#name"), 'Tools <b>&amp; "quoted" 7');
  });
} catch (error) {
  failures++;
  console.log(`browser: FAIL ${error.message}`);
}
clearTimeout(limit);
const exited = new Promise((resolve) => browser.once("exit", resolve));
send("Browser.close").catch(() => { /* it is closing */ });
await Promise.race([exited, new Promise((resolve) => setTimeout(resolve, 5000))]);
browser.kill("SIGKILL");
rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
process.exit(failures === 0 ? 0 : 1);
