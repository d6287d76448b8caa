// Every client of the folder, sortable and filtered, and a new client.
import { call, load } from "./api.js";
import { el, figure, gapText, showError } from "./dom.js";

// A client made and never planned has only the defaults' figures: none are shown, or sorted by.
const planned = (r) => r.planned !== false;
const COLUMNS = [
  ["Code", (r) => r.code], ["Client", (r) => r.client_name || ""], ["Spouse", (r) => r.spouse_name || ""],
  ["Spendable income", (r) => planned(r) ? r.needs?.spendable_income : undefined, true],
  ["Needs", (r) => planned(r) ? r.needs?.retirement_needs : undefined, true],
  ["Annual funds", (r) => planned(r) ? r.funds?.annual_funds : undefined, true],
  ["GAP", (r) => planned(r) ? r.gap : undefined, true],
];

export const clientHref = (code, view = "report") => `#/c/${encodeURIComponent(code)}/${view}`;

export async function clientsView() {
  const r = await load("/api/clients");
  const rows = r ? r.doc.clients : [];
  let sortBy = 0, descending = false;
  const tbody = el("tbody");
  const filter = el("input", { id: "filter", type: "search", size: 20 });
  const heads = COLUMNS.map(([name, , numeric], k) => el("th", { scope: "col", class: numeric ? "num" : null },
    el("button", { type: "button", onclick: () => { descending = sortBy === k ? !descending : false; sortBy = k; draw(); } }, name)));

  const draw = () => {
    const key = COLUMNS[sortBy][1];
    const words = filter.value.trim().toLowerCase();
    const shown = rows.filter((row) => !words || [row.code, row.client_name, row.spouse_name]
      .some((t) => (t || "").toLowerCase().includes(words)));
    shown.sort((a, b) => {
      const x = key(a), y = key(b);
      const c = typeof x === "number" && typeof y === "number" ? x - y : String(x ?? "").localeCompare(String(y ?? ""));
      return descending ? -c : c;
    });
    heads.forEach((h, k) => h.setAttribute("aria-sort", k === sortBy ? (descending ? "descending" : "ascending") : "none"));
    tbody.replaceChildren(...shown.map((row) => el("tr", {},
      el("td", {}, el("a", { href: clientHref(row.code) }, row.code)),
      row.error ? el("td", { colspan: 6 }, row.error) : !planned(row) ? [
        el("td", {}, row.client_name || ""), el("td", {}, row.spouse_name || ""),
        el("td", { colspan: 4, class: "unplanned" }, "not yet planned")] : [
        el("td", {}, row.client_name || ""), el("td", {}, row.spouse_name || ""),
        el("td", { class: "num" }, figure(row.needs.spendable_income)),
        el("td", { class: "num" }, figure(row.needs.retirement_needs)),
        el("td", { class: "num" }, figure(row.funds.annual_funds)),
        el("td", { class: "num" }, gapText(row.gap))])));
  };
  filter.addEventListener("input", draw);
  draw();

  const code = el("input", { id: "new-code", maxlength: 4, size: 5, autocomplete: "off" });
  const create = async (e) => {
    e.preventDefault();
    showError("");
    const r = await call("POST", "/api/clients", { body: { code: code.value } });
    if (r.status === 201) { showError(""); location.hash = clientHref(r.doc.code, "income"); }
    else showError(r.error);
  };
  return el("section", {}, el("h1", {}, "Clients"),
    el("div", { class: "toolbar" },
      el("div", {}, el("label", { for: "filter" }, "Filter"), " ", filter),
      el("form", { onsubmit: create }, el("label", { for: "new-code" }, "CLIENT FILE CODE"), " ", code, " ",
         el("button", { type: "submit" }, "New client"))),
    el("table", { class: "list" }, el("caption", { class: "sr" }, "Clients of the folder"),
       el("thead", {}, el("tr", {}, heads)), tbody));
}
