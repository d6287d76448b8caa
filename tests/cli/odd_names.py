"""Names a user did not mean as clients, and text a spreadsheet or a
terminal would act on. batch lists a client only under the file names the
program itself writes for its code, so every row's code opens with report:
hand-made lower-case copies and other spellings are left out. A CSV text
cell that a spreadsheet would run as a formula gets a leading ', a figure
never; control bytes in an argument come back escaped and a very long
argument cut, on one line of stderr."""

import csv
import io
import json
import sys

import clitest

binary = sys.argv[1]
t = clitest.Failures()
FIGURES = ["84423", "63317", "78690", "16095", "15373"]

folder = clitest.scratch()
clitest.household(folder, b"SMIT")
# A copy by hand in lower case, with other wages: not a second SMIT.
clitest.write(folder, "smit10", clitest.INCOME.replace(b"52000  ", b"99000  "))
clitest.write(folder, "smit11", clitest.FUNDS)
clitest.household(folder, b"ij")  # "ij  10": no code the program writes
# Codes the title screen takes that a spreadsheet reads as formulas.
for code in (b"=CM", b"+A", b"-A", b"@A"):
    clitest.household(folder, code)
clitest.household(folder, b"=BAD")
clitest.write(folder, "=BAD11", b"=BAD FILE \n15000  |\x00|\n")
before = clitest.listing(folder)

r = clitest.run(binary, "batch", cwd=folder)
t.equal(r.status, 1, "csv: exit status (=BAD cannot be read)")
rows = list(csv.reader(io.StringIO(r.out, newline="")))
t.equal([row[0] for row in rows[1:]], ["'+A", "'-A", "'=BAD", "'=CM", "'@A", "SMIT"],
        "csv: one row a program's code, formulas defused")
t.equal(rows[-1], ["SMIT"] + FIGURES + [""], "csv: SMIT's own figures, not the copy's")
t.equal(rows[1][1:], FIGURES + [""], "csv: a figure keeps its sign and gets no quote")
t.check(rows[3][6].startswith("'=BAD11 (retirement funds)"),
        "csv: an error text starting with = is defused too: %r" % rows[3][6])

r = clitest.run(binary, "batch", "--format", "json", cwd=folder)
codes = [c["code"] for c in json.loads(r.out)["clients"]]
t.equal(codes, ["+A", "-A", "=BAD", "=CM", "@A", "SMIT"], "json: the codes as they are")
for code in codes:
    if code == "=BAD":
        continue
    opened = clitest.run(binary, "report", "--", code, cwd=folder)
    t.equal(opened.status, 0, "every row's code opens with report: %s" % code)
t.equal(clitest.listing(folder), before, "the folder is as it was")

# Control bytes and long arguments in what comes back on stderr.
for args, what in [(["report", "\x1b[2J"], "an escape sequence as the code"),
                   (["report", "\x07"], "a bell as the code"),
                   (["report", "SMIT", "--format", "\x1b]0;owned\x07"], "an OSC as a format"),
                   (["solve", "SMIT", "--for", "\x9b31m"], "an 8-bit CSI"),
                   (["-C", "\x1b[31m" + "x" * 300, "report", "SMIT"], "a folder")]:
    r = clitest.run(binary, *args, cwd=folder)
    t.check(r.status in (2, 3), "%s: refused (%d)" % (what, r.status))
    raw = r.err.encode("utf-8", "surrogateescape")
    t.check(not any(b < 0x20 and b != 0x0a for b in raw) and b"\x7f" not in raw and b"\xc2\x9b" not in raw,
            "%s: no control byte on stderr: %r" % (what, r.err))
    t.check("\\x" in r.err, "%s: the bytes are shown escaped: %r" % (what, r.err))
long = "A" * 100000
for args in (["report", long], ["grid", "SMIT", "--rows", "retirement-age=" + long],
             ["-C", long, "batch"]):
    r = clitest.run(binary, *args, cwd=folder)
    t.check(r.status in (2, 3), "long argument refused: %d" % r.status)
    t.check(len(r.err_lines[0]) < 300, "a 100 000-character argument comes back cut: %d" %
            len(r.err_lines[0]))
clitest.remove(folder)
t.finish()
