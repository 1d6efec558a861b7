// The e-mail registration and the web survey as visitors use them: the objects the wizards
// make (email_survey_publish) on the demo root's server, served by dvcgi behind the web server
// at BASE_URL, driven in headless chromium (demo/tests/chromium.mjs). The database is read
// back through dvadmin after every step.
//   node wizards/testing/email_survey_browser.mjs BASE_URL ROOT PUBLISH_PROGRAM ARTEFACT_DIR
import { execFileSync } from "node:child_process";
import { writeFileSync } from "node:fs";
import { request } from "node:http";
import { join } from "node:path";
import { expect as expectSame, runBrowserTest } from "../../demo/tests/chromium.mjs";

const [base, root, publishProgram, artefacts] = process.argv.slice(2);
const app = `${base}/cgi-bin/dvcgi/demo/shop`;
const env = { ...process.env, DORVANE_ROOT: root };

// Checks lists and records as well as single values.
const expect = (what, got, wanted) => expectSame(what, JSON.stringify(got), JSON.stringify(wanted));
const publish = (...args) => execFileSync(publishProgram, ["demo", "shop", ...args], { env });
// The records of a SELECT as lists of texts (dvadmin prints a header line, then a line of
// tab-separated fields per record).
function rows(select) {
  const out = execFileSync(join(root, "bin", "dvadmin"), ["sql", "demo", "shop", select],
    { env, encoding: "utf8" });
  return out.split("\n").slice(1).filter((line) => line !== "").map((line) => line.split("\t"));
}
const answers = () => rows(
  "SELECT CAST(id AS STRING), CAST(question_id AS STRING), CAST(alternative_value AS STRING), " +
  "ip_address FROM Fw_answers ORDER BY id");
const questionId = (title) =>
  rows(`SELECT CAST(id AS STRING) FROM Fw_questions WHERE title="${title}"`)[0]?.[0];
// Everything but the answers.
const others = () => [
  ...rows("SELECT CAST(id AS STRING), title, question FROM Fw_questions ORDER BY id"),
  ...rows("SELECT CAST(question_id AS STRING), CAST(value AS STRING), title FROM Fw_alternatives " +
          "ORDER BY question_id, value"),
  ...rows("SELECT `e-mail`, `IP address` FROM Registrace ORDER BY `e-mail`")];
const registrations = () => rows("SELECT `e-mail`, `IP address`, datetime FROM Registrace ORDER BY `e-mail`");

