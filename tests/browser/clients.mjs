// The clients page: sorted by any column, filtered by code or name, and a
// new client's code checked as the title screen checks it.
import { spawnSync } from "node:child_process";
import { writeFileSync } from "node:fs";
import path from "node:path";
import { binary, browser, check, cli, equal, figuresOf, finish, HOUSEHOLD, open, scratch, server, writeHousehold } from "./support.mjs";

const folder = scratch();
writeHousehold(folder);
writeHousehold(folder, "JONE", ["10", "11"]);
// Spending more in retirement than the household has: a shortfall.
writeFileSync(path.join(folder, "JONE13"),
              Buffer.from(HOUSEHOLD["13"].toString("latin1").replace("SMIT", "JONE").replace(".75    |", "1.1    |"), "latin1"));
cli(folder, "profile", "JONE", "--client-name", "Ann Jones");
const gapOf = (code) => JSON.parse(cli(folder, "report", code, "--format", "json")).gap;
const srv = await server(folder);
const b = await browser();
const page = await open(await b.newContext(), srv);
await page.locator("table.list tbody tr").first().waitFor();
const codes = () => page.locator("table.list tbody tr td:first-child").allInnerTexts();

// [the column's button, the codes ascending by it]
const byGap = ["JONE", "SMIT"].sort((x, y) => gapOf(x) - gapOf(y));
for (const [column, ascending] of [["Code", ["JONE", "SMIT"]], ["GAP", byGap], ["Client", ["SMIT", "JONE"]]]) {
  const button = page.getByRole("button", { name: column, exact: true });
  const sort = page.getByRole("columnheader", { name: column, exact: true });
  await button.click();
  if ((await sort.getAttribute("aria-sort")) !== "ascending") await button.click();
  equal(await codes(), ascending, `sorted by ${column}`);
  await button.click();
  equal(await sort.getAttribute("aria-sort"), "descending", `${column} says it is descending`);
  equal(await codes(), [...ascending].reverse(), `sorted by ${column}, descending`);
}
const gapCell = page.getByRole("row").filter({ hasText: "JONE" }).getByRole("cell").last();
check((await gapCell.innerText()).endsWith(gapOf("JONE") < 0 ? "shortfall" : "surplus"), "the GAP with its word");

for (const [words, shown] of [["smi", ["SMIT"]], ["ann", ["JONE"]], ["", ["JONE", "SMIT"]], ["zz", []]]) {
  await page.getByLabel("Filter").fill(words);
  equal((await codes()).sort(), shown, `filtered by "${words}"`);
}

// A code the title screen refuses is refused in the command line's words.
for (const code of ["a/b", "", "smit"]) {
  await page.getByLabel("CLIENT FILE CODE").fill(code);
  await page.getByRole("button", { name: "New client" }).click();
  const alert = page.locator("#error");
  await page.waitForFunction(() => !document.getElementById("error").hidden, null, { timeout: 5000 }).catch(() => {});
  const r = spawnSync(binary, ["-C", folder, "report", code], { encoding: "utf8" });
  const words = code === "smit" ? "SMIT has files already" : r.stderr.split("\n")[0].replace(/^quillmere: CODE: /, "");
  equal(await alert.innerText(), words, `"${code}" refused`);
}

// A new client is listed as not yet planned, with no figure, until a form
// saves something of its own.
const rowOf = (code) => page.getByRole("row").filter({ has: page.getByRole("link", { name: code, exact: true }) });
const shownRow = async (code) => (await rowOf(code).innerText()).replace(/\s+/g, " ").trim();
await page.getByLabel("CLIENT FILE CODE").fill("newc");
await page.getByRole("button", { name: "New client" }).click();
await page.getByRole("heading", { name: "ENTER INCOME & TAX DATA" }).waitFor();
for (const [typed, planned] of [["", false], ["61000", true]]) {
  if (typed) {
    await page.goto(`${srv.origin}/#/c/NEWC/income`);
    await page.getByLabel("Salary/Wages", { exact: true }).fill(typed);
    await page.getByRole("button", { name: "Save", exact: true }).click();
    await page.getByText("Saved.").waitFor();
  }
  await page.getByRole("link", { name: "Quillmere Planner" }).click();
  await rowOf("NEWC").waitFor();
  const row = await shownRow("NEWC");
  const gap = Math.round(gapOf("NEWC"));
  equal(row, planned ? `NEWC ${figuresOf(row).slice(0, 3).join(" ")} ${gap} ${gap < 0 ? "shortfall" : "surplus"}` : "NEWC not yet planned",
        `the new client ${planned ? "once planned" : "before it is planned"}`);
  check(/surplus|shortfall/.test(await shownRow("SMIT")), "a planned client keeps its GAP");
}

// A server's refusal is one line on the page, never a blank page.
await page.goto(`${srv.origin}/#/c/NOPE/report`);
await page.locator("#error").waitFor({ state: "visible" });
equal(await page.locator("#error").innerText(), "there is no client NOPE", "a missing client");
check(await page.getByRole("link", { name: "Back to the clients" }).isVisible(), "a way back");

await b.close();
srv.stop();
finish([folder]);
