// What a rate typed with a per cent sign is saved as, its hint and the
// flags of values no plan can mean, without a browser.
import assert from "node:assert/strict";
import { test } from "node:test";
import { flagOf, hintOf, savedText } from "../../web/js/fields.js";

const RETURN = { name: "invret", width: 7 };

test("a rate with a per cent sign is saved as the decimal the program holds", () => {
  // [field, typed, saved]: the point moved two places left, cut to the field's 7 characters.
  for (const [name, typed, saved] of [
    ["invret", "6%", ".06"], ["inflate", "4.5 %", ".045"], ["spend", "80%", ".8"],
    ["confid", "100%", "1"], ["invret1", "-2%", "-.02"], ["state", " 6 % ", ".06"],
    ["invret", "12.5%", ".125"], ["invret", "0%", "0"], ["invret", ".5%", ".005"],
    // .0123456 is 8 characters: rounded to 7.
    ["invret", "1.23456%", ".012346"],
    // No per cent sign, or not a number before it: as typed.
    ["invret", "6", "6"], ["invret", ".06", ".06"], ["invret", "%", "%"], ["invret", "six%", "six%"],
    // Not a rate: an amount keeps what was typed.
    ["sal", "6%", "6%"], ["agee1", "6%", "6%"],
  ]) assert.equal(savedText(name, 7, typed), saved, `${name} "${typed}"`);
});

test("a rate's hint is the rate the plan uses, in per cent", () => {
  // A plain decimal of at most 1 says it plainly.
  for (const [typed, hint] of [["6%", "counts as 6 %"], ["4.5 %", "counts as 4.5 %"], [".09", ""], ["1.0", ""],
                               ["6", "counts as 600 %"], ["1.1", "counts as 110 %"], ["-2%", "counts as −2 %"],
                               [".09x", "counts as 9 %"], ["", ""]])
    assert.equal(hintOf(RETURN, typed), hint, `"${typed}"`);
  // An amount still says nothing when it reads whole.
  assert.equal(hintOf({ name: "sal", width: 7 }, "85,000"), "");
  assert.equal(hintOf({ name: "sal", width: 7 }, "5000x"), "counts as 5000");
});

test("values no plan can mean are flagged in words", () => {
  const present = { age: 55, sage: 52, retyrs: 88 };
  const at = (name) => present[name];
  // [field, typed, flagged]
  for (const [name, typed, flag] of [
    ["invret", "6", "Check: a return of 600 % is outside −20 % to +30 %"],
    ["inflate", "-25%", "Check: an inflation of −25 % is outside −20 % to +30 %"],
    ["invret1", "-.21", "Check: a return of −21 % is outside −20 % to +30 %"],
    ["invret", ".3", ""], ["invret", "-20%", ""], ["inflate", ".04", ""],
    ["agee1", "40", "Check: below the client's present age, 55"], ["agee1", "55", ""],
    ["agee2", "50", "Check: below the spouse's present age, 52"],
    ["retyrs", "50", "Check: below the client's present age, 55"],
    ["agee1", "95", "Check: at or after 88, the age the funds last until"], ["agee1", "87", ""],
    // Not given: the plan takes 65.
    ["agee1", "0", ""], ["agee1", "", ""],
    // Spending and confidence have no bounds of their own.
    ["spend", "6", ""],
  ]) assert.equal(flagOf({ name, width: 7 }, typed, at), flag, `${name} "${typed}"`);
  // Without a spouse, no spouse's age to be below.
  assert.equal(flagOf({ name: "agee2", width: 2 }, "40", (n) => ({ sage: 0 })[n]), "");
});
