// The married household typed into the three forms through the pages alone,
// by their labels: the files saved are a typed session's, byte for byte, and
// the report page shows the command line's figures.
import { browser, check, cli, equal, figuresOf, finish, HOUSEHOLD, open, readFile, scratch, server } from "./support.mjs";

// [label, which of the fields with that label, text]
const INCOME = [
  ["Salary/Wages", 0, "52000"], ["Self Employment Income", 0, "15000"], ["Age", 0, "55"],
  ["Spouse's Salary/Wages", 0, "18000"], ["Spouse's Age", 0, "52"], ["Spouse Blind (y/n)?", 0, "y"],
  ["Other Income (Taxable)", 0, "35000"], ["Other Income (Non-Taxable)", 0, "1200"],
  ["Number of Tax Exemptions", 0, "2"], ["Adjustments to Income (-)", 0, "-2000"],
  ["Itemized Deductions", 0, "8000"], ["Credits & Other (Excluding FICA)", 0, "-300"],
  ["State and Local Taxes % of Fed (.xx)", 0, ".06"], ["Annual Savings and Investments", 0, "4000"],
];
// The fund form's rows: [label, which row of that label, client's text, spouse's text].
const FUNDS = [
  ["1. Annual Pension Benefit", 0, "15000", "4000"], ["OR ... Lump Sum Pension Benefit", 0, "0", "40000"],
  ["2. Profit Sharing Contributory - Balance", 0, "30000", "10000"], ["- Annual Contrib.", 0, "2000", "0"],
  ["3. 401(k)/Deferred Compensation - Balance", 0, "60000", "20000"], ["- Annual Contrib.", 1, "5000", "3000"],
  ["4. IRA, Keogh, TSA & Tax Defer - Balance", 0, "25000", "8000"], ["- Annual Contrib.", 2, "2000", "0"],
  ["5. Thrift & Earnings Tax Defer - Balance", 0, "20000", "5000"], ["- Annual Contrib.", 3, "1500", "500"],
  ["6. Non-Tax-Deferred Investment - Balance", 0, "15000", "10000"], ["- Annual Contrib.", 4, "1000", "0"],
  ["7. Insurance/Other Accumulations at Retirement", 0, "50000", "0"],
  ["8. Other Income After Retirement - Per Year", 0, "6000", "0"], ["- No.of Years", 0, "10", "0"],
  ["AGE AT RETIREMENT", 0, "67", "60"],
];
const ASSUMPTIONS = [
  ["Retirement Spending Percentage", 0, ".75"], ["Social Security Confidence Percentage", 0, "1.0"],
  ["Funds Last Until Client Age:", 0, "88"], ["Annual Investment Return", 0, ".09"],
  ["Annual Inflation Rate", 0, ".04"], ["Post-Retirement Investment Return", 0, ".07"],
  ["Client Pension Cost of Living Adjustment (y/n)?", 0, "y"], ["Spouse Pension Cost of Living Adjustment (y/n)?", 0, "n"],
];

async function typeInto(page, label, nth, text) {
  const field = page.getByLabel(label, { exact: true }).nth(nth);
  await field.fill("");
  await field.pressSequentially(text);
}

async function saveForm(page, tab) {
  await page.getByRole("button", { name: "Save", exact: true }).click();
  await page.getByText("Saved.").waitFor();
  check(true, tab);
}

const folder = scratch();
const srv = await server(folder);
const b = await browser();
const page = await open(await b.newContext(), srv);

await page.getByLabel("CLIENT FILE CODE").fill("smit");
await page.getByRole("button", { name: "New client" }).click();
await page.getByRole("heading", { name: "ENTER INCOME & TAX DATA" }).waitFor();
for (const [label, nth, text] of INCOME) await typeInto(page, label, nth, text);
await saveForm(page, "income");

await page.getByRole("link", { name: "Retirement funds" }).click();
await page.getByRole("heading", { name: "ENTER RETIREMENT FUND DATA" }).waitFor();
for (const [label, row, client, spouse] of FUNDS) {
  await typeInto(page, label, 2 * row, client);
  await typeInto(page, label, 2 * row + 1, spouse);
}
await typeInto(page, "Estate Provision", 0, "50000");
await saveForm(page, "funds");

await page.getByRole("link", { name: "Assumptions" }).click();
await page.getByRole("heading", { name: "ASSUMPTIONS" }).waitFor();
for (const [label, nth, text] of ASSUMPTIONS) await typeInto(page, label, nth, text);
await saveForm(page, "assumptions");

for (const suffix of ["10", "11", "13"]) {
  equal(readFile(folder, `SMIT${suffix}`), HOUSEHOLD[suffix], `SMIT${suffix} as a typed session saves it`);
}

// Every row of the report page against the command line's report, line by line.
await page.getByRole("link", { name: "Report" }).click();
await page.locator("table.report").waitFor();
const rows = await page.locator("table.report tr").evaluateAll(
  (trs) => trs.map((tr) => tr.innerText.replace(/\s+/g, " ").trim()));
const lines = cli(folder, "report", "SMIT").split("\n").map((l) => l.trim()).filter(Boolean);
// The funds table's lines, then the tax-deferral line with the GAP and the
// two lines of rates.
const tail = lines.findIndex((l) => l.startsWith("Fully tax deferred"));
let compared = 0;
for (const line of lines.slice(0, tail)) {
  const label = line.split(/\s{2,}/)[0];
  const row = rows.find((r) => r.startsWith(label));
  if (!row) { check(false, `no row for "${label}"`); continue; }
  equal(figuresOf(row), figuresOf(line), `the row "${label}"`);
  compared += 1;
}
equal(compared, rows.length, "every row of the page is a line of the report");
const deferral = await page.getByText(/^Fully tax deferred would save/).innerText();
const gap = await page.locator("#report-gap").innerText();
equal(figuresOf(`${deferral} ${gap}`), figuresOf(lines[tail]), "the tax deferral and the GAP");
check(/surplus|shortfall/.test(gap), `the GAP has its word: ${gap}`);
const rates = await page.locator("p.rates").allInnerTexts();
// The report's line reads "Real Rate -0.0481": its dash ends the label. The
// page gives each rate as per cent with its sign, 4.81%, and the amount.
const percentOf = (l) => { const [real, tax, amount] = figuresOf(l); return [+(-real * 100).toFixed(2), +(-tax * 100).toFixed(2), amount]; };
equal(rates.map((r) => figuresOf(r.replace(/,/g, ""))), lines.slice(tail + 1).map(percentOf), "the rates in per cent");
check(rates.every((r) => /real rate \d+\.\d\d%, tax rate \d+\.\d\d%/.test(r)), `the rates read as per cent: ${rates}`);
await b.close();
srv.stop();
finish([folder]);
