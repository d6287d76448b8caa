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

// What the command line's --set takes: every item solve and the grid vary,
// as the page has it on screen.
const ITEMS = [["need5", "income-change"], ["spend", "spending"], ["agee1", "retirement-age"],
               ["agee2", "spouse-retirement-age"], ["retyrs", "last-until"], ["invret", "return"],
               ["inflate", "inflation"], ["invret1", "post-return"], ["addtl", "contribution"],
               ["addtl1", "deferred-contribution"], ["addtl2", "taxable-contribution"]];
async function onScreen() {
  const out = [];
  for (const [name, word] of ITEMS) out.push("--set", `${word}=${await page.locator(`input[name=${name}]`).inputValue()}`);
  return out;
}

// Solve from the values typed and not saved (age 64, return .08, spending
// .85): the command line's answer for the same values, its sentence under
// the field.
await page.locator("input[name=spend]").fill(".85");
for (const [label, word, name] of [[RETURN, "return", "invret"], [AGE, "retirement-age", "agee1"]]) {
  const start = await onScreen();
  const solved = JSON.parse(cli(folder, "solve", "SMIT", "--for", word, ...start, "--format", "json"));
  const text = cli(folder, "solve", "SMIT", "--for", word, ...start);
  check(start.includes("spending=.85"),
        `solve ${word} starts from the screen: ${start.join(" ")}`);
  await page.getByRole("button", { name: `Solve ${label.replace(/\s+/g, " ")}` }).click();
  await page.waitForFunction((n) => document.getElementById(`said-${n}`)?.textContent, name, { timeout: 5000 }).catch(() => {});
  equal(Number(await field(label).inputValue()), solved.value, `solve ${word}`);
  equal(await page.locator(`#said-${name}`).textContent(), text.split("\n").slice(1).join("\n"),
        `solve ${word}: the command line's sentence under the field`);
}

// The grid is the command line's for the values on screen, the what-if's
// cell marked and the saved plan's values apart.
await page.waitForTimeout(300);
const grid = JSON.parse(cli(folder, "grid", "SMIT", ...(await onScreen()), "--format", "json"));
const pct = (v) => `${(v * 100).toFixed(2)}%`;
const cells = async () => page.locator("#grid tbody tr").evaluateAll(
  (trs) => trs.map((tr) => [...tr.querySelectorAll("td")].map((td) => td.innerText.replace(/,/g, ""))));
await page.waitForFunction((v) => document.querySelector("#grid thead")?.innerText.includes(v),
                           pct(grid.cols.values[0]), { timeout: 5000 }).catch(() => {});
equal(await cells(), grid.gap.map((row) => row.map((g) => String(Math.round(g)))), "the grid's cells are the command line's");
check(grid.start !== null, "the what-if's cell is on the grid");
const marked = await page.locator("#grid td.start button").getAttribute("aria-label");
check(marked.startsWith(`retirement-age ${grid.rows.values[grid.start.row]}, return ${pct(grid.cols.values[grid.start.col])}:`) &&
      marked.includes("the what-if"), `the what-if's cell marked: ${marked}`);
equal(await page.locator("#grid td.start").count(), 1, "one what-if cell");

// A grid cell puts its two values into the form.
const [r, c] = [1, 3];
const age = grid.rows.values[r], ret = grid.cols.values[c];
before = await page.locator("#whatif-gap").innerText();
await page.getByRole("button", { name: new RegExp(`^retirement-age ${age}, return ${pct(ret).replace(".", "\\.")}:`) }).click();
equal(await field(AGE).inputValue(), String(age), "the cell's age");
equal(Number(await field(RETURN).inputValue()), ret, "the cell's return");
const afterClick = await shownAfter(before);
equal(figuresOf(afterClick.gap), [Math.round(grid.gap[r][c])], "the GAP is the cell's");

// Two other items chosen: the command line's grid of those.
await page.locator("#grid-rows").selectOption("spending");
await page.locator("#grid-cols").selectOption("inflation");
const other2 = JSON.parse(cli(folder, "grid", "SMIT", "--rows", "spending", "--cols", "inflation", ...(await onScreen()), "--format", "json"));
await page.waitForFunction(() => document.querySelector("#grid thead")?.innerText.includes("spending"), null, { timeout: 5000 }).catch(() => {});
equal(await cells(), other2.gap.map((row) => row.map((g) => String(Math.round(g)))), "spending by inflation: the command line's");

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
