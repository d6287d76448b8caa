// Without the token a browser learns only where to go; with it, the first
// page is small and all its own, a profile's name shows as typed, and a
// field that is not wholly a number says what the program will read.
import { spawnSync } from "node:child_process";
import { browser, check, cli, equal, finish, open, scratch, server, writeHousehold } from "./support.mjs";

const folder = scratch();
writeHousehold(folder);
const NAME = "<img src=x onerror=alert(1)>";
cli(folder, "profile", "SMIT", "--client-name", NAME, "--spouse-name", "Mary & \"Jo\"");
const srv = await server(folder);
const b = await browser();

for (const at of ["/", "/index.html", "/#/c/SMIT/report", "/?token=wrong"]) {
  const page = await (await b.newContext()).newPage();
  const res = await page.goto(srv.origin + at);
  equal(res.status(), 401, `${at} without the token`);
  const text = (await page.locator("body").innerText()).replace(/\s+/g, " ").trim();
  check(/open the address the server printed/.test(text), `${at} says where to go: ${text}`);
  equal(await page.locator("script, a, table, input").count(), 0, `${at} shows nothing else`);
}

// The first page over the wire, every request to the server itself.
{
  const context = await b.newContext();
  const page = await context.newPage();
  let bytes = 0;
  const foreign = [];
  page.on("request", (r) => { if (!r.url().startsWith(srv.origin) && !r.url().startsWith("data:")) foreign.push(r.url()); });
  page.on("response", async (r) => { bytes += (await r.body().catch(() => Buffer.alloc(0))).length; });
  await page.goto(srv.url);
  await page.locator("table.list tbody tr").first().waitFor();
  await page.waitForLoadState("networkidle");
  check(bytes > 0 && bytes <= 150 * 1024, `the first page weighs ${bytes} bytes`);
  equal(foreign, [], "no request leaves the server");

  // The profile's names as text, never as markup.
  let dialogs = 0;
  page.on("dialog", (d) => { dialogs += 1; d.dismiss(); });
  const row = page.getByRole("row").filter({ hasText: "SMIT" });
  equal(await row.getByRole("cell").nth(1).innerText(), NAME, "the client's name as typed");
  equal(await row.getByRole("cell").nth(2).innerText(), "Mary & \"Jo\"", "the spouse's name as typed");
  equal(await page.locator("main img").count(), 0, "no element made of the name");
  await page.getByRole("link", { name: "SMIT" }).click();
  await page.getByRole("heading", { level: 1 }).filter({ hasText: "SMIT" }).waitFor();
  check((await page.getByRole("heading", { level: 1 }).innerText()).includes(NAME), "the heading names the client as typed");
  equal(dialogs, 0, "no script ran from the name");
}

// The two PDFs the PDF view offers: the client's copy without the worksheets.
{
  const page = await open(await b.newContext(), srv, "/c/SMIT/pdf");
  for (const [name, appendix] of [["The client report with the adviser's appendix", true],
                                  ["The client's copy, without the appendix", false]]) {
    const href = await page.getByRole("link", { name }).getAttribute("href");
    const res = await page.request.get(srv.origin + href);
    equal(res.headers()["content-type"], "application/pdf", `${name}: a PDF`);
    const text = spawnSync("pdftotext", ["-", "-"], { input: await res.body() }).stdout.toString();
    check(text.includes("GAP"), `${name}: the report`);
    equal(text.includes("Federal income tax, current year"), appendix, `${name}: the worksheets`);
  }
}

// What an amount's text counts as, beside it, and the text left as typed.
{
  const page = await open(await b.newContext(), srv, "/c/SMIT/income");
  const wages = page.getByLabel("Salary/Wages", { exact: true });
  const CASES = [["85,000", ""], ["$5,000", ""], ["yabc", "counts as 0"], ["5000x", "counts as 5000"],
                 [" 12", ""], ["1.5e3", ""], ["-$1,200", ""], ["1,2x", "counts as 12"], ["7.5.1", "counts as 7.5"]];
  for (const [text, hint] of CASES) {
    await wages.fill(text);
    equal(await page.locator(`#${await wages.getAttribute("aria-describedby")}`).innerText(), hint, `the hint of "${text}"`);
    equal(await wages.inputValue(), text, `"${text}" left as typed`);
  }
  equal(await wages.getAttribute("maxlength"), "7", "an amount takes seven characters");
  equal(await page.getByLabel("Age", { exact: true }).getAttribute("maxlength"), "2", "an age two");
  equal(await page.getByLabel("Blind (y/n)?", { exact: true }).getAttribute("maxlength"), "3", "an answer three");
}

await b.close();
srv.stop();
finish([folder]);
