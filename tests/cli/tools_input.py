"""solve, grid and explain given what they cannot take: a word that names no
item, a setting the what-if form's field cannot hold, a range that is empty, has no step, gives more than 50 values or
leaves what the field holds; damaged or missing client files. Nothing on
stdout, one line naming the fault (and the usage line for an argument at
fault), and the folder as it was."""

import os
import sys

import clitest

binary = sys.argv[1]
t = clitest.Failures()

SOLVE = "usage: quillmere [-C DIR] solve CODE --for WORD [--set WORD=TEXT]... [--format text|json]"
GRID = ("usage: quillmere [-C DIR] grid CODE [--rows WORD[=FROM:TO:STEP]] "
        "[--cols WORD[=FROM:TO:STEP]] [--set WORD=TEXT]... [--format text|json|csv]")
EXPLAIN = "usage: quillmere [-C DIR] explain CODE [--format text|json]"

USAGE = [
    # arguments, what the error line names, the usage line
    (["solve", "SMIT", "--for", "age"], 'unknown item "age"', SOLVE),
    (["solve", "SMIT"], "--for", SOLVE),
    (["solve", "SMIT", "--for", "return", "--format", "csv"], "csv", SOLVE),
    (["grid", "SMIT", "--rows", "age"], 'unknown item "age"', GRID),
    (["grid", "SMIT", "--cols", "return=0.05:0.07"], "FROM:TO:STEP", GRID),
    (["grid", "SMIT", "--rows", "retirement-age=70:60:1"], "FROM 70 is above TO 60", GRID),
    (["grid", "SMIT", "--cols", "return=0.05:0.07:0"], "STEP 0 is not above 0", GRID),
    (["grid", "SMIT", "--cols", "return=0.05:0.07:-0.01"], "STEP -0.01 is not above 0", GRID),
    (["grid", "SMIT", "--rows", "retirement-age=0:99:1"], "100 values, at most 50", GRID),
    (["grid", "SMIT", "--cols", "return=0.0001:0.0051:0.0001"], "51 values, at most 50", GRID),
    (["grid", "SMIT", "--rows", "retirement-age=60:100:1"], "100 is outside", GRID),
    (["grid", "SMIT", "--cols", "spending=-0.1:0.5:0.1"], "-0.1 is outside", GRID),
    (["grid", "SMIT", "--rows", "return", "--cols", "return"], "both return", GRID),
    (["grid", "SMIT", "--format", "xml"], "xml", GRID),
    # A start's setting: a word of an item, and a text the what-if form's
    # field would hold.
    (["solve", "SMIT", "--for", "spending", "--set", "age=64"], 'unknown item "age"', SOLVE),
    (["solve", "SMIT", "--for", "spending", "--set", "spending"], '"spending" is not WORD=TEXT', SOLVE),
    (["solve", "SMIT", "--for", "spending", "--set", "spending=0.800000"],
     'spending holds 7 characters, not "0.800000"', SOLVE),
    (["grid", "SMIT", "--set", "retirement-age=640"], 'retirement-age holds 2 characters', GRID),
    (["grid", "SMIT", "--set", "return=.08|"], "a character the form does not take", GRID),
    (["grid", "SMIT", "--set", "return=.08\t"], "a character the form does not take", GRID),
    (["grid", "SMIT", "--set", "return=.08", "--set", "post-returns=.07"],
     'unknown item "post-returns"', GRID),
    (["explain", "SMIT", "--format", "csv"], "csv", EXPLAIN),
    (["explain"], "CODE", EXPLAIN),
]
FILES = [
    # arguments, the file at fault, how it is damaged (None: missing)
    (["solve", "SMIT", "--for", "spending"], "SMIT11", b"SMIT FILE \n"),
    (["grid", "SMIT", "--format", "json"], "SMIT10", b""),
    (["explain", "SMIT"], "SMIT11", clitest.FUNDS[:60]),
    (["explain", "SMIT", "--format", "json"], "SMIT10", None),
]

folder = clitest.scratch()
clitest.household(folder)
before = clitest.listing(folder)
for args, names, usage in USAGE:
    what = " ".join(args)
    r = clitest.run(binary, "-C", folder, *args)
    t.equal((r.status, r.out), (2, ""), what + ": status 2, nothing on stdout")
    t.check(len(r.err_lines) == 2 and r.err_lines[0].startswith("quillmere: ") and
            names in r.err_lines[0], what + ": one line naming %r: %r" % (names, r.err))
    t.equal(r.err_lines[1:], [usage], what + ": the usage line")
t.equal(clitest.listing(folder), before, "usage errors: the folder is as it was")
clitest.remove(folder)

for args, name, data in FILES:
    what = " ".join(args) + ", " + name + (" damaged" if data is not None else " missing")
    folder = clitest.scratch()
    clitest.household(folder)
    if data is None:
        os.remove(os.path.join(folder, name))
    else:
        clitest.write(folder, name, data)
    before = clitest.listing(folder)
    r = clitest.run(binary, "-C", folder, *args)
    t.equal((r.status, r.out), (3, ""), what + ": status 3, nothing on stdout")
    t.check(len(r.err_lines) == 1 and name in r.err, what + ": one line naming it: %r" % r.err)
    t.equal(clitest.listing(folder), before, what + ": the folder is as it was")
    clitest.remove(folder)
t.finish()
