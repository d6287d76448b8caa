"""whatif: the household's what-if file with two items changed (spendable
income +1000, spending .80): exactly those two are listed, the needs follow
them, the funds stay the saved plan's, and the GAP's change is the
difference of the two GAPs. A client without a what-if file: status 3."""

import json
import sys

import clitest

binary = sys.argv[1]
t = clitest.Failures()

folder = clitest.scratch()
clitest.household(folder)
clitest.write(folder, "SMIT12",
              b"SMIT FILE \n"
              b"1000   |.80    |1.0    |88|.09    |.04    |.07    |0|67|60|0|0|y      |n      |"
              b"50000  |\n")
before = clitest.listing(folder)

# By hand: spendable 84423.02 + 1000 = 85423.02, needs .80 x 85423.02 =
# 68338.42. Neither item reaches a fund, so the funds are the saved plan's,
# 78689.95, and the GAP is 78689.95 - 68338.42 = 10351.53.
r = clitest.run(binary, "-C", folder, "whatif", "SMIT", "--format", "json")
t.equal(r.status, 0, "json: exit status")
t.equal(r.err, "", "json: nothing on stderr")
doc = json.loads(r.out)
t.equal(doc["changes"], [
    {"item": "need5", "word": "income-change",
     "label": "1.  Spendable Income Increase or -Decrease", "from": "0", "to": "1000"},
    {"item": "spend", "word": "spending", "label": "2.  Retirement Spending Percentage",
     "from": ".75", "to": ".80"},
], "json: the two changed items")
base, what = doc["base"], doc["whatif"]
t.near(base["gap"], 15372.68, "json: the saved plan's GAP")
t.near(what["needs"]["spendable_income"], 85423.02, "json: what-if spendable income")
t.near(what["needs"]["retirement_needs"], 68338.42, "json: what-if needs")
t.near(what["funds"]["annual_funds"], 78689.95, "json: what-if annual funds")
t.near(what["gap"], 10351.53, "json: what-if GAP")
# The GAP's change: 10351.53 - 15372.68.
t.near(what["gap"] - base["gap"], -5021.15, "json: the GAP change")

r = clitest.run(binary, "-C", folder, "whatif", "SMIT")
t.equal(r.status, 0, "text: exit status")
lines = r.out.split("\n")
t.equal(lines[:3], ["1.  Spendable Income Increase or -Decrease: 0 → 1000",
                    "2.  Retirement Spending Percentage: .75 → .80", ""],
        "text: the changed items, then a blank line")
table = {line[:34].rstrip(): line[34:].split() for line in lines[4:] if line}
t.equal(lines[3].split(), ["Saved", "plan", "What-if", "Change"], "text: the column heads")
t.equal(table.get("Spendable Income"), ["84423", "85423", "+1000"], "text: spendable income")
t.equal(table.get("Estimated Retirement Needs"), ["63317", "68338", "+5021"], "text: needs")
t.equal(table.get("Annual Retirement Funds"), ["78690", "78690", "0"], "text: annual funds")
# 10351.53 shows as 10352: 10352 - 15373 = -5021.
t.equal(table.get("GAP"), ["15373", "10352", "-5021"], "text: GAP")
t.equal(len(table), 15, "text: every figure of the table")

t.equal(clitest.listing(folder), before, "the folder is as it was")

r = clitest.run(binary, "-C", folder, "whatif", "NONE")
t.equal(r.status, 3, "unknown client: exit status")
clitest.household(folder, b"SOLO", files=("10", "11", "13"))
r = clitest.run(binary, "-C", folder, "whatif", "SOLO")
t.equal(r.status, 3, "no what-if file: exit status")
t.equal(r.out, "", "no what-if file: no output")
t.check(len(r.err_lines) == 1 and "SOLO12" in r.err and "what-if" in r.err,
        "no what-if file: one line naming it: %r" % r.err)

# The contribution changes: the cycle computes from each contribution
# rewritten as the saved one plus its change, "%7.0f", and whatif's inputs
# give it so. The saved contributions are 2000 (selcont), 1500 (thrcont)
# and 1000 (taxcont); the spouse's have no change.
contributions = clitest.scratch()
clitest.household(contributions, files=("10", "11", "13"))
clitest.write(contributions, "SMIT12",
              b"SMIT FILE \n"
              b"0|.75    |1.0    |88|.09    |.04    |.07    |.6|67|60|-1500|$1,250|y      |n      |"
              b"50000  |\n")
r = clitest.run(binary, "-C", contributions, "whatif", "SMIT", "--format", "json")
t.equal(r.status, 0, "contributions: exit status")
doc = json.loads(r.out)
# [field, saved text, the cycle's text and value]
for name, saved, text, value in [
        ("selcont", "2000", "2001", 2001),  # 2000 + .6 = 2000.6, whole dollars: 2001
        ("thrcont", "1500", "0", 0),        # 1500 - 1500
        ("taxcont", "1000", "2250", 2250),  # 1000 + $1,250
        ("sselcont", "0", "0", 0)]:
    t.equal(doc["base"]["inputs"][name], {"text": saved, "value": float(saved)},
            "contributions: the saved plan's %s" % name)
    t.equal(doc["whatif"]["inputs"][name], {"text": text, "value": value},
            "contributions: the what-if's %s as the cycle used it" % name)
clitest.remove(contributions)

clitest.remove(folder)
t.finish()
