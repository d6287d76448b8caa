"""Bad input: missing clients and folders, damaged client files, a FIFO
named like a client file. Each gives the documented exit status, nothing on
stdout (never a partial JSON document), one line on stderr naming what is
wrong, no hang, and leaves every file as it was."""

import os
import sys

import clitest

binary = sys.argv[1]
t = clitest.Failures()

LONG_LINE = b"SMIT FILE \n" + b"5" * (10 * 1024 * 1024) + b"|\n"

CASES = [
    # what, set-up of the folder, arguments after -C, status, what stderr names
    ("unknown code", None, ["report", "NONE"], 3, "NONE10"),
    ("no what-if file", lambda d: os.remove(os.path.join(d, "SMIT12")), ["whatif", "SMIT"], 3,
     "SMIT12"),
    ("binary bytes", lambda d: clitest.write(d, "SMIT10", b"SMIT FILE \n55|\x00\x1b\x7f|52|\n"),
     ["report", "SMIT"], 3, "SMIT10"),
    ("header only", lambda d: clitest.write(d, "SMIT11", b"SMIT FILE \n"), ["report", "SMIT"], 3,
     "SMIT11"),
    ("empty file", lambda d: clitest.write(d, "SMIT10", b""), ["report", "SMIT"], 3, "SMIT10"),
    ("record cut short", lambda d: clitest.write(d, "SMIT11", clitest.FUNDS[:60]),
     ["report", "SMIT"], 3, "SMIT11"),
    ("10 MB line", lambda d: clitest.write(d, "SMIT10", LONG_LINE), ["report", "SMIT"], 3,
     "SMIT10"),
    ("damaged what-if file", lambda d: clitest.write(d, "SMIT12", b"SMIT FILE \n\x01\x02\n"),
     ["whatif", "SMIT"], 3, "SMIT12"),
    ("damaged default assumptions",
     lambda d: (os.remove(os.path.join(d, "SMIT13")),
                clitest.write(d, "XXXX14", b"XXXX FILE \n.75\x00|\n")),
     ["report", "SMIT"], 3, "XXXX14"),
    ("FIFO as the fund file",
     lambda d: (os.remove(os.path.join(d, "SMIT11")), os.mkfifo(os.path.join(d, "SMIT11"))),
     ["report", "SMIT"], 3, "SMIT11"),
    ("FIFO as the assumptions",
     lambda d: (os.remove(os.path.join(d, "SMIT13")), os.mkfifo(os.path.join(d, "SMIT13"))),
     ["report", "SMIT", "--format", "json"], 3, "SMIT13"),
    ("FIFO as the what-if file",
     lambda d: (os.remove(os.path.join(d, "SMIT12")), os.mkfifo(os.path.join(d, "SMIT12"))),
     ["whatif", "SMIT", "--format", "json"], 3, "SMIT12"),
    ("damaged file, JSON asked", lambda d: clitest.write(d, "SMIT11", b"SMIT FILE \n"),
     ["report", "SMIT", "--format", "json"], 3, "SMIT11"),
]

for what, setup, args, status, names in CASES:
    folder = clitest.scratch()
    clitest.household(folder)
    if setup is not None:
        setup(folder)
    before = clitest.listing(folder)
    r = clitest.run(binary, "-C", folder, *args)
    t.equal(r.status, status, what + ": exit status")
    t.equal(r.out, "", what + ": nothing on stdout")
    t.check(len(r.err_lines) == 1 and r.err.startswith("quillmere: ") and names in r.err,
            what + ": one line naming %s: %r" % (names, r.err))
    t.equal(clitest.listing(folder), before, what + ": the folder is as it was")
    clitest.remove(folder)

# Folders that are not there or cannot be looked into.
parent = clitest.scratch()
missing = os.path.join(parent, "gone")
closed = os.path.join(parent, "closed")
os.mkdir(closed)
clitest.household(closed)
os.chmod(closed, 0)
folder_cases = [("missing folder", missing)]
if os.geteuid() != 0:  # permissions do not bind the superuser
    folder_cases.append(("folder that cannot be read", closed))
for what, folder in folder_cases:
    for args in (["report", "SMIT"], ["batch"]):
        label = what + ", " + args[0]
        r = clitest.run(binary, "-C", folder, *args)
        t.equal(r.status, 3, label + ": exit status")
        t.equal(r.out, "", label + ": nothing on stdout")
        t.check(len(r.err_lines) == 1 and os.path.basename(folder) in r.err,
                label + ": one line naming the folder: %r" % r.err)
os.chmod(closed, 0o700)
t.check(not os.path.exists(missing), "the missing folder was not made")
clitest.remove(parent)
t.finish()
