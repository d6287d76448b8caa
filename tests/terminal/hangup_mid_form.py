"""The terminal closed in the middle of a form (SIGHUP): the program ends with
128 + 1, gives the terminal back, and the client file saved before is whole."""

import os
import signal
import sys

from tmuxpane import Failures, Session

t = Failures()
with Session(sys.argv[1]) as s:
    t.check(s.wait_text(8, 21, "QUILLMERE PLANNER 2.0"), "title screen")
    s.literal("hupp")
    s.literal("n")
    t.check(s.wait_text(24, 3, "Use previous data (y/n)?"), "income form")
    s.literal("n")
    s.literal("61000")
    for _ in range(20):
        s.keys("Enter")
    t.check(s.wait_text(24, 3, "Any changes (y/n)?"), "income form done")
    s.literal("n")
    t.check(s.wait_text(24, 3, "Use previous data (y/n)?"), "fund form")
    s.literal("n")
    s.literal("123")  # half way through the first fund field
    t.check(s.wait_text(3, 55, "123"), "typing into the fund form")
    pid = s.program_pid()
    t.check(pid is not None, "program running")
    if pid is not None:
        os.kill(pid, signal.SIGHUP)
    t.equal(s.exit_status(), 128 + signal.SIGHUP, "exit status")
    t.check(s.file("stty.before") == s.file("stty.after"), "terminal settings restored")
    # Every field left as it was, ended with Enter: amounts 7 wide, ages 2,
    # answers 3; no spouse, so the spouse's answers and amounts are reset.
    a7 = b"0      |"
    t.equal(s.file("HUPP10"),
            b"HUPP FILE \n0 |n  |0 |n|61000  |" + a7 + b"0|0|" + a7 * 3 + b"n  |n|" + a7 * 6 +
            b"0|\n", "income file whole")
    t.equal(s.file("HUPP11"), None, "no fund file yet")
    t.equal(sorted(n for n in os.listdir(s.dir) if n.startswith(".")), [".HUPP.lock"],
            "no temporary file left, only the client's lock file")
t.finish()
