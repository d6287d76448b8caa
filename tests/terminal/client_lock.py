"""One running program per client in a folder: a second program is refused
the client file code while the first runs, and gets it once the first has
ended, by its own exit or by kill -9."""

import os
import signal
import sys

import household
from tmuxpane import Failures, Session

binary = sys.argv[1]
t = Failures()
IN_USE = "SMIT is in use by another program"


def title(s, what):
    t.check(s.wait_text(8, 21, "QUILLMERE PLANNER 2.0"), what + ": title screen")


def refused(s, what):
    s.literal("smit")
    t.check(s.wait_for(lambda: IN_USE in s.text(25, 1, 80), what=repr(IN_USE)),
            what + ": in-use message on the message line")
    t.equal(s.text(22, 30, 4), "smit", what + ": the code field shows the code")
    t.equal(s.text(22, 40, 14), " " * 14, what + ": hardcopy not asked")
    row, col, _ = s.cursor()
    t.check(row == 22 and 30 <= col <= 34,
            what + ": the code field is offered again (cursor at %d, %d)" % (row, col))


def taken(s, what):
    s.literal("smit")
    t.check(s.wait_text(22, 40, "HARDCOPY (y/n)"), what + ": the code is taken")
    t.check(IN_USE not in s.text(25, 1, 80), what + ": the message has gone")
    s.literal("n")
    t.check(s.wait_text(24, 3, "Use previous data (y/n)?"), what + ": the income form follows")


def leave(s, what):
    s.literal("n")
    household.leave(s, t, what, (3, 65))


with Session(binary) as first:
    title(first, "first")
    taken(first, "first")
    with Session(binary, folder=first.dir) as second:
        title(second, "second")
        refused(second, "second while the first runs")
        leave(first, "first")
        taken(second, "second after the first has ended")

        with Session(binary, folder=first.dir) as third:
            title(third, "third")
            refused(third, "third while the second runs")
            pid = second.program_pid()
            t.check(pid is not None, "second program running")
            if pid is not None:
                os.kill(pid, signal.SIGKILL)
            t.equal(second.exit_status(), 128 + signal.SIGKILL, "second: killed")
            taken(third, "third after kill -9 of the second")
            leave(third, "third")
    t.check(os.path.isfile(os.path.join(first.dir, ".SMIT.lock")), "the lock file beside the files")

# Something other than a file where the lock goes (here a link planted to a
# file elsewhere): the code is refused as one in use is, since a second
# program would get in beside this one, and is taken once the link is gone.
with Session(binary) as planted:
    outside = os.path.join(planted.dir, "elsewhere")
    open(outside, "w").close()
    os.symlink(outside, os.path.join(planted.dir, ".SMIT.lock"))
    title(planted, "planted link")
    planted.literal("smit")
    t.check(planted.wait_for(lambda: "SMIT cannot be locked" in planted.text(25, 1, 80),
                             what="the cannot-be-locked message"),
            "planted link: message on the message line")
    t.equal(planted.text(22, 40, 14), " " * 14, "planted link: hardcopy not asked")
    row, col, _ = planted.cursor()
    t.check(row == 22 and 30 <= col <= 34, "planted link: the code field is offered again")
    os.remove(os.path.join(planted.dir, ".SMIT.lock"))
    taken(planted, "once the link is gone")
    leave(planted, "planted link")
    t.check(os.path.isfile(os.path.join(planted.dir, ".SMIT.lock")) and
            not os.path.islink(os.path.join(planted.dir, ".SMIT.lock")),
            "a lock file of the program's own in place of the link")
t.finish()
