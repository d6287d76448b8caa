// The worksheets and the year by year read as the command line writes them:
// each worksheet value as `explain`'s text gives it beside its label, and the
// year by year ending at the last counted year with its horizon said and the
// need and taxes in each retired row, as `years` gives them.
import { browser, check, cli, equal, finish, open, scratch, server, writeHousehold } from "./support.mjs";

const folder = scratch();
writeHousehold(folder);
const srv = await server(folder);
const b = await browser();
const context = await b.newContext({ viewport: { width: 1280, height: 800 } });

// The text form: a label, blanks, the value at the end of the line.
const told = new Map();
for (const line of cli(folder, "explain", "SMIT").split("\n")) {
  const m = line.match(/^  (\S.*?)\s{2,}(\S+)$/) || line.match(/^  (\S.*?) (\S+)$/);
  if (m && !told.has(m[1])) told.set(m[1], m[2]);
}
const page = await open(context, srv, "/c/SMIT/worksheets");
await page.locator("table.worksheet").first().waitFor();
const shown = await page.locator("table.worksheet tr").evaluateAll((rows) =>
  rows.map((r) => [r.querySelector("th").textContent, r.querySelector("td.num").textContent]));
let compared = 0;
for (const [label, value] of shown) {
  if (!told.has(label)) continue;
  equal(value, told.get(label), `worksheet ${label}`);
  compared += 1;
}
check(compared > 60, `the worksheet lines compared: ${compared}`);
for (const [label, want] of [["Marginal rate", "0.310942"], ["Client's age factor", "0.148"],
                             ["Spouse's age factor", "-0.25"]])
  equal(shown.find(([l]) => l === label)?.[1], want, `${label} with its decimals`);

const years = JSON.parse(cli(folder, "years", "SMIT", "--format", "json"));
await page.goto(`${srv.origin}/#/c/SMIT/years`);
await page.locator("p.horizon").waitFor();
equal(await page.locator("p.horizon").innerText(), years.horizon, "years: the horizon said");
const rows = await page.locator("table.list tbody tr").evaluateAll((trs) =>
  trs.map((tr) => [...tr.children].map((c) => c.textContent)));
equal(rows.length, years.rows.length, "years: a row a counted year");
equal(rows.at(-1)[1], "81", "years: the last row is the client's fifteenth payout");
const heads = await page.locator("table.list thead th").allInnerTexts();
const at = (name) => heads.indexOf(name);
check(at("Estimated taxes") > 0 && at("Annual funds") > 0 && at("Retirement needs") > 0, `years: the columns ${heads}`);
const both = rows[years.all_retired_year];
equal([both[at("Estimated taxes")], both[at("Annual funds")], both[at("Retirement needs")]],
      ["16095", "78690", "63317"], "years: the year both are retired is the report's");
equal(rows[0][at("Retirement needs")], "", "years: no need before retirement");

await b.close();
srv.stop();
finish([folder]);
