// Two advisers on one client: the second save is told and keeps what was
// typed; a full-screen program holding the client refuses a save in its
// own words.
import { browser, check, equal, finish, holdClient, open, readFile, scratch, server, writeHousehold } from "./support.mjs";

const folder = scratch();
writeHousehold(folder);
const srv = await server(folder);
const b = await browser();
const [first, second] = [await open(await b.newContext(), srv, "/c/SMIT/income"),
                         await open(await b.newContext(), srv, "/c/SMIT/income")];
const salary = (page) => page.getByLabel("Salary/Wages", { exact: true });
const save = (page) => page.getByRole("button", { name: "Save", exact: true }).click();
const savedSalary = () => readFile(folder, "SMIT10").toString("latin1").split("\n")[1].split("|")[4].trim();

await salary(first).fill("53000");
await save(first);
await first.getByText("Saved.").waitFor();

await salary(second).fill("54000");
await save(second);
const told = second.getByRole("alert").filter({ hasText: "changed since this form was opened" });
await told.waitFor({ timeout: 5000 }).catch(() => {});
check(await told.isVisible(), "the second save is told the files changed");
equal(await salary(second).inputValue(), "54000", "the typed wages are still in the form");
equal(savedSalary(), "53000", "the first save's wages are the file's");

await second.getByRole("button", { name: "Save over them" }).click();
await second.getByText("Saved.").waitFor();
equal(savedSalary(), "54000", "saved over them on request");

// The full-screen program has the client: the save is refused in its words.
const release = await holdClient(folder, "SMIT");
await salary(second).fill("55000");
await save(second);
const refused = second.getByRole("alert").filter({ hasText: "in use" });
await refused.waitFor({ timeout: 5000 }).catch(() => {});
equal(await refused.innerText().catch(() => ""), "SMIT is in use by another program", "the program's words");
equal(savedSalary(), "54000", "nothing written while the program holds the client");
equal(await salary(second).inputValue(), "55000", "the typed wages kept");
await release();

// Told again, the adviser may take the other save's figures instead.
await first.reload();
await salary(first).fill("56000");
await save(first);
await first.getByText("Saved.").waitFor();
await save(second);
await told.waitFor({ timeout: 5000 }).catch(() => {});
await second.getByRole("button", { name: "Load the new figures" }).click();
equal(await salary(second).inputValue(), "56000", "the new figures loaded");
equal(savedSalary(), "56000", "the other save kept");

// The what-if form is told the same way, and can take the other's items.
// The forms' pages are done: their connections would count against the
// server's bound on one address.
for (const page of [first, second]) await page.context().close();
const [w1, w2] = [await open(await b.newContext(), srv, "/c/SMIT/whatif"),
                  await open(await b.newContext(), srv, "/c/SMIT/whatif")];
const age = (page) => page.getByLabel("3a. Client Age at Retirement", { exact: true });
const saveWhatif = (page) => page.getByRole("button", { name: "Save what-if" }).click();
const savedAge = () => readFile(folder, "SMIT12").toString("latin1").split("\n")[1].split("|")[8].trim();
await age(w1).fill("63");
await saveWhatif(w1);
await w1.getByText("What-if saved.").waitFor();
await age(w2).fill("65");
await saveWhatif(w2);
const toldWhatif = w2.getByRole("alert").filter({ hasText: "changed since this page was opened" });
await toldWhatif.waitFor({ timeout: 5000 }).catch(() => {});
check(await toldWhatif.isVisible(), "the second what-if save is told");
equal(await age(w2).inputValue(), "65", "the typed age is still in the what-if form");
equal(savedAge(), "63", "the first what-if save is the file's");
await w2.getByRole("button", { name: "Load the new figures" }).click();
await w2.waitForFunction(() => {
  const l = [...document.querySelectorAll("label")].find((x) => x.textContent === "3a. Client Age at Retirement");
  return l && document.getElementById(l.htmlFor).value === "63";
}, null, { timeout: 5000 }).catch(() => {});
equal(await age(w2).inputValue(), "63", "the other what-if's items loaded");

await b.close();
srv.stop();
finish([folder]);
