"""report beside the full-screen program: a pass typed into the real binary
with "Use previous data" answered y and every field kept logs a report
screen and a what-if header that equal, to the character, what report
prints for the same saved files. Two households: the married one worked by
hand, and one whose files call on the loading rules: spouse entries and
spouse funds without a spouse age, an unset retirement age and no
assumptions file of its own beside a default one, full or of three fields."""

import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "terminal"))

import clitest  # noqa: E402
from tmuxpane import Session  # noqa: E402

binary = sys.argv[1]
t = clitest.Failures()

SOLO = {
    "SOLO10": b"SOLO FILE \n45|n  |0 |y  |40000  |0      |18000  |500    |0      |1      |"
              b"0      |n  |y  |0      |0      |0      |.05    |2000   |0      |7000   |\n",
    "SOLO11": b"SOLO FILE \n0      |0      |0      |0      |0      |0      |10000  |2000   |"
              b"0      |0      |0      |0      |0      |0      |0 |5000   |0      |8000   |"
              b"1000   |0      |0      |0      |0      |0      |0      |0      |0      |"
              b"0      |0      |0 |0      |0 |62|\n",
    "XXXX14": b"XXXX FILE \n.80    |1.0    |85|.08    |.04    |.06    |n      |n      |\n",
}


def enters(n):
    return ["Enter"] * n


def typed_pass(s, code, fund_keys, what):
    """The title screen, then every form with its saved data kept."""
    t.check(s.wait_text(8, 21, "QUILLMERE PLANNER 2.0"), what + ": title screen")
    s.type([code.lower(), "n"])
    t.check(s.wait_text(24, 3, "Use previous data (y/n)?"), what + ": income form")
    s.type(["y"] + enters(20))
    t.check(s.wait_text(24, 3, "Any changes (y/n)?"), what + ": income form done")
    s.type(["n"])
    t.check(s.wait_text(24, 3, "Use previous data (y/n)?"), what + ": fund form")
    s.type(["y"] + fund_keys)
    t.check(s.wait_anywhere("ENTER ESTATE (y/n)?"), what + ": estate question")
    s.type(["y"])
    t.check(s.wait_anywhere("Estate Provision"), what + ": estate field")
    s.type(["Enter"])
    t.check(s.wait_text(24, 3, "Any changes (y/n)?"), what + ": fund form done")
    s.type(["n"])
    t.check(s.wait_anywhere("ASSUMPTIONS"), what + ": assumptions form")
    s.type(enters(8) + ["n"])
    t.check(s.wait_text(24, 50, "Press any key to continue"), what + ": report")
    s.type(["x"])
    t.check(s.wait_anywhere("Would you like to make any changes (y/n)?"), what + ": what-if")
    s.type(["n", "Enter"])
    t.check(s.wait_text(24, 50, "E)xit or R)edo?"), what + ": exit or redo")
    s.type(["e"])
    t.equal(s.exit_status(), 0, what + ": exit status")


def logged_report(folder):
    """The report screen's window rows 1 to 22 and the what-if form's header
    rows from the screen log, as report prints them."""
    with open(os.path.join(folder, "retdump"), "rb") as f:
        lines = f.read().decode("latin-1").split("\n")
    screens = [lines[i:i + 24] for i in range(0, len(lines) - 1, 24)]
    if not t.equal(len(screens), 5, "screens logged"):
        return None
    report = [row.rstrip() for row in screens[3][1:23]]
    header = [row.rstrip() for row in screens[4][2:4]]
    return "\n".join(report + [""] + header) + "\n"


HOUSEHOLDS = [
    # code, files, the fund form's keys up to the estate question
    ("SMIT", None, enters(16) + enters(16)),
    # No spouse age: the spouse column is not offered. The unset retirement
    # age comes back as 65 and is asked again.
    ("SOLO", SOLO, enters(15) + ["Enter", "Enter"]),
    # A default file prepared by hand with three fields: spending, confidence
    # and the age funds last until; the other five assumptions are empty.
    ("SOLO", dict(SOLO, XXXX14=b"XXXX FILE \n.80    |.5     |85|\n"), enters(15) + ["Enter", "Enter"]),
]
for code, files, fund_keys in HOUSEHOLDS:
    folder = clitest.scratch()
    if files is None:
        clitest.household(folder)
    else:
        for name, data in files.items():
            clitest.write(folder, name, data)
    # The saved files as they are before the program saves them again.
    before = clitest.run(binary, "-C", folder, "report", code)
    t.equal(before.status, 0, code + ": report before the pass")
    with Session(binary, folder=folder) as s:
        typed_pass(s, code, fund_keys, code)
    shown = logged_report(folder)
    after = clitest.run(binary, "-C", folder, "report", code)
    t.equal(before.out, shown, code + ": report equals the program's report screen")
    t.equal(after.out, shown, code + ": report of the files the pass saved")
    clitest.remove(folder)
t.finish()
