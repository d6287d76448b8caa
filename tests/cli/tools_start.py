"""solve and grid started from a what-if: --set WORD=TEXT changes items of
the saved plan as the what-if form would hold them. Every GAP is the one
`whatif` computes from a what-if file holding the same texts; spending
against the GAP worked by hand; the step next to the break-even a few cents
short is a shortfall, never "a GAP of 0"; and where the report's GAP is not
the tools' (a contribution with cents or stray characters), both are given
with the reason."""

import json
import sys

import clitest
import whatifs

binary = sys.argv[1]
t = clitest.Failures()

# By hand, as in the solve test: the funds 78689.95 and the spendable income
# 84423.02 do not move with the spending percentage, so the GAP is
# 78689.95 - spending x (84423.02 + change).
FUNDS, SPENDABLE = 78689.95, 84423.02


def run(folder, *args):
    return clitest.run(binary, "-C", folder, *args)


def sets(start):
    return [a for word, text in start.items() for a in ("--set", word + "=" + text)]


folder = clitest.scratch()
clitest.household(folder)
before = clitest.listing(folder)
check = whatifs.WhatIf(binary)

# Starts as typed on the what-if form: a comma between digits, cents on a
# contribution change, a rate without its leading 0, two items at once.
STARTS = [
    {"spending": ".85"},
    {"retirement-age": "64", "return": ".08"},
    {"income-change": "1,000", "inflation": ".05"},
    {"contribution": "9500.5"},
    # The form's other items: the whole what-if form as it is typed.
    {"confidence": ".5"},
    {"client-cola": "n", "spouse-cola": "y", "estate": "0"},
]
for start in STARTS:
    what = "start %r" % start
    start_gap = check.gap(start)
    for word in ["retirement-age", "spending", "return"]:
        r = run(folder, "solve", "SMIT", "--for", word, *sets(start), "--format", "json")
        t.equal((r.status, r.err), (0, ""), what + ", " + word + ": status and stderr")
        doc = json.loads(r.out)
        t.equal(doc["start_gap"], start_gap, what + ", " + word + ": the start's GAP is whatif's")
        t.near(doc["saved_gap"], 15372.68, what + ", " + word + ": the saved GAP", 0.05)
        at = dict(start, **{word: doc["value"]})
        t.equal(doc["gap"], check.gap(at), what + ", " + word + ": the value's GAP is whatif's")
        t.check(doc["gap"] >= 0, what + ", " + word + ": the value closes the GAP")
        if doc["previous"] is not None:
            at = dict(start, **{word: doc["previous"]["value"]})
            t.equal(doc["previous"]["gap"], check.gap(at),
                    what + ", " + word + ": the previous GAP is whatif's")
        text = run(folder, "solve", "SMIT", "--for", word, *sets(start))
        t.equal(text.out.split("\n", 1)[1], doc["sentence"],
                what + ", " + word + ": the sentence is the text's")

    # The grid around the start's values, every cell whatif's.
    r = run(folder, "grid", "SMIT", "--rows", "retirement-age=63:66:1", "--cols", "spending",
            *sets(start), "--format", "json")
    t.equal(r.status, 0, what + ": grid status")
    g = json.loads(r.out)
    t.equal(g["start_gap"], start_gap, what + ": the grid's start GAP")
    for i, j in [(0, 0), (3, 4), (2, 3)]:
        items = dict(start, **{"retirement-age": g["rows"]["values"][i],
                               "spending": g["cols"]["values"][j]})
        t.equal(g["gap"][i][j], check.gap(items), what + ": cell %d,%d is whatif's" % (i, j))

# Spending from .95: the start's GAP 78689.95 - .95 x 84423.02 = -1511.92;
# the break-even is still .9320 (GAP 8), 0.0180 lower.
r = run(folder, "solve", "SMIT", "--for", "spending", "--set", "spending=.95")
t.equal(r.out.split("\n"), [
    "2. Retirement Spending Percentage (spending)",
    "0.9320 gives a GAP of 8.",
    "One step less favourable, 0.9321 gives a GAP of -1.",
    "The what-if has 0.9500 and a GAP of -1512: closing it takes 0.0180 lower.",
    "The saved plan has 0.7500 and a GAP of 15373.",
    "",
], "from .95: the what-if's line and the saved plan's")

# A few cents short. With the income change 20497 the needs at .75 are
# .75 x (84423.02 + 20497) = 78690.02, 7 cents above the funds; at .7499
# they are 78679.52, GAP 10.43.
for args, lines in [
    (["--for", "income-change"],
     ["20496 gives a GAP of 1.",
      "One step less favourable, 20497 gives a shortfall of less than $1.",
      "The saved plan has 0 and a GAP of 15373: room of 20496 more."]),
    (["--for", "spending", "--set", "income-change=20497"],
     ["0.7499 gives a GAP of 10.",
      "One step less favourable, 0.7500 gives a shortfall of less than $1.",
      "The what-if has 0.7500 and a shortfall of less than $1: closing it takes 0.0001 lower.",
      "The saved plan has 0.7500 and a GAP of 15373."]),
]:
    r = run(folder, "solve", "SMIT", *args)
    t.equal(r.out.split("\n")[1:-1], lines, " ".join(args) + ": a shortfall of cents")
    doc = json.loads(run(folder, "solve", "SMIT", *args, "--format", "json").out)
    t.check(-0.5 < doc["previous"]["gap"] < 0, " ".join(args) + ": a few cents short: %r" %
            doc["previous"]["gap"])
    t.near(doc["gap"], FUNDS - (0.7499 if "spending" in args else 0.75) *
           (SPENDABLE + 20497 - (0 if "spending" in args else 1)), " ".join(args) + ": by hand",
           0.05)

