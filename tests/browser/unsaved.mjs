// Changes not saved are not thrown away without a word: another view of
// the pages asks first (staying keeps the view, its address and what was
// typed), and so does closing or reloading the page; saved, nothing asks.
import { browser, check, equal, finish, open, scratch, server, writeHousehold } from "./support.mjs";

const folder = scratch();
writeHousehold(folder);
const srv = await server(folder);
const b = await browser();

// [the view, its address, a field, a text typed, the way to save]
const VIEWS = [
  ["the income form", "/c/SMIT/income", "Salary/Wages", "53000", "Save"],
  ["the what-if", "/c/SMIT/whatif", "3a. Client Age at Retirement", "64", "Save what-if"],
  ["the names", "/c/SMIT/names", "Client's name", "Ann Jones", "Save"],
];
for (const [view, at, label, text, saveButton] of VIEWS) {
  const page = await open(await b.newContext(), srv, at);
  const dialogs = [];
  let answer = false;
  page.on("dialog", (d) => { dialogs.push(d.type()); answer ? d.accept() : d.dismiss(); });
  const f = page.getByLabel(label, { exact: true });
  await f.waitFor();
  const report = () => page.getByRole("link", { name: "Report", exact: true }).click();

  // Untouched: no question.
  await page.getByRole("link", { name: "Names", exact: true }).click();
  await page.getByRole("heading", { name: "Names" }).waitFor();
  await page.goto(`${srv.origin}/#${at}`);
  await f.waitFor();
  equal(dialogs, [], `${view}: untouched, left without a question`);

  await f.click();
  await page.keyboard.press("Control+A");
  await page.keyboard.type(text);
  let asked = page.waitForEvent("dialog", { timeout: 5000 }).catch(() => {});
  await report();
  await asked;
  await page.waitForFunction((h) => location.hash === h, `#${at}`, { timeout: 5000 }).catch(() => {});
  equal(dialogs, ["confirm"], `${view}: another view asks first`);
  equal(new URL(page.url()).hash, `#${at}`, `${view}: staying keeps the address`);
  equal(await f.inputValue(), text, `${view}: staying keeps what was typed`);

  // Closing or reloading: the browser's question, and staying keeps the page.
  asked = page.waitForEvent("dialog", { timeout: 5000 }).catch(() => {});
  await page.close({ runBeforeUnload: true });
  await asked;
  equal(dialogs, ["confirm", "beforeunload"], `${view}: closing the page asks first`);
  check(!page.isClosed(), `${view}: staying keeps the page open`);

  answer = true;
  await report();
  await page.locator("#report-gap").waitFor({ timeout: 5000 }).catch(() => check(false, `${view}: not left`));
  equal(dialogs.length, 3, `${view}: leaving asked once more`);

  // Saved: nothing to ask.
  answer = false;
  await page.goto(`${srv.origin}/#${at}`);
  await f.waitFor();
  await f.click();
  await page.keyboard.press("Control+A");
  await page.keyboard.type(text);
  await page.getByRole("button", { name: saveButton, exact: true }).click();
  await page.getByText(/^(What-if )?[Ss]aved\.$/).waitFor({ timeout: 5000 }).catch(() => check(false, `${view}: not saved`));
  await report();
  await page.locator("#report-gap").waitFor({ timeout: 5000 }).catch(() => check(false, `${view}: saved, not left`));
  equal(dialogs.length, 3, `${view}: saved, left without a question`);
  const closed = new Promise((r) => page.once("close", r));
  await page.close({ runBeforeUnload: true });
  await Promise.race([closed, new Promise((r) => setTimeout(r, 5000))]);
  check(page.isClosed(), `${view}: saved, closed without a question`);
  equal(dialogs.length, 3, `${view}: no question on closing`);
}

await b.close();
srv.stop();
finish([folder]);
