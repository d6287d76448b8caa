// The live what-if: every change recomputed at once, the saved plan, the
// what-if and the change row by row, the break-even value of an item and
// the sensitivity grid.
import { call, clientPath, load } from "./api.js";
import { el, figure, gapText, gapWord, showError } from "./dom.js";
import { fieldInput, holdUnsaved, sentFields } from "./forms.js";
import { WHATIF } from "./fields.js";
import { latest } from "./latest.js";
import { FUNDS } from "./report.js";

// The rows of the comparison, as the whatif command lists them.
function figures(doc) {
  const out = [["Spendable Income", doc.needs.spendable_income],
               ["Estimated Retirement Needs", doc.needs.retirement_needs]];
  for (const [label, key] of FUNDS) out.push([label, doc.funds[key].total]);
  out.push(["Estate Adjustment", doc.funds.estate_adjustment], ["Estimated Taxes", doc.funds.estimated_taxes],
           ["Annual Retirement Funds", doc.funds.annual_funds], ["GAP", doc.gap]);
  return out;
}

function comparison(doc) {
  const base = figures(doc.base), w = figures(doc.whatif);
  return el("table", { class: "report", id: "comparison" },
    el("thead", {}, el("tr", {}, el("td", {}), ...["Saved plan", "What-if", "Change"].map(
      (h) => el("th", { scope: "col", class: "num" }, h)))),
    el("tbody", {}, base.map(([label, b], i) => {
      const change = Number(figure(w[i][1])) - Number(figure(b));
      return el("tr", {}, el("th", { scope: "row" }, label), el("td", { class: "num" }, figure(b)),
                el("td", { class: "num" }, figure(w[i][1])),
                el("td", { class: "num" }, change === 0 ? "0" : (change > 0 ? "+" : "") + change));
    })));
}

// A solved value as the field holds it: whole years and dollars, rates
// to four places.
function valueText(word, v) {
  if (["spending", "return", "post-return", "inflation"].includes(word)) return v.toFixed(4);
  return String(Math.round(v));
}

// The what-if of the fields as they are typed, asked on every change; show
// has the answer to the newest change alone.
export function liveWhatif(code, fields, show) {
  return latest(() => call("POST", clientPath(code, "/whatif/compute"), { body: { fields: fields() } }), show);
}

