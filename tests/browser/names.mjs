// The household's names typed on the page are the profile the command line
// reads, on the client's heading and in the clients' list; a name saved by
// another adviser meanwhile is told, and what was typed is kept.
import { browser, check, cli, equal, finish, open, scratch, server, writeHousehold } from "./support.mjs";

const folder = scratch();
writeHousehold(folder);
const srv = await server(folder);
const b = await browser();
const page = await open(await b.newContext(), srv, "/c/SMIT/names");
await page.getByLabel("Client's name").fill("John Smith");
await page.getByLabel("Spouse's name").fill("<img src=x onerror=alert(1)>");
await page.getByRole("button", { name: "Save" }).click();
await page.getByText("Saved.").waitFor({ timeout: 5000 }).catch(() => {});
const profile = JSON.parse(cli(folder, "profile", "SMIT", "--format", "json"));
equal([profile.client_name, profile.spouse_name], ["John Smith", "<img src=x onerror=alert(1)>"],
      "the profile the command line reads");
equal(await page.locator("h1").innerText(), "SMIT — John Smith and <img src=x onerror=alert(1)>",
      "the heading names the household as typed");

// Another adviser saves first: this save is told, and keeps its text.
const other = await open(await b.newContext(), srv, "/c/SMIT/names");
await other.getByLabel("Client's name").fill("J. Smith");
await other.getByRole("button", { name: "Save" }).click();
await other.getByText("Saved.").waitFor({ timeout: 5000 }).catch(() => {});
await page.getByLabel("Client's name").fill("John Q. Smith");
await page.getByRole("button", { name: "Save" }).click();
await page.getByRole("button", { name: "Save over them" }).waitFor({ timeout: 5000 }).catch(() => {});
check(await page.getByText("What you typed is still in the form.").isVisible(), "the second save is told");
equal(await page.getByLabel("Client's name").inputValue(), "John Q. Smith", "what was typed is kept");
equal(JSON.parse(cli(folder, "profile", "SMIT", "--format", "json")).client_name, "J. Smith",
      "nothing written over the other adviser's save");
await page.getByRole("button", { name: "Save over them" }).click();
await page.getByText("Saved.").waitFor({ timeout: 5000 }).catch(() => {});
equal(JSON.parse(cli(folder, "profile", "SMIT", "--format", "json")).client_name, "John Q. Smith",
      "saved over them when asked");
await b.close();
srv.stop();
finish([folder]);
