// The browser test: chromium drives the demo (demo/tests/chromium.mjs). It opens the demo's
// pages, fills and submits its forms, checks what the pages show and saves a screenshot of
// each page.
//   node demo/tests/browser.mjs BASE_URL ARTEFACT_DIR
import { expect, runBrowserTest } from "./chromium.mjs";

const [base, artefacts] = process.argv.slice(2);
const app = `${base}/cgi-bin/dvcgi/demo/shop`;

await runBrowserTest(artefacts, 90, async (page) => {
  const { step, open, submit, evaluate, text } = page;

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
});
