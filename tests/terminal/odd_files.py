"""Files that are not what they seem: a FIFO named like the income file does
not hang the step from the title screen to the form ("Use previous data"
answered y shows the start values), and a retdump that is a symbolic link to a
file outside the folder is replaced by the pass's own log, the file outside
left as it was."""

import os
import shutil
import sys
import tempfile

import household
from tmuxpane import Failures, Session

binary = sys.argv[1]
t = Failures()


def income_form(s, what, previous):
    """From the title screen through the income form, every field left."""
    t.check(s.wait_text(8, 21, "QUILLMERE PLANNER 2.0"), what + ": title screen")
    s.literal("smit")
    s.literal("n")
    t.check(s.wait_text(24, 3, "Use previous data (y/n)?"), what + ": income form")
    s.literal(previous)
    t.check(s.wait_for(lambda: s.cursor()[:2] == (3, 65), what="the salary field"),
            what + ": the form is open at the salary field")
    for _ in range(20):
        s.keys("Enter")
    t.check(s.wait_text(24, 3, "Any changes (y/n)?"), what + ": income form done")


def fund_form_then_leave(s, what):
    s.literal("n")
    t.check(s.wait_text(24, 3, "Use previous data (y/n)?"), what + ": fund form")
    s.literal("n")
    household.leave(s, t, what, (3, 55))


with Session(binary) as s:
    os.mkfifo(os.path.join(s.dir, "SMIT10"))
    income_form(s, "FIFO", "y")
    # The FIFO reads as no file: every field kept its start value.
    values = [s.text(row, 65, 8).strip() for row in range(3, 24) if row != 15]
    t.equal(values, ["0"] * 4 + ["n"] * 2 + ["0"] * 4 + ["n"] * 2 + ["0"] * 8,
            "FIFO: the form's start values")
    fund_form_then_leave(s, "FIFO")
    t.check(os.path.isfile(os.path.join(s.dir, "SMIT10")), "FIFO: the save replaced it")

outside = tempfile.mkdtemp(prefix="qp-outside-")
notes = os.path.join(outside, "notes.txt")
with open(notes, "wb") as f:
    f.write(b"the adviser's own notes\n")
with Session(binary) as s:
    os.symlink(notes, os.path.join(s.dir, "retdump"))
    income_form(s, "link", "n")
    fund_form_then_leave(s, "link")
    with open(notes, "rb") as f:
        t.equal(f.read(), b"the adviser's own notes\n", "link: the file outside is unchanged")
    log = os.path.join(s.dir, "retdump")
    t.check(not os.path.islink(log) and os.path.isfile(log), "link: retdump is a file of its own")
    t.equal(os.path.getsize(log), 24 * 81, "link: retdump holds the income form's screen")
shutil.rmtree(outside, ignore_errors=True)
t.finish()
