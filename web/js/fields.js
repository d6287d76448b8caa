// The forms of the full-screen program: each field's label as the form
// writes it, its name in the client files, its edit width, and whether it
// is a y/n answer.
const A = 7, AGE = 2, YN = 3;

export const INCOME = [
  ["Salary/Wages", "sal", A], ["Self Employment Income", "self", A], ["Age", "age", AGE],
  ["If Not Now Working, Prior Annual Wages", "nwork", A],
  ["Exempt from Social Security (y/n)?", "ss", YN, true], ["Blind (y/n)?", "blind", YN, true],
  ["Spouse's Salary/Wages", "ssal", A], ["Spouse's Self-Employment Income", "sself", A],
  ["Spouse's Age", "sage", AGE], ["If Not Now Working, Prior Annual Wages", "snwork", A],
  ["Exempt from Social Security (y/n)?", "sss", YN, true], ["Spouse Blind (y/n)?", "sblind", YN, true],
  ["Other Income (Taxable)", "othrt", A], ["Other Income (Non-Taxable)", "othrn", A],
  ["Number of Tax Exemptions", "exemp", A], ["Adjustments to Income (-)", "inadj", A],
  ["Itemized Deductions", "ided", A], ["Credits & Other (Excluding FICA)", "cred", A],
  ["State and Local Taxes % of Fed (.xx)", "state", A], ["Annual Savings and Investments", "saved", A],
].map(([label, name, width, yn]) => ({ label, name, width, yn: !!yn }));

// The fund form's rows: the client's field and the spouse's beside it.
export const FUNDS = [
  ["1. Annual Pension Benefit", "pension", "spension", A],
  ["OR ... Lump Sum Pension Benefit", "lump", "slump", A],
  ["2. Profit Sharing Contributory - Balance", "psbal", "spsbal", A],
  ["- Annual Contrib.", "pscont", "spscont", A],
  ["3. 401(k)/Deferred Compensation - Balance", "defbal", "sdefbal", A],
  ["- Annual Contrib.", "defcont", "sdefcont", A],
  ["4. IRA, Keogh, TSA & Tax Defer - Balance", "selbal", "sselbal", A],
  ["- Annual Contrib.", "selcont", "sselcont", A],
  ["5. Thrift & Earnings Tax Defer - Balance", "thrbal", "sthrbal", A],
  ["- Annual Contrib.", "thrcont", "sthrcont", A],
  ["6. Non-Tax-Deferred Investment - Balance", "taxbal", "staxbal", A],
  ["- Annual Contrib.", "taxcont", "staxcont", A],
  ["7. Insurance/Other Accumulations at Retirement", "accum", "saccum", A],
  ["8. Other Income After Retirement - Per Year", "othin", "sothin", A],
  ["- No.of Years", "othyrs", "sothyrs", AGE],
  ["AGE AT RETIREMENT", "agee1", "agee2", AGE],
].map(([label, client, spouse, width]) => ({ label, client, spouse, width }));
export const ESTATE = { label: "Estate Provision", name: "estate", width: A };

export const ASSUMPTIONS = [
  ["Retirement Spending Percentage", "spend", A],
  ["Social Security Confidence Percentage", "confid", A],
  ["Funds Last Until Client Age:", "retyrs", AGE],
  ["Annual Investment Return", "invret", A], ["Annual Inflation Rate", "inflate", A],
  ["Post-Retirement Investment Return", "invret1", A],
  ["Client Pension Cost of Living Adjustment (y/n)?", "cola", A, true],
  ["Spouse Pension Cost of Living Adjustment (y/n)?", "scola", A, true],
].map(([label, name, width, yn]) => ({ label, name, width, yn: !!yn }));

// The words a start of solve or the grid sets the items no tool varies by.
const FORM_ONLY = { confid: "confidence", estate: "estate", cola: "client-cola", scola: "spouse-cola" };

// The what-if form's fifteen items; word: the item the solver knows; set:
// the word a start of solve or the grid sets it by.
export const WHATIF = [
  ["1.  Spendable Income Increase or -Decrease", "need5", A, "income-change"],
  ["2.  Retirement Spending Percentage", "spend", A, "spending"],
  ["3a. Client Age at Retirement", "agee1", AGE, "retirement-age"],
  ["3b. Spouse Age at Retirement", "agee2", AGE, "spouse-retirement-age"],
  ["4.  Social Security Confidence Percentage", "confid", A],
  ["5.  Funds Last Until Client Age:", "retyrs", AGE, "last-until"],
  ["6.  Client Estate", "estate", A],
  ["7a. Annual Investment Return", "invret", A, "return"],
  ["7b. Annual Inflation Rate", "inflate", A, "inflation"],
  ["7c. Post-Retirement Investment Return", "invret1", A, "post-return"],
  ["8a. Annual Contribution Changes - Fully-Tax-Deferred", "addtl", A, "contribution"],
  ["8b.                             - Earnings Tax Deferred", "addtl1", A, "deferred-contribution"],
  ["8c.                             - Not-Tax-Deferred", "addtl2", A, "taxable-contribution"],
  ["9a. Client Pension COLA Adjustment (y/n)?", "cola", A, null, true],
  ["9b. Spouse Pension COLA Adjustment (y/n)?", "scola", A, null, true],
].map(([label, name, width, word, yn]) => ({ label, name, width, word: word || null, yn: !!yn,
                                              set: word || FORM_ONLY[name] || null }));

