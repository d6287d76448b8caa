"""report: the married household worked by hand in the household report
scenario. The text is the report screen row for row, then the what-if
header; the JSON holds the figures as worked by hand and the inputs as the
files hold them. Nothing in the folder changes."""

import decimal
import json
import sys

import clitest

binary = sys.argv[1]
t = clitest.Failures()


def row_of(*texts):
    """A screen row built by hand: each text at its 1-based column, trailing
    blanks trimmed."""
    row = [" "] * 80
    for col, text in texts:
        row[col - 1:col - 1 + len(text)] = text
    return "".join(row).rstrip()


# Window rows 1 to 22 of the report screen: "%8.0f" of each figure below.
REPORT = [
    row_of((3, "RETIREMENT NEEDS")),
    row_of((15, "Total Annual Income"), (65, "  121200")),
    row_of((10, "Estimated Federal Taxes"), (65, "   24383")),
    row_of((10, "Estimated State Taxes"), (65, "    1463")),
    row_of((10, "FICA/Social Security Taxes"), (65, "    6931")),
    row_of((10, "Savings & Investments"), (65, "    4000")),
    row_of((15, "Spendable Income"), (65, "   84423")),
    row_of((15, "Estimated Retirement Needs at:"), (48, ".75    "), (65, "   63317")),
    row_of((5, "RETIREMENT FUNDS"), (45, "CLIENT"), (55, "SPOUSE"), (65, "TOTAL")),
    row_of((10, "Social Security"), (28, "Pre62"), (34, "   -1037"), (45, "   16517"),
           (55, "    6203"), (65, "   21683")),
    row_of((10, "Pension Plans"), (45, "   15000"), (55, "    6288"), (65, "   21288")),
    row_of((10, "Profit Sharing / Contrib. Plans"), (45, "    6993"), (55, "    1209"),
           (65, "    8203")),
    row_of((10, "401(k) / Deferred Compensation"), (45, "   15294"), (55, "    4782"),
           (65, "   20076")),
    row_of((10, "IRA, Keogh, TSA (Tax Deferred)"), (45, "    6264"), (55, "     968"),
           (65, "    7231")),
    row_of((10, "Thrift, Non-IRA (Principal Taxed)"), (45, "    4880"), (55, "     999"),
           (65, "    5879")),
    row_of((10, "Non-Tax-Deferred Investments"), (45, "    3497"), (55, "    1209"),
           (65, "    4706")),
    row_of((10, "Insurance & Other Accumulations"), (45, "    4153"), (55, "       0"),
           (65, "    4153")),
    row_of((10, "Income After Retirement"), (45, "    4277"), (55, "       0"),
           (65, "    4277")),
    row_of((15, "Estate Adjustment"), (65, "   -2711")),
    row_of((15, "Estimated Taxes"), (65, "   16095")),
    row_of((15, "Annual Retirement Funds until Client age: "), (57, "88"), (65, "   78690")),
    row_of((3, "Fully tax deferred would save $"), (34, "     948"), (43, "tax annually"),
           (58, "GAP"), (63, "   15373")),
]
HEADER = [
    "PRE-RETIRE: Real Rate -0.0481 Tax Rate -0.3249 Extra Annual Taxes -     948",
    "POST-RETIRE: Real Rate -0.0288 Tax Rate -0.2926 Pre-Estate Balance -  644898",
]

# The figures of the working in the scenario, to the cent.
FIGURES = {
    ("needs", "total_income"): 121200.00,
    ("needs", "federal_tax"): 24383.19,
    ("needs", "state_tax"): 1462.99,
    ("needs", "fica"): 6930.80,
    ("needs", "savings"): 4000.00,
    ("needs", "spendable_income"): 84423.02,
    ("needs", "spending_percentage"): 0.75,
    ("needs", "retirement_needs"): 63317.26,
    ("funds", "social_security", "client"): 16517.42,
    ("funds", "social_security", "spouse"): 6203.25,
    ("funds", "social_security", "total"): 21683.45,
    ("funds", "social_security", "pre62"): -1037.22,
    ("funds", "pension", "client"): 15000.00,
    ("funds", "pension", "spouse"): 6287.66,
    ("funds", "pension", "total"): 21287.66,
    ("funds", "profit_sharing", "total"): 8202.66,
    ("funds", "deferred_compensation", "client"): 15294.03,
    ("funds", "deferred_compensation", "total"): 20076.31,
    ("funds", "ira", "spouse"): 967.55,
    ("funds", "ira", "total"): 7231.10,
    ("funds", "thrift", "total"): 5878.70,
    ("funds", "non_tax_deferred", "total"): 4706.05,
    ("funds", "insurance", "total"): 4153.45,
    ("funds", "income_after_retirement", "client"): 4276.72,
    ("funds", "estate_adjustment"): -2711.14,
    ("funds", "estimated_taxes"): 16095.00,
    ("funds", "annual_funds"): 78689.95,
    ("funds", "funds_last_until_age"): 88,
    ("gap",): 15372.68,
    ("tax_deferral_saving",): 947.78,
    ("pre_retirement", "tax_rate"): 0.3248621,
    ("post_retirement", "tax_rate"): 0.2925946,
    ("post_retirement", "pre_estate_balance"): 644897.63,
}
RATES = {
    ("pre_retirement", "real_rate"): 0.0480769,
    ("post_retirement", "real_rate"): 0.0288462,
    ("pre_retirement", "tax_rate"): 0.3248621,
    ("post_retirement", "tax_rate"): 0.2925946,
}

