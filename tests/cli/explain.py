"""explain: the worksheets of the married household. Every figure of its
report is on a line with the report's value, the current-year tax worked by
hand is there and adds up, and the text reads in 80 columns."""

import json
import sys

import clitest

binary = sys.argv[1]
t = clitest.Failures()

# The report's figures (report --format json) and the worksheet line of each.
ROWS = [("social_security", "Social Security", "Social Security"),
        ("pension", "pension plans", "pension plans"),
        ("profit_sharing", "profit sharing payout", "profit sharing"),
        ("deferred_compensation", "401(k) payout", "401(k)"),
        ("ira", "IRA payout", "IRA"),
        ("thrift", "thrift payout", "thrift"),
        ("non_tax_deferred", "non-tax-deferred payout", "non-tax-deferred"),
        ("insurance", "accumulations payout", "accumulations"),
        ("income_after_retirement", "other income", "other income")]
FIGURES = {
    "Total annual income": ("needs", "total_income"),
    "Estimated federal taxes": ("needs", "federal_tax"),
    "Estimated state taxes": ("needs", "state_tax"),
    "FICA/Social Security taxes": ("needs", "fica"),
    "Savings & investments": ("needs", "savings"),
    "Spendable income": ("needs", "spendable_income"),
    "Estimated retirement needs": ("needs", "retirement_needs"),
    "Pre62": ("funds", "social_security", "pre62"),
    "Estate adjustment": ("funds", "estate_adjustment"),
    "Estimated taxes": ("funds", "estimated_taxes"),
    "Annual retirement funds": ("funds", "annual_funds"),
    "GAP": ("gap",),
    "Fully tax deferred would save": ("tax_deferral_saving",),
    "Real return before retirement": ("pre_retirement", "real_rate"),
    "Pre-retirement tax rate": ("pre_retirement", "tax_rate"),
    "Real return after retirement": ("post_retirement", "real_rate"),
    "Post-retirement tax rate": ("post_retirement", "tax_rate"),
    "Pre-estate balance": ("post_retirement", "pre_estate_balance"),
}
for name, person_label, household_label in ROWS:
    FIGURES["Client's " + person_label] = ("funds", name, "client")
    FIGURES["Spouse's " + person_label] = ("funds", name, "spouse")
    FIGURES["Household " + household_label] = ("funds", name, "total")

# By hand: wages 52000 + 15000 self-employment + spouse 18000 + other 35000;
# adjustments -2000; itemized 8000 less 3% x (118000 - 114700) = 99; two
# exemptions of 2500; the 31% row from 94250 at 21320; credits -300.
TAX = {"Total income": 120000, "Adjusted gross income": 118000, "Itemized deductions lost": 99,
       "Deduction taken": 7901, "Exemptions counted": 2, "Exemptions lost": 0,
       "Taxable income": 105099, "Schedule tax": 21320 + 0.31 * (105099 - 94250),
       "Federal income tax": 21320 + 0.31 * (105099 - 94250) - 300}
TITLES = ["1. Federal income tax, current year", "2. Social Security and Medicare tax",
          "3. State and local tax", "4. Spendable income and retirement needs",
          "5. Social Security benefits", "6. Retirement funds",
          "7. Federal and state tax, first retirement year", "8. Estate adjustment", "9. The GAP"]

folder = clitest.scratch()
clitest.household(folder)
before = clitest.listing(folder)
report = json.loads(clitest.run(binary, "-C", folder, "report", "SMIT", "--format", "json").out)

r = clitest.run(binary, "-C", folder, "explain", "SMIT", "--format", "json")
t.equal((r.status, r.err), (0, ""), "json: status and stderr")
doc = json.loads(r.out)
t.equal(list(doc), ["format", "sections"], "json: keys")
t.equal([list(s) for s in doc["sections"]], [["title", "lines"]] * len(doc["sections"]),
        "json: section keys")
t.equal([s["title"] for s in doc["sections"]], TITLES, "json: the sections in order")
lines = [line for s in doc["sections"] for line in s["lines"]]
t.check(all(list(line)[:3] == ["label", "value", "how"] and line["how"] for line in lines),
        "json: each line a label, a value and how")
value = {line["label"]: line["value"] for line in lines}
t.equal(len(value), len(lines), "json: each label once")
for label, path in FIGURES.items():
    want = report
    for name in path:
        want = want[name]
    t.equal(value.get(label), want, "json: %s is the report's" % label)
for label, want in TAX.items():
    t.near(value.get(label), want, "json: %s by hand" % label, 0.005)
t.near(value["Adjusted gross income"] - value["Deduction taken"] -
       value["Exemptions counted"] * 2500 + value["Exemptions lost"], value["Taxable income"],
       "json: taxable income adds up", 0.005)

r = clitest.run(binary, "-C", folder, "explain", "SMIT")
t.equal((r.status, r.err), (0, ""), "text: status and stderr")
text = r.out.split("\n")
t.check(all(len(line) <= 80 for line in text), "text: within 80 columns")
t.equal([line for line in text if line[:1].isdigit()], TITLES, "text: the section titles")
by_label = {}
for i, line in enumerate(text):
    if line.startswith("  ") and not line.startswith("   "):
        by_label[line[2:].rsplit(" ", 1)[0].rstrip()] = (line.rsplit(" ", 1)[1], text[i + 1])
t.equal(sorted(by_label), sorted(value), "text: a line for each label")
# The state share is set against the federal tax in dollars, and the
# arithmetic says so term by term: 0.310942 x (1 + 0.06 / 24,383.19).
how = {line["label"]: line["how"] for line in lines}
t.equal(how["Marginal rate with the state share"],
        "marginal rate 0.310942 x (1 + state share 0.06 / federal tax in dollars 24,383.19)",
        "json: the state share's arithmetic named")
t.near(value["Marginal rate with the state share"], 0.310942 * (1 + 0.06 / 24383.19),
       "json: the state share's rate by hand", 1e-6)
# Each JSON line carries its value as the text form writes it, for a page.
t.equal({line["label"]: line["text"] for line in lines},
        {label: shown for label, (shown, _) in by_label.items()}, "json: each value's text")
for label, shown in [("Taxable income", "105,099"), ("Schedule tax", "24,683.19"),
                     ("Spendable income", "84,423.02"), ("GAP", "15,372.68"),
                     ("Pre-retirement tax rate", "0.3248621"), ("Exemptions counted", "2")]:
    t.equal(by_label.get(label, ("", ""))[0], shown, "text: the figure of " + label)
t.equal(by_label["Taxable income"][1],
        "      AGI 118,000 - deduction 7,901 - 2 exemptions x 2,500 + exemptions lost 0",
        "text: the arithmetic under its figure")

t.equal(clitest.listing(folder), before, "the folder is as it was")
clitest.remove(folder)
t.finish()
