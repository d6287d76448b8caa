"""batch as CSV read back by a CSV reader: codes holding a quote and a
comma, as the title screen takes them, come back cell for cell, a formula
among them defused; every row keeps its seven cells."""

import csv
import io
import json
import sys

import clitest

binary = sys.argv[1]
t = clitest.Failures()
FIGURES = ["84423", "63317", "78690", "16095", "15373"]

folder = clitest.scratch()
for code in (b'"Q,', b"=Q,", b'A"B', b"SMIT"):
    clitest.household(folder, code)

r = clitest.run(binary, "-C", folder, "batch")
t.equal((r.status, r.err), (0, ""), "csv: status and stderr")
rows = list(csv.reader(io.StringIO(r.out, newline="")))
t.equal([len(row) for row in rows], [7] * 5, "csv: no comma or quote splits a row")
t.equal([row[0] for row in rows[1:]], ['"Q,', "'=Q,", 'A"B', "SMIT"],
        "csv: each code read back as it is, by code")
t.equal([row[1:] for row in rows[1:]], [FIGURES + [""]] * 4, "csv: each client's figures")

r = clitest.run(binary, "-C", folder, "batch", "--format", "json")
t.equal([c["code"] for c in json.loads(r.out)["clients"]], ['"Q,', "=Q,", 'A"B', "SMIT"],
        "json: the codes as they are")
for code in ('"Q,', "=Q,", 'A"B'):
    opened = clitest.run(binary, "-C", folder, "report", "--", code.lower())
    t.equal(opened.status, 0, "the row's code opens with report: %s" % code)
clitest.remove(folder)
t.finish()
