// The three forms: every field labelled with the form's own text, cut to
// its edit width, saved with the tag of the files it was opened from.
import { call, clientPath } from "./api.js";
import { el, showError } from "./dom.js";
import { ASSUMPTIONS, ESTATE, FUNDS, INCOME, reads } from "./fields.js";

let serial = 0;

// A labelled input; the hint beside it says what the program will read
// when the text is not wholly a number, and never changes the text.
export function fieldInput(label, f, text, { hiddenLabel = false, onInput } = {}) {
  const id = `f${++serial}`;
  const hint = el("span", { class: "reads", id: `${id}-reads`, "aria-live": "polite" });
  const input = el("input", { id, name: f.name, value: text, maxlength: f.width, size: f.width + 1,
                              autocomplete: "off", spellcheck: "false", "aria-describedby": hint.id });
  const update = () => {
    const r = reads(input.value);
    hint.textContent = f.yn || r.whole ? "" : `counts as ${r.value}`;
  };
  input.addEventListener("input", () => { update(); if (onInput) onInput(); });
  update();
  const lab = el("label", { for: id, class: hiddenLabel ? "sr" : null }, label);
  return { input, label: lab, hint };
}

function texts(doc) {
  const out = {};
  for (const [name, v] of Object.entries(doc.inputs)) out[name] = v.text;
  return out;
}

// One form: its table of fields and its save, with the notices of a
// refused save.
function formView(ctx, file, title, build) {
  const inputs = [];
  const notice = el("div", { role: "status", "aria-live": "polite" });
  const add = (label, f, text, opts) => {
    const x = fieldInput(label, f, text, opts);
    inputs.push(x.input);
    return x;
  };
  const values = texts(ctx.doc);
  const table = build(add, values);
  const fields = () => Object.fromEntries(inputs.map((i) => [i.name, i.value]));
  const fill = (doc) => {
    const v = texts(doc);
    for (const i of inputs) { i.value = v[i.name] ?? ""; i.dispatchEvent(new Event("input")); }
  };

  const save = async (etag) => {
    notice.replaceChildren();
    showError("");
    const r = await call("PUT", clientPath(ctx.code, `/${file}`), { body: { fields: fields() }, etag });
    if (r.status === 200) {
      ctx.update(r.doc, r.etag);
      notice.replaceChildren(el("p", { class: "notice" }, "Saved."));
    } else if (r.status === 409) {
      // Someone saved meanwhile: keep what was typed, and let the adviser choose.
      notice.replaceChildren(el("div", { class: "notice", role: "alert" },
        el("p", {}, "The client's files changed since this form was opened. What you typed is still in the form."),
        el("button", { type: "button", onclick: () => { ctx.update(r.doc, r.etag); fill(r.doc); notice.replaceChildren(); } },
           "Load the new figures"), " ",
        el("button", { type: "button", onclick: () => save(r.etag) }, "Save over them")));
    } else if (r.status === 423) {
      notice.replaceChildren(el("p", { class: "notice", role: "alert" }, r.error.trim()));
    } else {
      showError(r.error);
    }
  };

  return el("form", { class: "form", onsubmit: (e) => { e.preventDefault(); save(ctx.etag); } },
    el("h2", {}, title), table,
    el("div", { class: "toolbar" }, el("button", { type: "submit", class: "primary" }, "Save")),
    notice);
}

function rows(add, values, list) {
  return el("table", {}, el("tbody", {}, list.map((f) => {
    const x = add(f.label, f, values[f.name] ?? "");
    return el("tr", {}, el("th", { scope: "row" }, x.label), el("td", { class: "field" }, x.input, x.hint));
  })));
}

export function incomeView(ctx) {
  return formView(ctx, "income", "ENTER INCOME & TAX DATA", (add, v) => rows(add, v, INCOME));
}

export function assumptionsView(ctx) {
  return formView(ctx, "assumptions", "ASSUMPTIONS", (add, v) => rows(add, v, ASSUMPTIONS));
}

export function fundsView(ctx) {
  return formView(ctx, "funds", "ENTER RETIREMENT FUND DATA", (add, v) => {
    const body = FUNDS.map((row) => {
      const c = add(row.label, { name: row.client, width: row.width }, v[row.client] ?? "");
      // The spouse's field has the same label, read out but not shown twice.
      const s = add(row.label, { name: row.spouse, width: row.width }, v[row.spouse] ?? "",
                    { hiddenLabel: true });
      return el("tr", {}, el("th", { scope: "row" }, c.label),
                el("td", { class: "field" }, c.input, c.hint),
                el("td", { class: "field" }, s.label, s.input, s.hint));
    });
    const e = add(ESTATE.label, ESTATE, v[ESTATE.name] ?? "");
    body.push(el("tr", {}, el("th", { scope: "row" }, e.label), el("td", {}),
                 el("td", { class: "field" }, e.input, e.hint)));
    return el("table", {},
      el("thead", {}, el("tr", {}, el("td", {}), el("th", { scope: "col" }, "CLIENT"),
                                 el("th", { scope: "col" }, "SPOUSE"))),
      el("tbody", {}, body));
  });
}
