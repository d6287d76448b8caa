// One client: the names and the GAP at the top, and its views.
import { clientPath, load } from "./api.js";
import { el, figure, gapText } from "./dom.js";
import { assumptionsView, fundsView, incomeView } from "./forms.js";
import { chart, reportView } from "./report.js";
import { whatifView } from "./whatif.js";
import { clientHref } from "./clients.js";

const VIEWS = [
  ["income", "Income and tax", incomeView], ["funds", "Retirement funds", fundsView],
  ["assumptions", "Assumptions", assumptionsView], ["report", "Report", reportView],
  ["whatif", "What-if", whatifView], ["years", "Year by year", yearsView],
  ["worksheets", "Worksheets", worksheetsView], ["pdf", "PDF", pdfView],
];

export async function clientView(code, which) {
  const r = await load(clientPath(code));
  if (!r) return el("p", {}, el("a", { href: "#/" }, "Back to the clients"));
  const profile = await load(clientPath(code, "/profile"));
  const names = profile ? [profile.doc.client_name, profile.doc.spouse_name].filter(Boolean).join(" and ") : "";
  const gap = el("span");
  const ctx = {
    code, doc: r.doc, etag: r.etag,
    update(doc, etag) { ctx.doc = doc; ctx.etag = etag; gap.replaceChildren("GAP ", gapText(doc.gap)); },
  };
  ctx.update(r.doc, r.etag);
  const view = VIEWS.find((v) => v[0] === which) || VIEWS[3];
  const tabs = el("nav", { "aria-label": "Views of the client" }, el("ul", { class: "tabs" },
    VIEWS.map(([id, name]) => el("li", {}, el("a", { href: clientHref(code, id),
                                                     "aria-current": id === view[0] ? "page" : null }, name)))));
  return el("section", {},
    el("h1", {}, `${code}${names ? " — " + names : ""}`),
    el("p", { id: "client-gap" }, gap), tabs, await view[2](ctx));
}

async function yearsView(ctx) {
  const r = await load(clientPath(ctx.code, "/years"));
  if (!r) return el("p", {}, "");
  const charts = await load(clientPath(ctx.code, "/charts"));
  const y = r.doc, inc = Object.entries(y.labels.income);
  return el("section", {}, el("h2", {}, "Year by year"),
    el("p", {}, `Each fund is paid out as a level income over ${y.payout_years} years from its owner's retirement.`),
    charts ? el("div", { class: "charts" }, chart(charts.doc.years, "Fund balances by the client's age",
      "Each kind of fund's balance at the start of each year, in today's dollars.")) : "",
    el("div", { class: "scroll", tabindex: 0, role: "region", "aria-label": "Year by year" }, el("table", { class: "list" },
      el("thead", {}, el("tr", {}, ["Year", "Age", "Spouse's age", ...inc.map(([, l]) => l), "Total income"]
        .map((h) => el("th", { scope: "col" }, h)))),
      el("tbody", {}, y.rows.map((row) => el("tr", {},
        el("th", { scope: "row" }, String(row.year)), el("td", {}, String(row.age)),
        el("td", {}, row.spouse_age === null ? "" : String(row.spouse_age)),
        inc.map(([k]) => el("td", { class: "num" }, figure(row.income[k]))),
        el("td", { class: "num" }, figure(row.total_income))))))));
}

async function worksheetsView(ctx) {
  const r = await load(clientPath(ctx.code, "/explain"));
  if (!r) return el("p", {}, "");
  return el("section", {}, el("h2", {}, "Worksheets"), r.doc.sections.map((s) => el("section", {},
    el("h3", {}, s.title), el("table", { class: "worksheet" }, el("tbody", {}, s.lines.map((l) => el("tr", {},
      el("th", { scope: "row" }, l.label), el("td", { class: "num" }, typeof l.value === "number" ? figure(l.value) : String(l.value ?? "")),
      el("td", { class: "how" }, l.how || ""))))))));
}

function pdfView(ctx) {
  return el("section", {}, el("h2", {}, "PDF"), el("ul", {},
    el("li", {}, el("a", { href: clientPath(ctx.code, "/report.pdf"), download: `${ctx.code}-plan.pdf` },
                    "The client report with the adviser's appendix")),
    el("li", {}, el("a", { href: clientPath(ctx.code, "/report.pdf?client-copy=1"), download: `${ctx.code}-plan.pdf` },
                    "The client's copy, without the appendix"))));
}