// A POST of the survey's form with a cookie of our choosing, past the browser.
function post(path, body, cookie) {
  return new Promise((resolve, reject) => {
    const headers = { "Content-Type": "application/x-www-form-urlencoded" };
    if (cookie) headers.Cookie = cookie;
    const req = request(`${app}/${path}`, { method: "POST", headers }, (res) => {
      res.resume();
      res.on("end", () => resolve(res.statusCode));
    });
    req.on("error", reject);
    req.end(body);
  });
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

await runBrowserTest(artefacts, 50, async (page) => {
  const { evaluate, open, submit, text, step } = page;
  // The text of the survey's form: the question, the alternatives with their counts, the total.
  const formText = () => evaluate("document.querySelector('form').innerText.replace(/\\s+/g, ' ').trim()");
  async function waitFor(what, condition) {
    for (let i = 0; i < 100; i++) {
      if (await evaluate(condition).catch(() => false)) return;
      await sleep(100);
    }
    throw new Error(`${what} did not come`);
  }
  async function vote(value) {
    await submit(`document.querySelector('input[name=value][value="${value}"]').checked = true;` +
                 "document.querySelector('input[name=BUTT]').click()");
  }

  // The page the wizard's HTML code page writes, with the page of the object renamed on the
  // objects page as its form's action; the success URL is a page of the same server.
  const successUrl = `${base}/dekujeme.html`;
  writeFileSync(join(root, "htdocs", "dekujeme.html"),
    '<!DOCTYPE html><html><head><meta charset="utf-8"></head><body><h1>Děkujeme</h1></body></html>\n');
  publish("email", "prihlaska", successUrl, join(root, "htdocs", "email.html"));
  publish("survey-create", "Barva", "Jaká barva?", "modrá", "zelená");

  await step("email-form", async () => {
    await open(`${base}/email.html`);
    expect("the action", await evaluate("document.querySelector('form').getAttribute('action')"),
      "/cgi-bin/dvcgi/`demo`/`shop`/`prihlaska`.htd");
  });
  await step("email-invalid", async () => {
    for (const address of ["no address", "ana@example", "ana.novak@cz", "ana@example.", ""]) {
      await evaluate(`document.querySelector('[name=email]').value = ${JSON.stringify(address)}`);
      const dialog = page.event("Page.javascriptDialogOpening");
      const clicked = evaluate("document.querySelector('input[type=submit]').click()");
      const { type, message } = await Promise.race([dialog, sleep(5000).then(() => {
        throw new Error(`no alert for ${JSON.stringify(address)}`);
      })]);
      await page.send("Page.handleJavaScriptDialog", { accept: true });
      await clicked;
      expect(`the dialog for ${JSON.stringify(address)}`, [type, message],
        ["alert", "Tento údaj není e-mailovou adresou!"]);
    }
    await sleep(500);
    expect("the page", await evaluate("location.href"), `${base}/email.html`);
    expect("the registrations", registrations(), []);
  });
  await step("email-valid", async () => {
    const before = Date.now();
    await submit("document.querySelector('[name=email]').value = 'ana@example.cz';" +
                 "document.querySelector('input[type=submit]').click()");
    await waitFor("the success page", `location.href === ${JSON.stringify(successUrl)} && document.readyState === "complete"`);
    expect("the success page", await text("h1"), "Děkujeme");
    const stored = registrations();
    expect("the registration", stored.map((row) => row.slice(0, 2)), [["ana@example.cz", "127.0.0.1"]]);
    // The time is the server's: its local time or UTC, within a minute of the request.
    const [date, time] = stored[0][2].split(" ");
    const asUtc = Date.parse(`${date}T${time}Z`);
    const asLocal = Date.parse(`${date}T${time}`);
    const near = (t) => t >= before - 61000 && t <= Date.now() + 61000;
    expect(`the time ${stored[0][2]} is now`, near(asUtc) || near(asLocal), true);
  });
  await step("email-ipv6-cgi", async () => {
    // The web server binds IPv4 here, so the visitor from an IPv6 address comes as the CGI
    // request that a server on such an address makes.
    const v6 = "2001:db8:85a3:8d3:1319:8a2e:370:7348";
    const body = "email=bob%40example.cz";
    const out = execFileSync(join(root, "cgi-bin", "dvcgi"), [], {
      env: { ...env, GATEWAY_INTERFACE: "CGI/1.1", SERVER_PROTOCOL: "HTTP/1.1", REQUEST_METHOD: "POST",
             PATH_INFO: "/demo/shop/prihlaska.htd", SCRIPT_NAME: "/cgi-bin/dvcgi", REMOTE_ADDR: v6,
             CONTENT_TYPE: "application/x-www-form-urlencoded", CONTENT_LENGTH: String(body.length),
             SERVER_NAME: "127.0.0.1", SERVER_PORT: "80" },
      input: body, encoding: "utf8" });
    expect("the answer sends on", out.includes(`URL=${successUrl}`), true);
    expect("the registrations", registrations().map((row) => row.slice(0, 2)),
      [["ana@example.cz", "127.0.0.1"], ["bob@example.cz", v6]]);
  });

  const colour = questionId("Barva");
  let mine;
  await step("survey-list", async () => {
    await open(`${app}/fw_question_list.htd`);
    expect("the links", await evaluate(
      "[...document.querySelectorAll('a[href*=\"fw_question.htd?qid=\"]')].map(a => a.textContent)"), ["Barva"]);
    await submit("document.querySelector('a[href*=\"fw_question.htd?qid=\"]').click()");
    expect("the question page", await evaluate("new URL(location.href).searchParams.get('qid')"), colour);
    expect("the form", await formText(), "Jaká barva? modrá (0) zelená (0) Dosud hlasovalo 0 lidí.");
  });
  await step("survey-vote", async () => {
    await vote(1);
    const stored = answers();
    expect("one answer", stored.map((row) => row.slice(1)), [[colour, "1", "127.0.0.1"]]);
    mine = stored[0][0];
    const { cookies } = await page.send("Network.getCookies", { urls: [app] });
    const cookie = cookies.find((c) => c.name.toLowerCase() === `fw_qid${colour}`);
    expect("the cookie's value", cookie?.value, mine);
    const days = (cookie.expires * 1000 - Date.now()) / 86400000;
    expect(`the cookie lasts a year (${days} days)`, days > 364 && days < 366, true);
    expect("the form", await formText(), "Jaká barva? modrá (0) zelená (1) Dosud hlasovalo 1 lidí.");
  });
  await step("survey-vote-again", async () => {
    await open(`${app}/fw_question.htd?qid=${colour}`);
    expect("the visitor's choice", await evaluate("document.querySelector('input[name=value]:checked').value"), "1");
    await vote(0);
    expect("the same row changed", answers(), [[mine, colour, "0", "127.0.0.1"]]);
    expect("the form", await formText(), "Jaká barva? modrá (1) zelená (0) Dosud hlasovalo 1 lidí.");
  });
  let animal;
  await step("survey-two-questions", async () => {
    publish("survey-add", "Zvíře <b>", "Které zvíře?", 'pes "Rex"', "kočka", "<i>myš");
    animal = questionId("Zvíře <b>");
    await open(`${app}/fw_question_list.htd`);
    expect("the links", await evaluate(
      "[...document.querySelectorAll('a[href*=\"fw_question.htd?qid=\"]')].map(a => a.textContent)"),
      ["Barva", "Zvíře <b>"]);
    await submit(`document.querySelector('a[href$="qid=${animal}"]').click()`);
    expect("the form", await formText(), 'Které zvíře? pes "Rex" (0) kočka (0) <i>myš (0) Dosud hlasovalo 0 lidí.');
    await vote(2);
    expect("the form after the vote", await formText(), 'Které zvíře? pes "Rex" (0) kočka (0) <i>myš (1) Dosud hlasovalo 1 lidí.');
    await open(`${app}/fw_question.htd?qid=${colour}`);
    expect("the first question's form", await formText(), "Jaká barva? modrá (1) zelená (0) Dosud hlasovalo 1 lidí.");
    expect("the answers", answers().map((row) => row.slice(1, 3)), [[colour, "0"], [animal, "2"]]);
  });
  await step("survey-add-and-delete", async () => {
    publish("survey-add", "Pryč", "Smazat?", "ano", "ne");
    const gone = questionId("Pryč");
    await open(`${app}/fw_question.htd?qid=${gone}`);
    expect("the form", await formText(), "Smazat? ano (0) ne (0) Dosud hlasovalo 0 lidí.");
    await vote(1);
    expect("its answer", answers().filter((row) => row[1] === gone).length, 1);
    publish("survey-delete", gone);
    expect("the question", questionId("Pryč"), undefined);
    expect("its alternatives", rows(`SELECT title FROM Fw_alternatives WHERE question_id=${gone}`), []);
    expect("the answers left", answers().map((row) => row.slice(1, 3)), [[colour, "0"], [animal, "2"]]);
    await open(`${app}/fw_question_list.htd`);
    expect("the links", await evaluate(
      "[...document.querySelectorAll('a[href*=\"fw_question.htd?qid=\"]')].map(a => a.textContent)"),
      ["Barva", "Zvíře <b>"]);
  });
  await step("survey-bad-input", async () => {
    const before = answers();
    const rest = others();
    const animalAnswer = before.find((row) => row[1] === animal)[0];
    const cookie = `fw_qid${colour}=`;
    // Without the voter's own answer as the cookie nothing changes; with it, that row at most.
    const notMine = (list) => list.filter((row) => row[0] !== mine);
    const cases = [
      ["a qid that is no number", "qid=1%20OR%201%3D1&vote=true&value=1", ""],
      ["a qid of SQL", `qid=${colour}%3BDELETE%20FROM%20Fw_answers&vote=true&value=1`, ""],
      ["a qid that names no question", "qid=9999&vote=true&value=1", ""],
      ["another question's answer as the cookie", `qid=${colour}&vote=true&value=1`, cookie + animalAnswer],
      ["a text cookie", `qid=${colour}&vote=true&value=1`, cookie + "abc"],
      ["an SQL cookie", `qid=${colour}&vote=true&value=1`, cookie + "1%20OR%201%3D1"],
      ["a value that is SQL", `qid=${colour}&vote=true&value=1%3BDELETE%20FROM%20Fw_answers`, cookie + mine],
      ["a value that is no alternative", `qid=${colour}&vote=true&value=7`, cookie + mine],
    ];
    for (const [what, body, sent] of cases) {
      await post("fw_question.htd", body, sent);
      if (sent === cookie + mine) {
        const now = answers();
        expect(`${what}: the answers' ids`, now.map((row) => row[0]), before.map((row) => row[0]));
        expect(`${what}: the other answers`, notMine(now), notMine(before));
      } else {
        expect(`${what}: the answers`, answers(), before);
      }
      expect(`${what}: the other tables`, others(), rest);
    }
    await open(`${app}/fw_question.htd?qid=${animal}`);
    expect("the second question's form", await formText(), 'Které zvíře? pes "Rex" (0) kočka (0) <i>myš (1) Dosud hlasovalo 1 lidí.');
  });
});