# The grid from age 65 and spending .85: the default rows around 65, the
# what-if's cell in brackets and the saved plan's values starred.
start = {"retirement-age": "65", "spending": ".85"}
g = json.loads(run(folder, "grid", "SMIT", *sets(start), "--format", "json").out)
t.equal(g["rows"]["values"], [62, 63, 64, 65, 66, 67, 68], "grid: rows around the what-if's 65")
t.equal((g["start"], g["saved"]), ({"row": 3, "col": 2}, {"row": 5, "col": 2}),
        "grid: the what-if's cell and the saved plan's")
t.equal(g["start_gap"], check.gap(start), "grid: the start's GAP is whatif's")
lines = run(folder, "grid", "SMIT", *sets(start)).out.split("\n")
t.equal(lines[2:4], [
    "[ ] marks the what-if's cell: 65 and 0.0900, GAP %.0f." % g["start_gap"],
    "* marks the saved plan's values: 67 and 0.0900; the saved plan's GAP is 15373.",
], "grid text: what the marks mean")
rows = [line.split() for line in lines[lines.index("") + 2:] if line]
t.equal((rows[3][3], rows[5][3]), ("[%.0f]" % g["gap"][3][2], "%.0f*" % g["gap"][5][2]),
        "grid text: the two cells marked")
t.equal(clitest.listing(folder), before, "the folder is as it was")
check.remove()
clitest.remove(folder)

# A contribution the what-if cycle rewrites in whole dollars ("%7.0f"): the
# report reads 2000.5 or 1.2, every cycle 2000 or 1, so the GAPs differ and
# both are given, the report's as report prints it, the tools' as whatif's
# cycle of the saved items computes it.
for field, typed in [(b"25000  |2000   |", b"25000  |2000.5 |"), (b"20000  |1500   |", b"20000  |1.2.3  |")]:
    folder = clitest.scratch()
    clitest.household(folder)
    clitest.write(folder, "SMIT11", clitest.FUNDS.replace(field, typed))
    what = typed.decode()
    report = json.loads(run(folder, "report", "SMIT", "--format", "json").out)["gap"]
    cycle = json.loads(run(folder, "whatif", "SMIT", "--format", "json").out)["whatif"]["gap"]
    t.check(report != cycle, what + ": the report's GAP is not the cycle's")
    doc = json.loads(run(folder, "solve", "SMIT", "--for", "return", "--format", "json").out)
    t.equal((doc["report_gap"], doc["saved_gap"]), (report, cycle), what + ": both GAPs")
    note = ["The plan's report takes the contributions as typed: GAP %.0f." % report,
            "These figures take the contributions in whole dollars, as every what-if cycle "
            "rewrites them: saved GAP %.0f." % cycle]
    t.check(doc["sentence"].endswith("\n".join(note) + "\n"), what + ": solve's note: %r" %
            doc["sentence"])
    out = run(folder, "grid", "SMIT").out.split("\n")
    t.equal(out[3:5], note, what + ": grid's note")
    clitest.remove(folder)

# No value closes the GAP and the best one found is a few cents short (it
# rounds to 0): a shortfall of less than $1, never "the best GAP found is 0".
# The income change and the spending percentage move the need, not the
# funds: need = spending x (spendable + change), so from the best GAP at one
# start the change that leaves it just below 0 follows; a few spending
# percentages give one within half a dollar.
folder = clitest.scratch()
clitest.household(folder)


def best_found(spend, change):
    # "Funds last until": no age closes a GAP that large; its best is where
    # the funds are most.
    r = run(folder, "solve", "SMIT", "--for", "last-until", "--set", "spending=" + spend,
            "--set", "income-change=%d" % change, "--format", "json")
    doc = json.loads(r.out)
    return doc["best"]["gap"] if not doc["solved"] else None, doc.get("sentence", "")


far, _ = best_found(".75", 1000000)
funds = far + .75 * (SPENDABLE + 1000000)
found = None
for spend in (".75", ".7501", ".7502", ".7503", ".7504", ".7505", ".7506", ".7507"):
    s = float(spend)
    change = int((funds - s * SPENDABLE) / s) + 1
    gap, sentence = best_found(spend, change)
    if gap is not None and -0.5 < gap < 0:
        found = sentence
        break
t.check(found is not None, "a start whose best GAP is cents short")
t.check(found is not None and "the best GAP found is a shortfall of less than $1, at " in found,
        "cents short at best: %r" % found)
clitest.remove(folder)
t.finish()
