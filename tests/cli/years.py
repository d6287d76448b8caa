"""years: the married household year by year through the real binary. Each
fund's balance at its owner's retirement is the worksheet's, every fund is
spent after its fifteenth payout, the year both are retired pays the
report's rows, and the text, JSON and CSV tell the same figures."""

import csv
import io
import json
import os
import sys

import clitest

binary = sys.argv[1]
t = clitest.Failures()
folder = clitest.scratch()
clitest.household(folder)
before = clitest.listing(folder)


def run(*args):
    r = clitest.run(binary, "-C", folder, *args)
    t.equal((r.status, r.err), (0, ""), " ".join(args) + ": status and stderr")
    return r.out


doc = json.loads(run("years", "SMIT", "--format", "json"))
report = json.loads(run("report", "SMIT", "--format", "json"))
lines = {line["label"]: line["value"]
         for section in json.loads(run("explain", "SMIT", "--format", "json"))["sections"]
         for line in section["lines"]}
rows = doc["rows"]
t.equal(list(doc)[:3], ["format", "code", "payout_years"], "json: first members")
# Client 55 retiring at 67, spouse 52 at 60: 12 years, then 15 payouts.
t.equal((len(rows), rows[0]["age"], rows[0]["spouse_age"], doc["all_retired_year"]),
        (27, 55, 52, 12), "json: rows from today to the client's fifteenth payout")

# At the spouse's retirement (year 8) the spouse's funds are the worksheet's;
# beside them the client's profit sharing grows from 30,000 with 2,000 a year.
real = lines["Real return before retirement"]
grown = 30000 * (1 + real) ** 8 + 2000 * ((1 + real) ** 8 - 1) / real
t.near(rows[8]["balances"]["profit_sharing"],
       lines["Spouse's profit sharing at retirement"] + grown,
       "year 8: profit sharing is the spouse's at retirement and the client's grown", 0.05)
# At the client's retirement (year 12) the spouse's 401(k) has paid out four
# years at the real return after retirement.
after = lines["Real return after retirement"]
left = (lines["Spouse's 401(k) at retirement"] * (1 + after) ** 4
        - lines["Spouse's 401(k) payout"] * ((1 + after) ** 4 - 1) / after)
t.near(rows[12]["balances"]["deferred"], lines["Client's 401(k) at retirement"] + left,
       "year 12: the client's 401(k) at retirement and what the spouse's has left", 0.05)

# The table ends at the last year the plan counts, which still pays: the
# client's fifteenth payout at 81. The spouse's funds, paid down at 75
# (year 20 + 3), hold 0 from then on, exactly, in every format.
t.equal((rows[-1]["age"], round(rows[-1]["income"]["ira"])), (81, 6264),
        "the last row is the client's fifteenth payout")
t.check(doc["horizon"] == "The plan counts 15 years of payments from each retirement; "
        "Social Security and pensions continue for life.", "json: the horizon said")
for row in rows[23:]:
    t.equal(row["balances"]["lump_sum"], 0, "year %d: the spouse's lump sum paid down" % row["year"])

# From the year both are retired each row has the need, the taxes and what is
# left: at 67 the report's 63,317, 16,095 and 78,690; at 78, with the
# spouse's payouts ended, the taxes shared by 76,875 of 97,496 of income.
need = report["needs"]["retirement_needs"]
taxes = report["funds"]["estimated_taxes"]
for row in rows:
    if row["year"] < 12:
        t.equal((row["need"], row["estimated_taxes"], row["annual_funds"]), (None, None, None),
                "year %d: no need before both are retired" % row["year"])
        continue
    share = taxes * row["total_income"] / rows[12]["total_income"]
    t.near(row["need"], need, "year %d: the need" % row["year"], 0.01)
    t.near(row["estimated_taxes"], share, "year %d: the taxes" % row["year"], 0.05)
    t.near(row["annual_funds"], row["total_income"] + report["funds"]["estate_adjustment"] - share,
           "year %d: the funds left" % row["year"], 0.05)
t.near(rows[12]["annual_funds"], report["funds"]["annual_funds"], "year 12: the report's funds", 0.05)
t.near(rows[23]["estimated_taxes"], 16095.06 * 76875.23 / 97496.37, "year 23 by hand", 1)

funds = report["funds"]
ROWS = ["social_security", "pension", "profit_sharing", "deferred_compensation", "ira", "thrift",
        "non_tax_deferred", "insurance", "income_after_retirement"]
t.equal(list(rows[12]["income"]), ROWS, "the incomes under the report's own names")
for row in ROWS:
    t.near(rows[12]["income"][row], funds[row]["total"],
           "year 12, both retired: %s is the report's row" % row, 0.01)

# The CSV is the JSON's figures as the report rounds them.
table = list(csv.DictReader(io.StringIO(run("years", "SMIT", "--format", "csv"))))
t.equal(len(table), len(rows), "csv: a row a year")
for got, want in zip(table, rows):
    for word, value in want["balances"].items():
        shown = "" if value is None else str(round(value) if round(value) != 0 else 0)
        t.equal(got["balance_" + word], shown, "csv: year %d %s" % (want["year"], word))

text = run("years", "SMIT")
t.check(text.startswith("Fund balances at the start of each year, in today's dollars\n"),
        "text: the balances table first")
t.check("   67     64" in text and "Retirement income during each year" in text,
        "text: the rows by both ages, and the income table")

for want in rows[-1:]:
    got = table[-1]
    t.equal((got["estimated_taxes"], got["annual_funds"], got["need"]),
            tuple(str(round(want[k])) for k in ("estimated_taxes", "annual_funds", "need")),
            "csv: the last row's taxes, funds and need")
t.equal(table[0]["need"], "", "csv: no need before retirement")
last_line = [line for line in text.splitlines() if line.startswith("   81")]
t.check(len(last_line) == 2 and not any(line.startswith("   82") for line in text.splitlines()),
        "text: both tables end at 81")
t.check("The plan counts 15 years of payments from each retirement" in text, "text: the horizon")

# A spouse's age typed "05" is no spouse to the plan (only the first
# character is read): no spouse's age in any row, in any format.
odd = clitest.scratch()
clitest.household(odd)
with open(os.path.join(odd, "SMIT10"), "rb") as f:
    income = f.read()
clitest.write(odd, "SMIT10", income.replace(b"|52|", b"|05|", 1))
r = clitest.run(binary, "-C", odd, "years", "SMIT", "--format", "json")
t.equal(r.status, 0, "05: status")
t.equal({row["spouse_age"] for row in json.loads(r.out)["rows"]}, {None}, "05: no spouse's age")
r = clitest.run(binary, "-C", odd, "years", "SMIT", "--format", "csv")
t.equal({row["spouse_age"] for row in csv.DictReader(io.StringIO(r.out))}, {""}, "05: csv")
clitest.remove(odd)

r = clitest.run(binary, "-C", folder, "years", "NONE")
t.equal((r.status, r.out, len(r.err_lines)), (3, "", 1), "no such client: status 3, one line")
t.equal(clitest.listing(folder), before, "the folder is as it was")
clitest.remove(folder)
t.finish()
