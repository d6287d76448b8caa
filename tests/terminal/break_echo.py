"""A kill -INT is DOS's Ctrl-Break: DOS echoes ^C and a line end at the
cursor before the break handler runs. On the message line that echo scrolls
the screen up, and the handler scrolls it back, so nothing moves."""

import os
import signal
import sys

from tmuxpane import Failures, Session

t = Failures()
with Session(sys.argv[1]) as s:
    t.check(s.wait_text(8, 21, "QUILLMERE PLANNER 2.0"), "title screen")
    pid = s.program_pid()
    t.check(pid is not None, "program running")

    # The leave question: the cursor waits on the message line.
    s.keys("M-x")
    t.check(s.wait_anywhere("Do you want to terminate"), "leave question")
    before = s.settle()
    os.kill(pid, signal.SIGINT)
    t.check(s.wait_for(lambda: s.text(1, 1, 8) == "Memory ="), "status line drawn again")
    after = s.settle()
    for row in range(2, 25):
        t.equal(after[row - 1], before[row - 1], "row %d kept" % row)
    # " Do you want to terminate" right-justified in 34, then "? Y,N"; the
    # cursor at 0-based column 35 gets the echo: columns 36 and 37.
    want = before[24][:35] + "^C" + before[24][37:]
    t.equal(after[24], want, "the question stays, with the echo at the cursor")

    s.literal("n")
    t.check(s.wait_for(lambda: "Do you want to terminate" not in s.text(25, 1, 80)),
            "answered no")
    s.literal("smit")
    t.check(s.wait_text(22, 40, "HARDCOPY (y/n)"), "the program goes on")
    t.equal(s.file("status"), None, "still running")
t.finish()