folder = clitest.scratch()
clitest.household(folder)
before = clitest.listing(folder)

r = clitest.run(binary, "-C", folder, "report", "SMIT")
t.equal(r.status, 0, "text: exit status")
t.equal(r.err, "", "text: nothing on stderr")
t.equal(r.out.split("\n"), REPORT + [""] + HEADER + [""], "text: the report screen's rows")

# The code is typed in any case, and -C may follow the command.
r = clitest.run(binary, "report", "smit", "--format", "json", "-C", folder)
t.equal(r.status, 0, "json: exit status")
t.equal(r.err, "", "json: nothing on stderr")
doc = json.loads(r.out)
t.equal(doc["code"], "SMIT", "json: code")
t.equal(doc["tax_year"], 1995, "json: tax year")
for path, want in FIGURES.items():
    got = doc
    for name in path:
        got = got.get(name) if isinstance(got, dict) else None
    t.near(got, want, "json: " + ".".join(path))
for path, want in RATES.items():
    t.near(doc[path[0]][path[1]], want, "json: " + ".".join(path), within=2e-7)
# The report's figures are these numbers rounded.
t.equal(round(doc["gap"]), 15373, "json: the GAP rounds to the report's")

# Every field of the three files by its record name: the text as typed,
# without the blanks that pad it, and the value the program reads from it.
inputs = doc["inputs"]
t.equal(inputs.get("sal"), {"text": "52000", "value": 52000}, "json: inputs.sal")
t.equal(inputs.get("sblind"), {"text": "y", "value": True}, "json: inputs.sblind")
t.equal(inputs.get("ss"), {"text": "n", "value": False}, "json: inputs.ss")
t.equal(inputs.get("agee1"), {"text": "67", "value": 67}, "json: inputs.agee1")
t.equal(inputs.get("sothyrs"), {"text": "0", "value": 0}, "json: inputs.sothyrs")
t.equal(inputs.get("spend"), {"text": ".75", "value": 0.75}, "json: inputs.spend")
t.equal(len(inputs), 20 + 33 + 8, "json: every field of the three files")
stored = []
for data in (clitest.INCOME, clitest.FUNDS, clitest.ASSUMPTIONS):
    stored += [text.rstrip() for text in data.decode().split("\n")[1].split("|")[:-1]]
t.equal([i["text"] for i in inputs.values()], stored, "json: the inputs in file order, as typed")

# Every number is the shortest text that reads back as the engine's single-
# precision figure: 24383.19 is the float 24383.189453125, the federal tax.
f32 = clitest.f32


def numbers(node):
    if isinstance(node, dict):
        for v in node.values():
            yield from numbers(v)
    elif isinstance(node, list):
        for v in node:
            yield from numbers(v)
    elif isinstance(node, str) and node[:1] in "-0123456789" and node not in ("-",):
        yield node


raw = json.loads(r.out, parse_float=str, parse_int=str)
t.equal(raw["needs"]["federal_tax"], "24383.19", "json: the federal tax as the shortest text")
t.equal(f32(float(raw["needs"]["federal_tax"])), 24383.189453125, "json: reads back as the float")
for text in numbers({k: v for k, v in raw.items() if k not in ("code", "inputs")}):
    value = f32(float(text))
    digits = len(text.lstrip("-").replace(".", "").strip("0"))
    shorter = [d for d in range(1, digits) if f32(float("%.*g" % (d, value))) == value]
    t.check(not shorter, "json: %s is not the shortest text of its float" % text)

# Large figures in plain digits: an exponent only where it is the shorter
# text (1.6350531e+07 is 16350531).
rich = clitest.scratch()
clitest.household(rich)
clitest.write(rich, "SMIT10", clitest.INCOME.replace(b"52000  |", b"9999999|"))
raw = json.loads(clitest.run(binary, "report", "SMIT", "--format", "json", "-C", rich).out,
                 parse_float=str, parse_int=str)
long_texts = []
for text in numbers({k: v for k, v in raw.items() if k not in ("code", "inputs")}):
    plain = format(decimal.Decimal(text), "f")
    if "." in plain:
        plain = plain.rstrip("0").rstrip(".")
    if "e" in text.lower() and len(plain) <= len(text):
        long_texts.append(text)
t.check(any(len(text.split(".")[0].lstrip("-")) >= 7 for text in numbers(raw["needs"])),
        "json: the rich household has figures of millions")
t.equal(long_texts, [], "json: no exponent where plain digits are as short")
clitest.remove(rich)

# A figure written as on paper reads as the program reads it.
typed = clitest.scratch()
clitest.household(typed)
clitest.write(typed, "SMIT10", clitest.INCOME.replace(b"52000  |", b"92,000 |"))
doc = json.loads(clitest.run(binary, "report", "smit", "--format", "json", "-C", typed).out)
t.equal(doc["inputs"]["sal"], {"text": "92,000", "value": 92000}, "json: 92,000 reads as 92000")
t.equal(doc["format"], 1, "json: the document's format")
t.equal(list(doc)[0], "format", "json: format is the first member")
clitest.remove(typed)

t.equal(clitest.listing(folder), before, "the folder is as it was")
clitest.remove(folder)
t.finish()
