// By keyboard alone: from the clients to a form and its save, and a grid
// cell of the what-if, every stop showing where the focus is.
import { browser, check, equal, finish, open, readFile, scratch, server, writeHousehold } from "./support.mjs";

const folder = scratch();
writeHousehold(folder);
const srv = await server(folder);
const b = await browser();
const page = await open(await b.newContext(), srv);
await page.locator("table.list tbody tr").first().waitFor();

// Tabs until the focus is on the element that matches; each stop on the
// way must show its focus.
async function tabTo(what, test) {
  for (let i = 0; i < 80; i++) {
    await page.keyboard.press("Tab");
    const at = await page.evaluate(() => {
      const e = document.activeElement;
      const s = getComputedStyle(e);
      return { tag: e.tagName, text: (e.innerText || "").trim(), label: e.labels?.[0]?.textContent ?? e.getAttribute("aria-label") ?? "",
               shown: s.outlineStyle !== "none" && parseFloat(s.outlineWidth) > 0 };
    });
    check(at.shown, `the focus on ${at.tag} "${at.text || at.label}" is visible`);
    if (test(at)) return true;
  }
  check(false, `no way by Tab to ${what}`);
  return false;
}

await tabTo("the client SMIT", (a) => a.tag === "A" && a.text === "SMIT");
await page.keyboard.press("Enter");
await page.getByRole("heading", { name: "Report" }).waitFor();
await tabTo("the income form", (a) => a.tag === "A" && a.text === "Income and tax");
await page.keyboard.press("Enter");
await page.getByRole("heading", { name: "ENTER INCOME & TAX DATA" }).waitFor();
await tabTo("the wages", (a) => a.tag === "INPUT" && a.label === "Salary/Wages");
await page.keyboard.press("Control+A");
await page.keyboard.type("61000");
await page.keyboard.press("Enter");
await page.getByText("Saved.").waitFor({ timeout: 5000 }).catch(() => {});
equal(readFile(folder, "SMIT10").toString("latin1").split("\n")[1].split("|")[4], "61000  ", "the wages saved by Enter");

await page.goto(`${srv.origin}/#/c/SMIT/whatif`);
await page.locator("#whatif-gap").waitFor();
await tabTo("a cell of the grid", (a) => a.tag === "BUTTON" && a.label.startsWith("retirement-age 65, return 8.00%:"));
await page.keyboard.press("Enter");
equal(await page.getByLabel("3a. Client Age at Retirement", { exact: true }).inputValue(), "65", "the cell's age by Enter");
equal(await page.getByLabel("7a. Annual Investment Return", { exact: true }).inputValue(), "0.08", "the cell's return by Enter");

await b.close();
srv.stop();
finish([folder]);