export async function whatifView(ctx) {
  const start = await load(clientPath(ctx.code, "/whatif/fields"));
  if (!start) return el("p", {}, "The what-if items cannot be read.");
  let etag = start.etag;
  const inputs = {};
  const result = el("div", { "aria-live": "polite", id: "whatif-result" });
  const notice = el("div", { role: "status" });

  const fields = () => sentFields(Object.values(inputs));
  const recompute = liveWhatif(ctx.code, fields, (r) => {
    if (r.error) { showError(r.error); return; }
    showError("");
    result.replaceChildren(el("p", { class: "gappanel", id: "whatif-gap" }, "What-if GAP ", gapText(r.doc.whatif.gap)),
                           comparison(r.doc));
  });

  // An item's break-even value goes into its field unless the field was
  // changed after the solve was asked: what was typed since is newer.
  const solving = {};
  const solver = (item) => latest(() => call("GET", clientPath(ctx.code, `/solve?for=${item.word}`)), (r) => {
    if (r.error) { showError(r.error); return; }
    if (!r.doc.solved) {
      notice.replaceChildren(el("p", { class: "notice" }, `No value of “${item.label.trim()}” in its range closes the GAP.`));
      return;
    }
    inputs[item.name].value = valueText(item.word, r.doc.value);
    inputs[item.name].dispatchEvent(new Event("input"));
  });

  const rows = WHATIF.map((item) => {
    solving[item.name] = solver(item);
    const changed = () => { solving[item.name].drop(); recompute(); };
    const x = fieldInput(item.label, item, start.doc.fields[item.name] ?? "", { onInput: changed, ctx });
    inputs[item.name] = x.input;
    const button = item.word ? el("button", { type: "button", onclick: () => solving[item.name](),
                                              "aria-label": `Solve ${item.label.replace(/\s+/g, " ")}` }, "Solve") : "";
    return el("tr", {}, el("th", { scope: "row" }, x.label), el("td", { class: "field" }, x.input, x.hint),
              el("td", {}, button));
  });

  const save = async () => {
    const body = { fields: fields() };
    const r = await call("PUT", clientPath(ctx.code, "/whatif"), { body, etag });
    if (r.status === 200) { etag = r.etag; ctx.update(r.doc, r.etag); unsaved.saved(body.fields); notice.replaceChildren(el("p", { class: "notice" }, "What-if saved.")); }
    else if (r.status === 409) {
      // Someone saved meanwhile: keep what was typed, and let the adviser choose.
      const theirs = r.etag;
      notice.replaceChildren(el("div", { class: "notice", role: "alert" },
        el("p", {}, "The client's files changed since this page was opened. What you typed is still in the form."),
        el("button", { type: "button", onclick: async () => {
          const now = await load(clientPath(ctx.code, "/whatif/fields"));
          if (!now) return;
          etag = now.etag;
          for (const [n, i] of Object.entries(inputs)) { i.value = now.doc.fields[n] ?? ""; i.dispatchEvent(new Event("input")); }
          unsaved.saved();
          notice.replaceChildren();
        } }, "Load the new figures"), " ",
        el("button", { type: "button", onclick: () => { etag = theirs; save(); } }, "Save over them")));
    }
    else if (r.status === 423) notice.replaceChildren(el("p", { class: "notice", role: "alert" }, r.error.trim()));
    else showError(r.error);
  };

  const form = el("form", { class: "form", onsubmit: (e) => { e.preventDefault(); save(); } },
    el("table", {}, el("tbody", {}, rows)),
    el("div", { class: "toolbar" }, el("button", { type: "submit", class: "primary" }, "Save what-if")), notice);
  const unsaved = holdUnsaved(form, fields);

  const view = el("section", {}, el("h2", {}, "What-if"), el("div", { class: "whatif" }, form, result));
  const grid = await load(clientPath(ctx.code, "/grid"));
  if (grid) view.append(heatMap(grid.doc, inputs));
  recompute();
  return view;
}

const FIELD_OF = { "retirement-age": "agee1", "return": "invret" };

// The GAP over two items; a cell's click puts both its values in the form.
function heatMap(g, inputs) {
  const all = g.gap.flat().filter(isFinite);
  const most = Math.max(1, ...all.map(Math.abs));
  const head = el("tr", {}, el("th", { scope: "col" }, `${g.rows.item} \\ ${g.cols.item}`),
                  g.cols.values.map((c) => el("th", { scope: "col", class: "num" }, String(c))));
  const body = g.rows.values.map((rv, i) => el("tr", {}, el("th", { scope: "row" }, String(rv)),
    g.cols.values.map((cv, j) => {
      const gap = g.gap[i][j];
      const strength = Math.min(1, Math.abs(gap) / most);
      const b = el("button", { type: "button",
        "aria-label": `${g.rows.item} ${rv}, ${g.cols.item} ${cv}: GAP ${figure(gap)} ${gapWord(gap)}`,
        onclick: () => {
          const row = inputs[FIELD_OF[g.rows.item]], col = inputs[FIELD_OF[g.cols.item]];
          row.value = String(rv);
          col.value = String(cv);
          // Both told, so each field's hint and pending solve hear of it.
          for (const i of [row, col]) i.dispatchEvent(new Event("input"));
        } }, figure(gap));
      // Lightness carries the size, hue the sign; the words are in the legend and the names.
      b.style.background = gap < 0 ? `rgba(176, 30, 30, ${0.12 + 0.5 * strength})`
                                   : `rgba(28, 111, 51, ${0.12 + 0.5 * strength})`;
      const saved = g.saved && g.saved.row === i && g.saved.col === j;
      return el("td", { class: saved ? "saved" : null }, b);
    })));
  return el("section", {}, el("h3", {}, "Sensitivity: the GAP by retirement age and return"),
    el("p", {}, "Red cells are a shortfall, green cells a surplus; the outlined cell is the saved plan. Choose a cell to try its two values."),
    el("table", { class: "heat" }, el("thead", {}, head), el("tbody", {}, body)));
}
