"""solve: for every item word, the value found closes the married household's
GAP and the value one step less favourable does not, both GAPs as `whatif`
computes them from a what-if file; spending and the income change against
the GAP worked by hand; the already-closed room, the no-solution case (exit
status 1) and the note where the GAP is not monotone."""

import json
import sys

import clitest
import whatifs

binary = sys.argv[1]
t = clitest.Failures()

# By hand, from the report's figures: the funds 78689.95 do not depend on
# the spending percentage nor on the spendable income change, so the GAP is
# 78689.95 - spending x (84423.02 + change). It closes up to spending
# 78689.95 / 84423.02 = 0.93209 and a change of 78689.95 / 0.75 - 84423.02
# = 20496.91.
FUNDS, SPENDABLE = 78689.95, 84423.02
HAND = {
    "spending": (0.9320, FUNDS - 0.9320 * SPENDABLE, 0.9321, FUNDS - 0.9321 * SPENDABLE),
    "income-change": (20496, FUNDS - 0.75 * (SPENDABLE + 20496), 20497,
                      FUNDS - 0.75 * (SPENDABLE + 20497)),
}
# Where the least favourable end of the range still closes the GAP: retiring
# the spouse at the present age 52, each contribution stopped (minus the
# present 2000, 1500 and 1000), funds lasting until 99, the most two digits
# hold.
RANGE_ENDS = {"spouse-retirement-age": 52, "contribution": -2000, "deferred-contribution": -1500,
              "taxable-contribution": -1000, "last-until": 99}


def solve(folder, word, fmt="json"):
    return clitest.run(binary, "-C", folder, "solve", "SMIT", "--for", word, "--format", fmt)


folder = clitest.scratch()
clitest.household(folder)
before = clitest.listing(folder)
check = whatifs.WhatIf(binary)

for word in whatifs.WORDS:
    r = solve(folder, word)
    t.equal((r.status, r.err), (0, ""), word + ": status and stderr")
    doc = json.loads(r.out)
    t.equal(list(doc), ["format", "item", "solved", "value", "gap", "previous", "monotone", "saved_value",
                        "saved_gap", "report_gap", "start_value", "start_gap", "sentence"],
            word + ": keys")
    # Confidence 1.0: the saved items' cycle is the report's GAP 15372.68.
    t.near(doc["saved_gap"], 15372.68, word + ": the saved GAP", 0.05)
    t.equal(doc["report_gap"], doc["saved_gap"], word + ": the report's GAP")
    t.equal((doc["item"], doc["solved"]), (word, True), word + ": item and solved")
    t.check(isinstance(doc["monotone"], bool), word + ": monotone is true or false")
    gap = check.gap({word: doc["value"]})
    t.equal(doc["gap"], gap, word + ": the GAP is what-if's")
    t.check(gap >= 0, word + ": the value closes the GAP: %r" % gap)
    prev = doc["previous"]
    if prev is None:
        t.equal(doc["value"], RANGE_ENDS.get(word), word + ": no previous only at the range end")
        continue
    t.equal(list(prev), ["value", "gap"], word + ": previous keys")
    t.near(prev["value"] - doc["value"], whatifs.WORDS[word][2], word + ": one step", 1e-9)
    prev_gap = check.gap({word: prev["value"]})
    t.equal(prev["gap"], prev_gap, word + ": the previous GAP is what-if's")
    t.check(prev_gap < 0, word + ": the previous value leaves a GAP: %r" % prev_gap)
    if word in HAND:
        v, g, pv, pg = HAND[word]
        t.near(doc["value"], v, word + ": value by hand", 1e-9)
        t.near(doc["gap"], g, word + ": GAP by hand", 0.05)
        t.near(prev["value"], pv, word + ": previous value by hand", 1e-9)
        t.near(prev["gap"], pg, word + ": previous GAP by hand", 0.05)

# Text, the GAP already closed at the saved 67 (GAP 15373): the room down to
# the earliest age, from the JSON answer checked above.
doc = json.loads(solve(folder, "retirement-age").out)
r = solve(folder, "retirement-age", "text")
t.equal((r.status, r.err), (0, ""), "text: status and stderr")
age, prev = round(doc["value"]), doc["previous"]
t.equal(r.out.split("\n"), [
    "3a. Client Age at Retirement (retirement-age)",
    "%d gives a GAP of %.0f." % (age, doc["gap"]),
    "One step less favourable, %d gives a GAP of %.0f." % (age - 1, prev["gap"]),
    "The saved plan has 67 and a GAP of 15373: room of %d years earlier." % (67 - age),
    "",
], "text: retirement age")
r = solve(folder, "spending", "text")
t.equal(r.out.split("\n")[1:4], [
    "0.9320 gives a GAP of 8.",
    "One step less favourable, 0.9321 gives a GAP of -1.",
    "The saved plan has 0.7500 and a GAP of 15373: room of 0.1820 higher.",
], "text: spending, four decimals")
r = solve(folder, "contribution", "text")
t.equal(r.out.split("\n")[2],
        "-2000 is the end of the range searched (-2000 to 9999999): no value one step less "
        "favourable.", "text: the end of the range")
