// Rates typed with a per cent sign, on the forms and the what-if: saved and
// computed as the decimal the full-screen program holds, the file as it
// writes it for that decimal, the hint in per cent; and values no plan can
// mean flagged beside their fields in words, and saved all the same.
import { writeFileSync } from "node:fs";
import path from "node:path";
import { browser, check, cli, equal, figuresOf, finish, HOUSEHOLD, open, readFile, scratch, server, writeHousehold } from "./support.mjs";

const folder = scratch();
writeHousehold(folder);
const srv = await server(folder);
const b = await browser();
const page = await open(await b.newContext(), srv, "/c/SMIT/assumptions");
const field = (label, nth = 0) => page.getByLabel(label, { exact: true }).nth(nth);
// The part (hint or flag) of what describes the field to a screen reader.
const described = async (input, part) =>
  page.locator(`#${await input.getAttribute("aria-describedby")} .${part}`).textContent();
async function type(label, text, nth = 0) {
  const f = field(label, nth);
  await f.fill("");
  await f.pressSequentially(text);
}
async function save(words = "Saved.") {
  await page.getByRole("button", { name: words === "Saved." ? "Save" : "Save what-if", exact: true }).click();
  await page.getByText(words).waitFor({ timeout: 5000 }).catch(() => check(false, `no "${words}"`));
}

// The assumptions form: [label, typed, the hint].
const TYPED = [
  ["Retirement Spending Percentage", "80%", "counts as 80 %"],
  ["Annual Investment Return", "6%", "counts as 6 %"],
  ["Annual Inflation Rate", "4.5 %", "counts as 4.5 %"],
  ["Post-Retirement Investment Return", ".07", ""],
];
await page.getByRole("heading", { name: "ASSUMPTIONS" }).waitFor();
for (const [label, text, hint] of TYPED) {
  await type(label, text);
  equal(await described(field(label), "reads"), hint, `the hint of "${text}"`);
  equal(await field(label).inputValue(), text, `"${text}" kept as typed in the field`);
}
await save();
// The program's file for .8, .06, .045 and .07 typed, each filled out to its width.
equal(readFile(folder, "SMIT13").toString("latin1"),
      "SMIT FILE \n.8     |1.0    |88|.06    |.045   |.07    |y      |n      |\n", "SMIT13 as the program writes .8, .06 and .045");

// The income form's state share: "6%" is the household's own ".06", byte for byte.
await page.getByRole("link", { name: "Income and tax" }).click();
await page.getByRole("heading", { name: "ENTER INCOME & TAX DATA" }).waitFor();
await type("State and Local Taxes % of Fed (.xx)", "6%");
await save();
equal(readFile(folder, "SMIT10"), HOUSEHOLD["10"], "SMIT10 as the program writes .06");

// Flags, form by form: [label, which field of that label, typed, the flag].
const FLAGS = [
  ["Retirement funds", "ENTER RETIREMENT FUND DATA", [
    ["AGE AT RETIREMENT", 0, "40", "Check: below the client's present age, 55"],
    ["AGE AT RETIREMENT", 0, "66", ""],
    ["AGE AT RETIREMENT", 0, "95", "Check: at or after 88, the age the funds last until"],
    ["AGE AT RETIREMENT", 1, "50", "Check: below the spouse's present age, 52"]],
   // Flagged, and saved as typed: the engine takes them.
   () => equal(readFile(folder, "SMIT11").toString("latin1").split("|").slice(-3, -1), ["95", "50"],
               "the flagged ages saved")],
  ["Assumptions", "ASSUMPTIONS", [
    ["Annual Investment Return", 0, "6", "Check: a return of 600 % is outside −20 % to +30 %"],
    ["Annual Inflation Rate", 0, "-25%", "Check: an inflation of −25 % is outside −20 % to +30 %"],
    ["Post-Retirement Investment Return", 0, "30%", ""],
    ["Funds Last Until Client Age:", 0, "50", "Check: below the client's present age, 55"]],
   () => equal(readFile(folder, "SMIT13").toString("latin1").split("\n")[1],
               ".8     |1.0    |50|6      |-.25   |.3     |y      |n      |", "the flagged assumptions saved")],
];
for (const [tab, heading, cases, saved] of FLAGS) {
  await page.getByRole("link", { name: tab }).click();
  await page.getByRole("heading", { name: heading }).waitFor();
  for (const [label, nth, text, flag] of cases) {
    await type(label, text, nth);
    equal(await described(field(label, nth), "flag"), flag, `the flag of "${text}" in ${label}`);
    equal(await field(label, nth).getAttribute("aria-invalid"), flag ? "true" : "false", `"${text}" in ${label} marked`);
  }
  await save();
  saved();
}

// The what-if: "6%" computed and saved as ".06", the GAP the command line's for ".06".
const other = scratch();
writeHousehold(other);
const want = (() => {
  writeFileSync(path.join(other, "SMIT12"), Buffer.from(HOUSEHOLD["12"].toString("latin1").replace(".09    |", ".06    |"), "latin1"));
  return JSON.parse(cli(other, "whatif", "SMIT", "--format", "json"));
})();
writeHousehold(folder);
const w = await open(await b.newContext(), srv, "/c/SMIT/whatif");
const RETURN = "7a. Annual Investment Return";
await w.locator("#whatif-gap").waitFor();
const wf = w.getByLabel(RETURN, { exact: true });
await wf.fill("");
await wf.pressSequentially("6%");
await w.waitForFunction((g) => document.querySelector("#whatif-gap").innerText.replace(/[^0-9]/g, "") === String(Math.abs(g)),
                        Math.round(want.whatif.gap), { timeout: 5000 }).catch(() => {});
equal(figuresOf(await w.locator("#whatif-gap").innerText()), [Math.round(want.whatif.gap)], "the what-if of 6% is that of .06");
equal(await w.locator(`#${await wf.getAttribute("aria-describedby")} .reads`).innerText(), "counts as 6 %", "the what-if's hint");
await w.getByRole("button", { name: "Save what-if" }).click();
await w.getByText("What-if saved.").waitFor({ timeout: 5000 }).catch(() => check(false, "the what-if not saved"));
// The items as the what-if form leaves them, each filled out to its width.
equal(readFile(folder, "SMIT12").toString("latin1"),
      "SMIT FILE \n0      |.75    |1.0    |88|.06    |.04    |.07    |0      |67|60|0      |0      |y      |n      |50000  |\n",
      "SMIT12 as the program writes .06");

await b.close();
srv.stop();
finish([folder, other]);
