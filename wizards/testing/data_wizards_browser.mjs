// The data wizards' pages in chromium (demo/tests/chromium.mjs): the form that the data
// entry wizard generated checks its fields before it posts, its insert template stores and
// shows the record, and the listings that the data display wizard generated page, narrow
// and show their texts as text. The records are read back with dvadmin.
//   node data_wizards_browser.mjs BASE_URL ROOT SERVER APPLICATION ARTEFACT_DIR
import { execFileSync } from "node:child_process";
import { expect, runBrowserTest } from "../../demo/tests/chromium.mjs";

const [base, root, server, application, artefacts] = process.argv.slice(2);

// The records of a SELECT as lines of tab-separated columns, without the heading.
function stored(select) {
  const out = execFileSync(`${root}/bin/dvadmin`, ["sql", server, application, select],
    { env: { ...process.env, DORVANE_ROOT: root }, encoding: "utf8" });
  return out.split("\n").slice(1).filter((line) => line !== "");
}
const goods = () => stored("SELECT nazev, CAST(cena AS STRING), CAST(den AS STRING), CAST(ok AS STRING) FROM zbozi");

await runBrowserTest(artefacts, 50, async (page) => {
  const { step, open, submit, evaluate } = page;
  const body = () => evaluate("document.body.innerText");
  // Fills the form's fields: a Boolean checks the box, anything else is the text typed.
  const fill = (values) => evaluate(Object.entries(values).map(([name, value]) =>
    typeof value === "boolean"
      ? `document.forms[0].elements[${JSON.stringify(name)}].checked = ${value};`
      : `document.forms[0].elements[${JSON.stringify(name)}].value = ${JSON.stringify(value)};`)
    .join("") + "window.stays = true;");
  const clickSubmit = "document.querySelector('form input[type=submit]').click()";
  // Clicks the form's button and answers the alert it raises: its text, and whether the
  // page stayed (nothing was posted).
  async function refused() {
    const opening = page.event("Page.javascriptDialogOpening");
    const clicked = evaluate(clickSubmit);
    const dialog = await Promise.race([opening, clicked.then(() => null)]);
    if (dialog) await page.send("Page.handleJavaScriptDialog", { accept: true });
    await clicked;
    await new Promise((resolve) => setTimeout(resolve, 300));
    return { alert: dialog?.message ?? null, stayed: await evaluate("window.stays === true") };
  }

  const refusals = [
    { name: "form-required-field", values: { nazev: "", cena: "5", den: "1.1.2020" },
      alert: "Udaj nazev neni zadan, nebo je zadan chybne!" },
    { name: "form-invalid-date", values: { nazev: "x", cena: "5", den: "31.2.2020" },
      alert: "Udaj den neni zadan, nebo je zadan chybne!" },
    { name: "form-failed-condition", values: { nazev: "x", cena: "-3", den: "" },
      alert: "Cena musí být \"kladná\"" },
  ];
  for (const refusal of refusals) {
    await step(refusal.name, async () => {
      await open(`${base}/dw/vstup.html`);
      await fill(refusal.values);
      expect("the answer", JSON.stringify(await refused()),
        JSON.stringify({ alert: refusal.alert, stayed: true }));
      expect("the records", goods().length, 0);
    });
  }

  await step("form-valid-post", async () => {
    await open(`${base}/dw/vstup.html`);
    await fill({ nazev: "Mléko <b>", cena: "25", den: "31/12/1999", ok: true });
    await submit(clickSubmit);
    expect("the records", goods().join("|"), "Mléko <b>\t25\t1999-12-31\t1");
    const shown = await body();
    for (const line of ["nazev: Mléko <b>", "cena: 25", "ok: TRUE"]) {
      expect(`the page shows ${line}`, shown.includes(line), true);
    }
    // The form again, under the record: it checks and posts as the first one did.
    await fill({ nazev: "", cena: "3" });
    expect("the repeated form's alert", (await refused()).alert,
      "Udaj nazev neni zadan, nebo je zadan chybne!");
    await fill({ nazev: "Chleba", cena: "3", den: "" });
    await submit(clickSubmit);
    expect("the records", goods().length, 2);
    expect("the second record shown", (await body()).includes("nazev: Chleba"), true);
  });

  // Texts that the form lets through are stored as they were typed and shown as text; a
  // post that skips the form's checks is refused by the kernel and stores nothing.
  const badInput = [
    { nazev: "a\"b'c;--", cena: "1", stores: true },
    { nazev: "1);DELETE FROM zbozi;--", cena: "2", stores: true },
    { nazev: "<script>window.hacked=1</script>", cena: "3", stores: true },
    { nazev: "x", cena: "1);DELETE FROM zbozi;--", stores: false },
    { nazev: "x", cena: "(SELECT COUNT(*) FROM zbozi)", stores: false },
  ];
  await step("form-bad-input", async () => {
    for (const c of badInput) {
      const before = goods();
      await open(`${base}/dw/vstup.html`);
      await fill({ nazev: c.nazev, cena: c.cena, den: "" });
      // The form's own submit() runs none of its checks.
      await submit("document.forms[0].submit()");
      const after = goods();
      expect(`${c.nazev} ${c.cena}: the records`, after.length, before.length + (c.stores ? 1 : 0));
      expect(`${c.nazev} ${c.cena}: the older records`, after.slice(0, before.length).join("|"), before.join("|"));
      if (!c.stores) {
        expect(`${c.cena}: the error page`, (await body()).includes("runtime error"), true);
        continue;
      }
      expect(`${c.nazev}: stored as text`, after.at(-1).split("\t")[0], c.nazev);
      expect(`${c.nazev}: shown as text`, (await body()).includes(`nazev: ${c.nazev}`), true);
      expect(`${c.nazev}: ran no script`, await evaluate("window.hacked === undefined"), true);
    }
  });

  const shows = async (wanted) => {
    const text = await body();
    if (!text.includes(wanted)) throw new Error(`the page does not show "${wanted}": ${text.slice(0, 300)}`);
  };
  const arrow = (label) => evaluate(`!![...document.querySelectorAll('a')].find(a => a.textContent === ${JSON.stringify(label)})`);
  const follow = (label) => submit(`[...document.querySelectorAll('a')].find(a => a.textContent === ${JSON.stringify(label)}).click()`);
  const query = (values) => submit(Object.entries(values).map(([name, value]) =>
    `document.querySelector('input[name=${name}]').value = ${JSON.stringify(value)};`).join("") +
    "document.querySelector('input[type=submit][value=OK]').click()");

  await step("listing-pages", async () => {
    await open(`${base}/dw/vypis.html`);
    await follow("vstoupit");
    const walk = [
      [null, "záznam(y) 1 až 10, z 25", false, true],
      [">", "záznam(y) 11 až 20, z 25", true, true],
      [">", "záznam(y) 21 až 25, z 25", true, false],
      ["<", "záznam(y) 11 až 20, z 25", true, true],
      ["<", "záznam(y) 1 až 10, z 25", false, true],
    ];
    for (const [label, shown, back, forward] of walk) {
      if (label) await follow(label);
      await shows(shown);
      expect(`${shown}: the "<" arrow`, await arrow("<"), back);
      expect(`${shown}: the ">" arrow`, await arrow(">"), forward);
    }
  });
  await step("listing-query-fields", async () => {
    await query({ jmeno_q: "Petr", vek_q: "" });
    await shows("záznam(y) 1 až 10, z 13");
    expect("every name", await evaluate(
      "[...document.querySelectorAll('td')].filter(td => /^(Petr|A&B)/.test(td.textContent)).every(td => td.textContent.startsWith('Petr'))"), true);
    await query({ jmeno_q: "", vek_q: "30" });
    await shows("záznam(y) 1 až 1, z 1");
    await query({ jmeno_q: "", vek_q: "" });
    await shows("záznam(y) 1 až 10, z 25");
  });
  await step("listing-markup-value", async () => {
    const value = "A&B #1 <script>";
    await query({ jmeno_q: value, vek_q: "" });
    await shows("záznam(y) 1 až 10, z 12");
    await shows("A&B #1 <script>x</script> 1");
    expect("scripts of the records", await evaluate(
      "[...document.scripts].some(s => s.textContent === 'x')"), false);
    await follow(">");
    await shows("záznam(y) 11 až 12, z 12");
    expect("the query field", await evaluate("document.querySelector('input[name=jmeno_q]').value"), value);
    await follow("<");
    await shows("záznam(y) 1 až 10, z 12");
    await follow("zobrazit vše");
    await shows("záznam(y) 1 až 10, z 25");
  });
  // The queries read a table that no right names but those granted under the queries.
  for (const [object, shown] of [["mladi_vypis", "záznam(y) 1 až 10, z 10"], ["nejmladsi_vypis", "záznam(y) 1 až 2, z 2"]]) {
    await step(`listing-${object}`, async () => {
      await open(`${base}/dw/${object}.html`);
      await follow("vstoupit");
      await shows(shown);
      await shows("Záznamy z dotazu");
    });
  }
});
