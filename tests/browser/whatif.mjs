// The live what-if: items changed on the page give the command line's
// what-if for a file of those values; solve and a grid click set the items.
import { writeFileSync } from "node:fs";
import path from "node:path";
import { browser, check, cli, equal, figuresOf, finish, HOUSEHOLD, open, readFile, scratch, server, writeHousehold } from "./support.mjs";

const folder = scratch();
writeHousehold(folder);
const srv = await server(folder);
const b = await browser();
const page = await open(await b.newContext(), srv, "/c/SMIT/whatif");
const field = (label) => page.getByLabel(label, { exact: true });
const AGE = "3a. Client Age at Retirement", RETURN = "7a. Annual Investment Return";

// What the page shows once it has recomputed: waits for the GAP to change
// from what it was, then reads the comparison.
async function shownAfter(before) {
  await page.waitForFunction((b) => {
    const g = document.querySelector("#whatif-gap");
    return g && g.innerText !== b;
  }, before, { timeout: 5000 }).catch(() => {});
  return {
    gap: await page.locator("#whatif-gap").innerText(),
    rows: await page.locator("#comparison tbody tr").evaluateAll(
      (trs) => trs.map((tr) => tr.innerText.replace(/\s+/g, " ").trim())),
  };
}

// The same values in a what-if file, and the command line's what-if of it.
const other = scratch();
writeHousehold(other, "SMIT", ["10", "11", "13"]);
const items = HOUSEHOLD["12"].toString("latin1").replace(".09    |", ".08    |").replace("|67|", "|64|");
writeFileSync(path.join(other, "SMIT12"), Buffer.from(items, "latin1"));
const want = JSON.parse(cli(other, "whatif", "SMIT", "--format", "json"));

await page.locator("#whatif-gap").waitFor();
let before = await page.locator("#whatif-gap").innerText();
await field(AGE).fill("64");
await field(RETURN).fill(".08");
// Each key recomputes: the first answer may be the age's alone, so wait
// for the GAP of both before reading the rows.
await page.waitForFunction((g) => {
  const el = document.querySelector("#whatif-gap");
  return el && el.innerText.replace(/[^0-9]/g, "") === String(Math.abs(g));
}, Math.round(want.whatif.gap), { timeout: 5000 }).catch(() => {});
const shown = await shownAfter(before);
equal(figuresOf(shown.gap), [Math.round(want.whatif.gap)], "the what-if GAP is the command line's");
check(/surplus|shortfall/.test(shown.gap), `the GAP has its word: ${shown.gap}`);
const table = cli(other, "whatif", "SMIT").split("\n").filter((l) => /^\S.*\s-?\d+\s+-?\d+\s+[-+]?\d+$/.test(l));
check(table.length > 0, "the command line lists the rows");
equal(shown.rows.map(figuresOf), table.map(figuresOf), "the comparison, row by row");

// Solve: the break-even value of an item, as the solver finds it.
for (const [label, word] of [[RETURN, "return"], [AGE, "retirement-age"]]) {
  const solved = JSON.parse(cli(folder, "solve", "SMIT", "--for", word, "--format", "json"));
  await page.getByRole("button", { name: `Solve ${label.replace(/\s+/g, " ")}` }).click();
  await page.waitForFunction(([l, v]) => {
    const i = [...document.querySelectorAll("label")].find((x) => x.textContent === l);
    return i && Number(document.getElementById(i.htmlFor).value) === v;
  }, [label, solved.value], { timeout: 5000 }).catch(() => {});
  equal(Number(await field(label).inputValue()), solved.value, `solve ${word}`);
}

// A grid cell puts its retirement age and its return into the form.
const grid = JSON.parse(cli(folder, "grid", "SMIT", "--format", "json"));
const [r, c] = [1, 3];
const age = grid.rows.values[r], ret = grid.cols.values[c];
before = await page.locator("#whatif-gap").innerText();
await page.getByRole("button", { name: new RegExp(`^retirement-age ${age}, return ${ret}:`) }).click();
equal(await field(AGE).inputValue(), String(age), "the cell's age");
equal(Number(await field(RETURN).inputValue()), ret, "the cell's return");
const afterClick = await shownAfter(before);
equal(figuresOf(afterClick.gap), [Math.round(grid.gap[r][c])], "the GAP is the cell's");

// Save what-if: the items in the what-if file as the form leaves them,
// and the command line's what-if of the file is the page's.
await field(AGE).fill("64");
await field(RETURN).fill(".08");
await shownAfter(await page.locator("#whatif-gap").innerText());
await page.getByRole("button", { name: "Save what-if" }).click();
await page.getByText("What-if saved.").waitFor({ timeout: 5000 }).catch(() => {});
const record = readFile(folder, "SMIT12").toString("latin1").split("\n")[1].split("|").slice(0, -1);
// The file's order, each item filled out with blanks to its field's width.
equal(record.map((f) => f.length), [7, 7, 7, 2, 7, 7, 7, 7, 2, 2, 7, 7, 7, 7, 7], "each item at its width");
equal([record[8].trim(), record[4].trim()], ["64", ".08"], "the age and the return saved");
const saved = JSON.parse(cli(folder, "whatif", "SMIT", "--format", "json"));
equal(figuresOf(await page.locator("#whatif-gap").innerText()), [Math.round(saved.whatif.gap)],
      "the saved what-if is the page's");

await b.close();
srv.stop();
finish([folder, other]);