t.equal(clitest.listing(folder), before, "the folder is as it was")
check.remove()
clitest.remove(folder)

# Spending 2.0: needs of 168846.04 that no age the funds last until closes.
# The best GAP found is the highest of all 44 ages 56 to 99, each computed
# by whatif here.
folder = whatifs.saved_folder("2.0")
check = whatifs.WhatIf(binary, "2.0")
r = solve(folder, "last-until")
t.equal((r.status, r.err), (1, ""), "no solution: exit status 1, nothing on stderr")
doc = json.loads(r.out)
t.equal(list(doc), ["format", "item", "solved", "best", "monotone", "saved_value", "saved_gap",
                   "report_gap", "start_value", "start_gap", "sentence"], "no solution: keys")
t.equal(doc["solved"], False, "no solution: solved")
gaps = {age: check.gap({"last-until": age}) for age in range(56, 100)}
t.check(max(gaps.values()) < 0, "no solution: no age closes the GAP")
t.equal(doc["best"]["gap"], max(gaps.values()), "no solution: the best GAP")
t.equal(doc["best"]["gap"], gaps.get(doc["best"]["value"]), "no solution: where")
r = solve(folder, "last-until", "text")
t.equal(r.status, 1, "no solution, text: exit status")
t.equal(r.out.split("\n")[1], "No value from 56 to 99 closes the GAP: the best GAP found is "
        "%.0f, at %d." % (doc["best"]["gap"], doc["best"]["value"]), "no solution: text")
check.remove()
clitest.remove(folder)

# Spending .93: the GAP rises and falls again with the age the funds last
# until (the pre-62 levelling), as whatif shows age by age.
folder = whatifs.saved_folder(".93")
check = whatifs.WhatIf(binary, ".93")
gaps = [check.gap({"last-until": age}) for age in range(56, 100)]
rises = any(b > a + 0.01 for a, b in zip(gaps, gaps[1:]))
falls = any(b < a - 0.01 for a, b in zip(gaps, gaps[1:]))
t.check(rises and falls, "not monotone: whatif shows the GAP rising and falling")
doc = json.loads(solve(folder, "last-until").out)
t.equal((doc["solved"], doc["monotone"]), (True, False), "not monotone: solved, flagged")
t.equal(doc["gap"], gaps[round(doc["value"]) - 56], "not monotone: the GAP of the value")
t.check(doc["gap"] >= 0 > doc["previous"]["gap"], "not monotone: still an edge")
r = solve(folder, "last-until", "text")
t.equal(r.out.split("\n")[-3:], ["Note: the GAP does not move one way with last-until here:",
                                  "another value may also be an edge.", ""],
        "not monotone: the note")
check.remove()
clitest.remove(folder)

# A confidence below 1: the report still counts the Social Security of
# 21683.45 in full (GAP 15372.68), every cycle only its share. The saved
# line, the room and the values beside them are all cycles, as whatif
# computes them; a note names both GAPs. With no benefits the GAP at 67 is
# below 0: the 21683.45 lost is more than the surplus and the taxes saved
# (at most 85% of the benefits taxed).
for confid, percent in [("0", "0%"), (".5", "50%")]:
    folder = clitest.scratch()
    clitest.household(folder)
    clitest.write(folder, "SMIT13", clitest.ASSUMPTIONS.replace(b"1.0    |",
                                                               confid.ljust(7).encode() + b"|"))
    check = whatifs.WhatIf(binary)
    check.saved["confid"] = confid
    saved = check.gap()
    what = "confidence %s: " % confid
    if confid == "0":
        t.check(saved < 0, what + "the saved plan falls short: %r" % saved)
    doc = json.loads(solve(folder, "retirement-age").out)
    t.equal(doc["saved_gap"], saved, what + "the saved GAP is whatif's")
    t.near(doc["report_gap"], 15372.68, what + "the report's GAP", 0.05)
    t.equal(doc["gap"], check.gap({"retirement-age": doc["value"]}), what + "the value's GAP")
    r = solve(folder, "retirement-age", "text")
    age = round(doc["value"])
    years = abs(age - 67)
    change = "%d year%s %s" % (years, "" if years == 1 else "s", "earlier" if age < 67 else "later")
    t.equal(r.out.split("\n")[3:6], [
        "The saved plan has 67 and a GAP of %.0f: %s %s." %
        (saved, "room of" if saved >= 0 else "closing it takes", change),
        "The plan's report counts Social Security in full: GAP 15373.",
        "These figures count the confidence percentage of it, %s: saved GAP %.0f." % (percent, saved),
    ], what + "the saved plan, the room and the note")
    check.remove()
    clitest.remove(folder)
t.finish()
