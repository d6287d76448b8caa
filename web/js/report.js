// The report screen's rows and figures, the GAP, and the client report's
// two charts drawn from the server's chart geometry.
import { clientPath, load } from "./api.js";
import { el, figure, gapText, grouped, percent, svg } from "./dom.js";

export const NEEDS = [
  ["Total Annual Income", "total_income"], ["Estimated Federal Taxes", "federal_tax"],
  ["Estimated State Taxes", "state_tax"], ["FICA/Social Security Taxes", "fica"],
  ["Savings & Investments", "savings"], ["Spendable Income", "spendable_income"],
  ["Estimated Retirement Needs at:", "retirement_needs"],
];
export const FUNDS = [
  ["Social Security", "social_security"], ["Pension Plans", "pension"],
  ["Profit Sharing / Contrib. Plans", "profit_sharing"],
  ["401(k) / Deferred Compensation", "deferred_compensation"],
  ["IRA, Keogh, TSA (Tax Deferred)", "ira"], ["Thrift, Non-IRA (Principal Taxed)", "thrift"],
  ["Non-Tax-Deferred Investments", "non_tax_deferred"],
  ["Insurance & Other Accumulations", "insurance"], ["Income After Retirement", "income_after_retirement"],
];

const num = (v) => el("td", { class: "num" }, figure(v));

export function reportTable(doc) {
  const n = doc.needs, f = doc.funds;
  const rows = [el("tr", {}, el("th", { class: "head", colspan: 5, scope: "rowgroup" }, "RETIREMENT NEEDS"))];
  for (const [label, key] of NEEDS) {
    const text = key === "retirement_needs" ? `${label} ${doc.inputs.spend.text}` : label;
    rows.push(el("tr", {}, el("th", { scope: "row", colspan: 4 }, text), num(n[key])));
  }
  rows.push(el("tr", {}, el("th", { class: "head", scope: "col", colspan: 2 }, "RETIREMENT FUNDS"),
                el("th", { class: "head num", scope: "col" }, "CLIENT"),
                el("th", { class: "head num", scope: "col" }, "SPOUSE"),
                el("th", { class: "head num", scope: "col" }, "TOTAL")));
  for (const [label, key] of FUNDS) {
    const r = f[key];
    const mark = key === "social_security" && r.pre62 !== undefined ? `Pre62 ${figure(r.pre62)}` : "";
    rows.push(el("tr", {}, el("th", { scope: "row" }, label), el("td", { class: "num" }, mark),
                  num(r.client), num(r.spouse), num(r.total)));
  }
  for (const [label, value] of [["Estate Adjustment", f.estate_adjustment],
                                ["Estimated Taxes", f.estimated_taxes],
                                [`Annual Retirement Funds until Client age: ${doc.inputs.retyrs.text}`, f.annual_funds]]) {
    rows.push(el("tr", {}, el("th", { scope: "row", colspan: 4 }, label), num(value)));
  }
  return el("table", { class: "report" }, el("tbody", {}, rows));
}

export function gapPanel(doc) {
  const pre = doc.pre_retirement, post = doc.post_retirement;
  return el("div", {},
    el("p", {}, `Fully tax deferred would save $ ${figure(doc.tax_deferral_saving)} tax annually`),
    el("p", { class: "gappanel", id: "report-gap" }, "GAP ", gapText(doc.gap)),
    el("p", { class: "rates" }, `Before retirement: real rate ${percent(pre.real_rate)}, tax rate ${percent(pre.tax_rate)}, ` +
                                `extra annual taxes $${grouped(pre.extra_annual_taxes)}`),
    el("p", { class: "rates" }, `After retirement: real rate ${percent(post.real_rate)}, tax rate ${percent(post.tax_rate)}, ` +
                                `pre-estate balance $${grouped(post.pre_estate_balance)}`));
}

// One chart of the geometry: shapes in points, scaled to the box.
export function chart(g, title, captionText) {
  const capId = `cap-${title.replace(/\W+/g, "-")}`;
  const parts = g.shapes.map((s) => {
    switch (s.kind) {
      case "fill": return svg("rect", { x: s.x, y: s.y, width: s.w, height: s.h, fill: s.colour });
      case "frame": return svg("rect", { x: s.x, y: s.y, width: s.w, height: s.h, fill: "none",
                                         stroke: s.colour, "stroke-width": s.line_width });
      case "line": return svg("line", { x1: s.x, y1: s.y, x2: s.x2, y2: s.y2, stroke: s.colour,
                                        "stroke-width": s.line_width, ...(s.dashed ? { "stroke-dasharray": "4 3" } : {}) });
      default: {
        const x = s.align === "right" ? s.x + s.w : s.align === "center" ? s.x + s.w / 2 : s.x;
        const anchor = s.align === "right" ? "end" : s.align === "center" ? "middle" : "start";
        return svg("text", { x, y: s.y + s.size, "font-size": s.size, fill: s.colour, "text-anchor": anchor,
                             ...(s.bold ? { "font-weight": "bold" } : {}) }, s.text);
      }
    }
  });
  const box = svg("svg", { viewBox: `-4 -4 ${g.width + 8} ${g.height + 8}`, role: "img",
                           "aria-labelledby": capId }, parts);
  return el("figure", {}, el("h3", {}, title), box, el("figcaption", { id: capId }, captionText));
}

export async function reportView(ctx) {
  const view = el("section", {}, el("h2", {}, "Report"), reportTable(ctx.doc), gapPanel(ctx.doc));
  const r = await load(clientPath(ctx.code, "/charts"));
  if (r) {
    const a = r.doc.age, s = r.doc.sources;
    const shown = s.sources.filter((x) => x.value !== 0);
    const stacked = shown.reduce((t, x) => t + (x.value > 0 ? x.value : 0), 0);
    const sourcesText = `The sources end to end; the hatched part is what the estimated taxes and the estate adjustment ` +
      `take from them, leaving the annual funds of $${grouped(s.funds)} (the solid line) against the retirement needs ` +
      `of $${grouped(s.needs)} (the dashed line): ${s.funds < s.needs ? "short of" : "past"} the needs.`;
    const legend = el("table", { class: "legend" },
      el("thead", {}, el("tr", {}, el("td", {}), ...["Source", "Per year", "Share"].map(
        (h) => el("th", { scope: "col", class: h === "Source" ? null : "num" }, h)))),
      el("tbody", {}, shown.map((x) => el("tr", {},
        el("td", {}, svg("svg", { width: 12, height: 12, "aria-hidden": "true" },
                         svg("rect", { width: 12, height: 12, fill: x.colour }))),
        el("th", { scope: "row" }, x.label), el("td", { class: "num" }, grouped(x.value)),
        el("td", { class: "num" }, x.value > 0 && stacked > 0 ? `${Math.round((x.value / stacked) * 100)}%` : "")))),
      el("tfoot", {}, el("tr", {}, el("td", {}), el("th", { scope: "row" }, "Together"),
                         el("td", { class: "num" }, grouped(s.together)), el("td", {}))));
    const sources = chart(s, "Where the retirement income comes from", sourcesText);
    sources.append(legend);
    view.append(el("div", { class: "charts" },
      chart(a, "The GAP by the client's retirement age", a.caption), sources));
  }
  return view;
}
