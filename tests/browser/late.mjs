// Answers that come back out of order: an answer held back until a newer
// request has been answered changes nothing on the page. The what-if's
// recompute, a solve overtaken by typing or a grid cell, and a view left
// for another before it had loaded.
import { writeFileSync } from "node:fs";
import path from "node:path";
import { browser, check, cli, equal, fail, figuresOf, finish, HOUSEHOLD, open, scratch, server, writeHousehold } from "./support.mjs";

const folder = scratch();
writeHousehold(folder);
const srv = await server(folder);
const b = await browser();
const context = await b.newContext();
// Each JSON answer the page has read, by path, counted once the page's own
// handling of it has run: the tests wait on this, not on the clock.
await context.addInitScript(() => {
  window.taken = [];
  const json = Response.prototype.json;
  Response.prototype.json = function () {
    const where = new URL(this.url).pathname;
    const p = json.call(this);
    const done = () => setTimeout(() => window.taken.push(where), 0);
    p.then(done, done);
    return p;
  };
});
const takenSoFar = (page, end) => page.evaluate((e) => window.taken.filter((w) => w.endsWith(e)).length, end);
const taken = (page, end, n) => page.waitForFunction(([e, k]) => window.taken.filter((w) => w.endsWith(e)).length >= k,
                                                     [end, n], { timeout: 5000 })
  .catch(() => fail(`the page did not read answer ${n} of ${end}`));

// The first request to a path is held until release(); the others go on.
async function holdFirst(page, glob) {
  let heldNow, release;
  const held = new Promise((r) => { heldNow = r; });
  const go = new Promise((r) => { release = r; });
  let first = true;
  await page.route(glob, async (route) => {
    if (!first) return route.continue();
    first = false;
    heldNow(true);
    await go;
    await route.continue();
  });
  return {
    held: () => Promise.race([held, new Promise((r) => setTimeout(() => r(false), 5000))])
      .then((ok) => check(ok, `no request to ${glob} was made`)),
    release,
  };
}

// The command line's what-if of the household with these what-if items
// for the client's retirement age and the investment return.
const others = [];
function whatifOf(age, ret) {
  const other = scratch();
  others.push(other);
  writeHousehold(other, "SMIT", ["10", "11", "13"]);
  const items = HOUSEHOLD["12"].toString("latin1").replace(".09    |", `${ret.padEnd(7)}|`).replace("|67|", `|${age}|`);
  writeFileSync(path.join(other, "SMIT12"), Buffer.from(items, "latin1"));
  return { gap: Math.round(JSON.parse(cli(other, "whatif", "SMIT", "--format", "json")).whatif.gap),
           rows: cli(other, "whatif", "SMIT").split("\n").filter((l) => /^\S.*\s-?\d+\s+-?\d+\s+[-+]?\d+$/.test(l))
             .map(figuresOf) };
}

const AGE = "3a. Client Age at Retirement", RETURN = "7a. Annual Investment Return";
const field = (page, label) => page.getByLabel(label, { exact: true });
const shown = async (page) => ({
  gap: figuresOf(await page.locator("#whatif-gap").innerText()),
  rows: (await page.locator("#comparison tbody tr").evaluateAll(
    (trs) => trs.map((tr) => tr.innerText.replace(/\s+/g, " ").trim()))).map(figuresOf),
});
async function whatifPage() {
  const page = await open(context, srv, "/c/SMIT/whatif");
  await page.locator("#whatif-gap").waitFor();
  await taken(page, "/whatif/compute", 1);
  return page;
}

// The what-if: the age's answer comes after the answer to the age and the
// return together.
{
  const page = await whatifPage();
  const both = whatifOf("64", ".08"), ageAlone = whatifOf("64", ".09");
  check(both.gap !== ageAlone.gap, "the age alone and the age with the return have other GAPs");
  const computed = await takenSoFar(page, "/whatif/compute");
  const compute = await holdFirst(page, "**/whatif/compute");
  await field(page, AGE).fill("64");
  await compute.held();
  await field(page, RETURN).fill(".08");
  await taken(page, "/whatif/compute", computed + 1);
  compute.release();
  await taken(page, "/whatif/compute", computed + 2);
  const now = await shown(page);
  equal(now.gap, [both.gap], "the GAP is the age's and the return's, not the age's alone");
  equal(now.rows, both.rows, "the comparison is the age's and the return's");
  await page.close();
}

// Solve, then a return typed before the solver answers: the typed return
// stays, and the GAP is of it.
{
  const page = await whatifPage();
  const solved = JSON.parse(cli(folder, "solve", "SMIT", "--for", "return", "--format", "json")).value;
  const typed = whatifOf("67", ".075");
  check(solved !== 0.075, "the solver's return is not the one typed");
  const solve = await holdFirst(page, "**/solve?for=return&*");
  const computed = await takenSoFar(page, "/whatif/compute");
  await page.getByRole("button", { name: `Solve ${RETURN}` }).click();
  await solve.held();
  await field(page, RETURN).fill(".075");
  await taken(page, "/whatif/compute", computed + 1);
  solve.release();
  await taken(page, "/solve", 1);
  equal(await field(page, RETURN).inputValue(), ".075", "the return typed after the solve was asked");
  equal((await shown(page)).gap, [typed.gap], "the GAP of the return typed");
  await page.close();
}

// Solve the age, then a grid cell before the solver answers: the cell's
// age and return stay.
{
  const page = await whatifPage();
  const grid = JSON.parse(cli(folder, "grid", "SMIT", "--format", "json"));
  const [r, c] = [1, 3];
  const age = grid.rows.values[r], ret = grid.cols.values[c];
  const solved = JSON.parse(cli(folder, "solve", "SMIT", "--for", "retirement-age", "--format", "json")).value;
  check(solved !== age, "the solver's age is not the cell's");
  const solve = await holdFirst(page, "**/solve?for=retirement-age&*");
  await page.getByRole("button", { name: `Solve ${AGE}` }).click();
  await solve.held();
  const computed = await takenSoFar(page, "/whatif/compute");
  await page.getByRole("button", { name: new RegExp(`^retirement-age ${age}, return ${(ret * 100).toFixed(2)}%:`) }).click();
  await taken(page, "/whatif/compute", computed + 1);
  solve.release();
  await taken(page, "/solve", 1);
  equal(await field(page, AGE).inputValue(), String(age), "the cell's age");
  equal(Number(await field(page, RETURN).inputValue()), ret, "the cell's return");
  equal((await shown(page)).gap, [Math.round(grid.gap[r][c])], "the GAP is the cell's");
  await page.close();
}

// The what-if view left for the report while it loads: the report stays.
{
  const page = await open(context, srv, "/c/SMIT/report");
  const heading = page.locator("#view h2");
  await heading.getByText("Report").waitFor();
  const fields = await holdFirst(page, "**/whatif/fields");
  const grids = await takenSoFar(page, "/grid");
  await page.getByRole("link", { name: "What-if", exact: true }).click();
  await fields.held();
  await page.getByRole("link", { name: "Report", exact: true }).click();
  await page.locator("#report-gap").waitFor();
  fields.release();
  await taken(page, "/grid", grids + 1);
  equal(await heading.allInnerTexts(), ["Report"], "the view asked last is the one shown");
  equal(await page.locator('[aria-current="page"]').innerText(), "Report", "the tab of the view shown");
  equal(new URL(page.url()).hash, "#/c/SMIT/report", "the address of the view shown");
  await page.close();
}

await b.close();
srv.stop();
finish([folder, ...others]);
