"""grid: the married household's GAP over two items. The default grid is the
saved age 67 - 3 to + 3 by the saved return .09 - .02 to + .02; its marked
cell is the report's GAP and a few cells are what `whatif` computes. The
text, the CSV and the colours on a terminal show the same figures."""

import json
import os
import pty
import subprocess
import sys

import clitest
import whatifs

binary = sys.argv[1]
t = clitest.Failures()


def grid(folder, *args):
    return clitest.run(binary, "-C", folder, "grid", "SMIT", *args)


folder = clitest.scratch()
clitest.household(folder)
before = clitest.listing(folder)
check = whatifs.WhatIf(binary)
report = json.loads(clitest.run(binary, "-C", folder, "report", "SMIT", "--format", "json").out)

r = grid(folder, "--format", "json")
t.equal((r.status, r.err), (0, ""), "json: status and stderr")
doc = json.loads(r.out)
t.equal(list(doc), ["format", "rows", "cols", "gap", "saved", "saved_gap", "report_gap", "start",
                   "start_gap"], "json: keys")
t.equal(doc["rows"], {"item": "retirement-age", "values": [64, 65, 66, 67, 68, 69, 70]},
        "json: rows")
t.equal(doc["cols"], {"item": "return", "values": [0.07, 0.08, 0.09, 0.1, 0.11]}, "json: columns")
t.equal(doc["saved"], {"row": 3, "col": 2}, "json: the saved cell")
gap = doc["gap"]
t.equal([len(row) for row in gap], [5] * 7, "json: 7 rows of 5")
t.equal(gap[3][2], report["gap"], "json: the saved cell is the report's GAP")
t.equal((doc["saved_gap"], doc["report_gap"]), (gap[3][2], report["gap"]),
        "json: confidence 1.0, the saved GAP is the report's")
for i, j in [(0, 0), (6, 4), (1, 3)]:
    items = {"retirement-age": doc["rows"]["values"][i], "return": doc["cols"]["values"][j]}
    t.equal(gap[i][j], check.gap(items), "json: cell %d,%d is whatif's %r" % (i, j, items))

# Text: the same figures rounded as the report rounds them, the saved cell in
# brackets, no colour through a pipe.
r = grid(folder)
t.equal((r.status, r.err), (0, ""), "text: status and stderr")
lines = r.out.split("\n")
t.check("[ ] marks the saved plan's cell: 67 and 0.0900, GAP 15373." in lines,
        "text: what the mark means: %r" % lines[:4])
head = lines.index("") + 1
t.equal(lines[head].split(), ["retirement-age\\return", "0.0700", "0.0800", "0.0900", "0.1000",
                              "0.1100"], "text: the column values across")
rows = [line.split() for line in lines[head + 1:] if line]
t.equal([row[0] for row in rows], ["64", "65", "66", "67", "68", "69", "70"], "text: rows down")
t.equal(rows[3][3], "[15373]", "text: the saved cell marked")
t.equal([[c.strip("[]") for c in row[1:]] for row in rows],
        [["%.0f" % g for g in row] for row in gap], "text: the cells as the report rounds them")
t.check("\x1b[" not in r.out, "text: no colour through a pipe")
t.check(all(len(line) <= 80 for line in lines), "text: within 80 columns")

# CSV, with ranges given: the saved spending .75 and inflation .04 are off
# this grid.
ranges = ["--rows", "spending=0.80:0.95:0.05", "--cols", "inflation=0.02:0.05:0.015"]
doc = json.loads(grid(folder, *ranges, "--format", "json").out)
t.equal(doc["saved"], None, "ranges: no saved cell")
t.equal(doc["gap"][1][1], check.gap({"spending": 0.85, "inflation": 0.035}),
        "ranges: cell 1,1 is whatif's")