// What the program reads a field's text as: the longest decimal prefix
// after blanks, a leading "$" and commas between whole digits allowed;
// whole is false when some of the text is not read.
export function reads(text) {
  let p = 0;
  while (p < text.length && " \t\n\v\f\r".includes(text[p])) p++;
  let num = "";
  const isDigit = (c) => c >= "0" && c <= "9";
  const sign = () => { if (text[p] === "+" || text[p] === "-") num += text[p++]; };
  sign();
  if (text[p] === "$") { p++; if (num === "") sign(); }
  let any = false;
  const digits = (commas) => {
    for (;; p++) {
      if (isDigit(text[p])) { num += text[p]; any = true; }
      else if (!(commas && text[p] === "," && any && isDigit(text[p + 1]) && isDigit(text[p - 1]))) return;
    }
  };
  digits(true);
  if (text[p] === ".") { num += text[p++]; digits(false); }
  if (!any) return { value: 0, whole: text.trim() === "" };
  if (text[p] === "e" || text[p] === "E") {
    let e = p + 1;
    if (text[e] === "+" || text[e] === "-") e++;
    if (isDigit(text[e])) {
      while (isDigit(text[e])) e++;
      num += text.slice(p, e);
      p = e;
    }
  }
  const v = Number(num);
  return { value: isFinite(v) ? v : (v > 0 ? Number.MAX_VALUE : -Number.MAX_VALUE),
           whole: text.slice(p).trim() === "" };
}

// The fields the plan reads as a fraction: the returns, the inflation, the
// spending and confidence percentages and the state tax's share of the
// federal tax.
const RATES = new Set(["state", "spend", "confid", "invret", "inflate", "invret1"]);
export const isRate = (name) => RATES.has(name);

// A rate typed with a per cent sign as the decimal the full-screen program
// holds ("6%" is ".06", "4.5 %" is ".045"), rounded to fit the field; any
// other text as typed.
export function savedText(name, width, text) {
  const m = isRate(name) && text.match(/^\s*([+-]?)(\d*)(?:\.(\d*))?\s*%\s*$/);
  if (!m || !(m[2] + (m[3] || ""))) return text;
  // The point moved two places left on the digits, so no binary rounding.
  const whole = m[2], digits = whole + (m[3] || "");
  const at = whole.length - 2;
  const int = (at > 0 ? digits.slice(0, at) : "").replace(/^0+/, "");
  const frac = (at > 0 ? digits.slice(at) : "0".repeat(-at) + digits).replace(/0+$/, "");
  const out = (int || frac ? m[1] : "") + int + (frac ? "." + frac : "") || "0";
  if (out.length <= width) return out;
  const v = Number(out);
  for (let places = width; places >= 0; places--) {
    const t = v.toFixed(places).replace(/^(-?)0\./, "$1.").replace(/(\.\d*?)0+$/, "$1").replace(/\.$/, "");
    if (t.length <= width) return t;
  }
  return out;
}

// The text an input of a form is saved (and computed) with.
export const sentText = (input) => savedText(input.name, input.maxLength, input.value);

// A per cent as a hint writes it: "6 %", "4.5 %", "-2 %".
const perCent = (v) => `${Number((v * 100).toPrecision(10))} %`.replace(/^-/, "−");

// What the hint beside a field says: what the plan reads from the text,
// "" when the text says it plainly. A rate is in per cent, and said also
// when typed with a per cent sign or above 1, as a per cent typed without
// its sign ("6" is 600 %).
export function hintOf(f, text) {
  if (f.yn) return "";
  const r = reads(savedText(f.name, f.width, text));
  if (isRate(f.name) && (!r.whole || text.includes("%") || Math.abs(r.value) > 1))
    return `counts as ${perCent(r.value)}`;
  return r.whole ? "" : `counts as ${r.value}`;
}

// The returns and the inflation a plan can mean, and each age field with
// the present age it cannot be below.
const RATE_RANGE = { invret: "a return", inflate: "an inflation", invret1: "a return" };
const AGE_FROM = { agee1: ["age", "the client's"], agee2: ["sage", "the spouse's"], retyrs: ["age", "the client's"] };

// Why a value is outside what a plan can mean, in words, or "": the value
// is still saved, as the program saves it. present(name): the number the
// plan has for another field (the ages the retirement ages are measured
// from, the age the funds last until).
export function flagOf(f, text, present = () => undefined) {
  if (f.yn || text.trim() === "") return "";
  const v = reads(savedText(f.name, f.width, text)).value;
  const kind = RATE_RANGE[f.name];
  if (kind && (v < -0.2 || v > 0.3)) return `Check: ${kind} of ${perCent(v)} is outside −20 % to +30 %`;
  if (!AGE_FROM[f.name]) return "";
  // An age starting with a blank or 0 is not given: the plan takes 65.
  if (!(text[0] > "0")) return "";
  // Two characters hold no age above 99; past the present age, the age
  // the funds last until bounds a retirement.
  const [from, whose] = AGE_FROM[f.name];
  const now = present(from);
  if (now > 0 && v < now) return `Check: below ${whose} present age, ${now}`;
  const until = f.name === "agee1" && present("retyrs");
  if (until > 0 && v >= until) return `Check: at or after ${until}, the age the funds last until`;
  return "";
}
