// Elements built from data with textContent only: nothing a client file or
// a profile holds is ever read as HTML.
export function el(tag, attrs = {}, ...children) {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(attrs)) {
    if (v === false || v === null || v === undefined) continue;
    if (k === "class") e.className = v;
    else if (k.startsWith("on")) e.addEventListener(k.slice(2), v);
    else e.setAttribute(k, v === true ? "" : v);
  }
  for (const c of children.flat()) {
    if (c === null || c === undefined || c === false) continue;
    e.append(c instanceof Node ? c : document.createTextNode(String(c)));
  }
  return e;
}

const SVG = "http://www.w3.org/2000/svg";
export function svg(tag, attrs = {}, ...children) {
  const e = document.createElementNS(SVG, tag);
  for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, v);
  for (const c of children.flat()) e.append(c instanceof Node ? c : document.createTextNode(String(c)));
  return e;
}

// A figure as the report screen prints it, "%8.0f" without the padding:
// whole dollars, halves to even as the C library rounds them.
export function figure(v) {
  if (typeof v !== "number" || !isFinite(v)) return "";
  let r = Math.round(v);
  if (Math.abs(v % 1) === 0.5 && r % 2 !== 0) r -= 1;
  return Object.is(r, -0) ? "-0" : String(r);
}

// The same with thousands separators, as the client report writes it.
export function grouped(v) {
  const f = figure(v);
  const sign = f.startsWith("-") ? "-" : "";
  return sign + f.slice(sign.length).replace(/\B(?=(\d{3})+(?!\d))/g, ",");
}

// A rate as the client report writes it: 0.0480769 is "4.81%".
export function percent(rate) {
  return `${(isFinite(rate) ? rate * 100 : 0).toFixed(2)}%`;
}

export function gapWord(gap) {
  return gap < 0 ? "shortfall" : "surplus";
}

// A GAP as one element: the figure, its word and its colour.
export function gapText(gap, tag = "span", attrs = {}) {
  return el(tag, { ...attrs, class: `gap ${gapWord(gap)} ${attrs.class || ""}`.trim() },
            `${figure(gap)} ${gapWord(gap)}`);
}

export function showError(text) {
  const p = document.getElementById("error");
  p.textContent = text;
  p.hidden = !text;
}