r = grid(folder, *ranges, "--format", "csv")
t.equal(r.status, 0, "csv: exit status")
t.check(r.out.endswith("\r\n") and "\n" not in r.out.replace("\r\n", ""), "csv: CR LF lines")
t.equal([line.split(",") for line in r.out.split("\r\n")],
        [["spending\\inflation", "0.0200", "0.0350", "0.0500"]] +
        [[v] + ["%.0f" % g for g in row]
         for v, row in zip(["0.8000", "0.8500", "0.9000", "0.9500"], doc["gap"])] + [[""]],
        "csv: the words and the columns, then a row a value")

# The largest grid there may be.
doc = json.loads(grid(folder, "--rows", "retirement-age=50:99:1", "--cols",
                      "return=0.0001:0.0050:0.0001", "--format", "json").out)
t.equal((len(doc["gap"]), {len(row) for row in doc["gap"]}), (50, {50}), "50 x 50")

# On a terminal: red for the negative GAPs of ages 60 and 61, green for the
# others; the sign stays. NO_COLOR takes the colour away.
def on_terminal(env):
    master, slave = pty.openpty()
    proc = subprocess.Popen([binary, "-C", folder, "grid", "SMIT", "--rows",
                             "retirement-age=60:62:1"], stdin=subprocess.DEVNULL, stdout=slave,
                            stderr=subprocess.DEVNULL, env=env)
    os.close(slave)
    out = b""
    while True:
        try:
            data = os.read(master, 65536)
        except OSError:  # the other end closed
            break
        if not data:
            break
        out += data
    os.close(master)
    proc.wait(timeout=20)
    return out.decode()


env = {k: v for k, v in os.environ.items() if k != "NO_COLOR"}
doc = json.loads(grid(folder, "--rows", "retirement-age=60:62:1", "--format", "json").out)
out = on_terminal(env)
want = {("\x1b[31m" if g < 0 else "\x1b[32m") + "%.0f" % g + "\x1b[0m"
        for row in doc["gap"] for g in row}
t.check(any(g < 0 for row in doc["gap"] for g in row), "colour: the grid has negative GAPs")
t.check(all(w in out for w in want), "colour: each cell red or green with its sign: %r" % out)
out = on_terminal(dict(env, NO_COLOR="1"))
t.check("\x1b[" not in out and "%.0f" % doc["gap"][0][0] in out, "NO_COLOR: the grid, no colour")

t.equal(clitest.listing(folder), before, "the folder is as it was")
check.remove()
clitest.remove(folder)

# Confidence .5: the cells are cycles that count half the Social Security,
# the report counts it all (GAP 15372.68). The bracketed cell, the GAP
# above the grid and whatif's agree; a note gives both GAPs.
folder = clitest.scratch()
clitest.household(folder)
clitest.write(folder, "SMIT13", clitest.ASSUMPTIONS.replace(b"1.0    |", b".5     |"))
check = whatifs.WhatIf(binary)
check.saved["confid"] = ".5"
saved = check.gap()
doc = json.loads(grid(folder, "--format", "json").out)
t.equal(doc["gap"][3][2], saved, "confidence .5: the saved cell is whatif's")
t.equal(doc["saved_gap"], saved, "confidence .5: the saved GAP")
t.near(doc["report_gap"], 15372.68, "confidence .5: the report's GAP", 0.05)
lines = grid(folder).out.split("\n")
t.equal(lines[2:5], ["[ ] marks the saved plan's cell: 67 and 0.0900, GAP %.0f." % saved,
                     "The plan's report counts Social Security in full: GAP 15373.",
                     "These figures count the confidence percentage of it, 50%%: saved GAP %.0f."
                     % saved], "confidence .5: the saved GAP and the note")
rows = [line.split() for line in lines[lines.index("") + 2:] if line]
t.equal(rows[3][3], "[%.0f]" % saved, "confidence .5: the bracketed cell")
t.check(all(len(line) <= 80 for line in lines), "confidence .5: within 80 columns")
check.remove()
clitest.remove(folder)
t.finish()
