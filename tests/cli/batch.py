"""batch: a folder of three clients, one with a damaged fund file: two rows
of figures, one row with the reason and no figures, exit status 1; sorted by
code, the code without its padding blanks. CSV as RFC 4180, and the same as
a JSON array. Files without both an income and a fund file are no client."""

import csv
import io
import json
import sys

import clitest

binary = sys.argv[1]
t = clitest.Failures()

folder = clitest.scratch()
clitest.household(folder, b"SMIT")
clitest.household(folder, b"AB")  # files "AB  10", "AB  11", as the title screen pads the code
clitest.household(folder, b"KENT")
clitest.write(folder, "KENT11", b"KENT FILE \n15000  |\x00\x00\x00|30000  |\n")
clitest.household(folder, b"ONLY", files=("10",))  # no fund file: not a client
clitest.write(folder, "XXXX14", clitest.ASSUMPTIONS)
before = clitest.listing(folder)

# The household's figures as the report rounds them.
FIGURES = ["84423", "63317", "78690", "16095", "15373"]

r = clitest.run(binary, "-C", folder, "batch")
t.equal(r.status, 1, "csv: exit status")
t.check(r.out.endswith("\r\n") and "\n" not in r.out.replace("\r\n", ""),
        "csv: every line ends with CR LF")
rows = list(csv.reader(io.StringIO(r.out, newline="")))
t.equal(rows[0], ["code", "spendable_income", "retirement_needs", "annual_funds",
                  "estimated_taxes", "gap", "error"], "csv: header row")
t.equal([row[0] for row in rows[1:]], ["AB", "KENT", "SMIT"], "csv: one row a client, by code")
t.equal(rows[1], ["AB"] + FIGURES + [""], "csv: AB's figures")
t.equal(rows[3], ["SMIT"] + FIGURES + [""], "csv: SMIT's figures")
t.equal(rows[2][:6], ["KENT", "", "", "", "", ""], "csv: KENT has no figures")
t.check("KENT11" in rows[2][6] and "binary" in rows[2][6],
        "csv: KENT's reason names the file and the fault: %r" % rows[2][6])
t.check(len(r.err_lines) == 1 and "1 of 3" in r.err, "csv: one line on stderr: %r" % r.err)

r = clitest.run(binary, "-C", folder, "batch", "--format", "json")
t.equal(r.status, 1, "json: exit status")
whole = json.loads(r.out)
t.equal(list(whole), ["format", "clients"], "json: the document's members")
t.equal(whole["format"], 1, "json: its format")
doc = whole["clients"]
t.equal([c["code"] for c in doc], ["AB", "KENT", "SMIT"], "json: one object a client")
t.equal(r.out, json.dumps(whole, indent=2, ensure_ascii=False) + "\n",
        "json: written a row at a time, the same text as the document written whole")
t.near(doc[0]["gap"], 15372.68, "json: AB's GAP")
t.near(doc[2]["funds"]["annual_funds"], 78689.95, "json: SMIT's annual funds")
t.check("error" not in doc[0] and "error" not in doc[2], "json: no error for good clients")
t.check("KENT11" in doc[1].get("error", "") and "gap" not in doc[1],
        "json: KENT's error and no figures: %r" % doc[1])

t.equal(clitest.listing(folder), before, "the folder is as it was")

# All good: status 0; no client at all: the header row only.
clitest.write(folder, "KENT11", clitest.FUNDS.replace(b"SMIT", b"KENT"))
r = clitest.run(binary, "-C", folder, "batch")
t.equal((r.status, r.err), (0, ""), "all good: exit status and stderr")
t.equal(len(r.out.split("\r\n")), 5, "all good: header and three rows")
empty = clitest.scratch()
r = clitest.run(binary, "-C", empty, "batch")
t.equal((r.status, r.out), (0, "code,spendable_income,retirement_needs,annual_funds,"
                                "estimated_taxes,gap,error\r\n"), "empty folder: header only")
r = clitest.run(binary, "-C", empty, "batch", "--format", "json")
t.equal((r.status, r.out), (0, '{\n  "format": 1,\n  "clients": []\n}\n'),
        "empty folder: no clients in JSON")

clitest.remove(folder)
clitest.remove(empty)
t.finish()
