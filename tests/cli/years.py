"""years: the married household year by year through the real binary. Each
fund's balance at its owner's retirement is the worksheet's, every fund is
spent after its fifteenth payout, the year both are retired pays the
report's rows, and the text, JSON and CSV tell the same figures."""

import csv
import io
import json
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
        (28, 55, 52, 12), "json: rows from today to the year after the last payout")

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

for word, value in rows[-1]["balances"].items():
    t.check(value is None or abs(value) < 1, "the last year: %s spent (%r)" % (word, value))

funds = report["funds"]
REPORT_ROWS = {"social_security": "social_security", "pensions": "pension",
               "profit_sharing": "profit_sharing", "deferred": "deferred_compensation",
               "ira": "ira", "thrift": "thrift", "non_tax_deferred": "non_tax_deferred",
               "accumulations": "insurance", "other": "income_after_retirement"}
for word, row in REPORT_ROWS.items():
    t.near(rows[12]["income"][word], funds[row]["total"],
           "year 12, both retired: %s is the report's row" % word, 0.01)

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

r = clitest.run(binary, "-C", folder, "years", "NONE")
t.equal((r.status, r.out, len(r.err_lines)), (3, "", 1), "no such client: status 3, one line")
t.equal(clitest.listing(folder), before, "the folder is as it was")
clitest.remove(folder)
t.finish()
