"""kill -INT is the Ctrl-Break from outside: noted and ignored. Ctrl+C typed
is the Ctrl+Break key, which asks whether to leave."""

import os
import signal
import sys

from tmuxpane import Failures, Session

t = Failures()
with Session(sys.argv[1]) as s:
    t.check(s.wait_text(8, 21, "QUILLMERE PLANNER 2.0"), "title screen")
    pid = s.program_pid()
    t.check(pid is not None, "program running")
    os.kill(pid, signal.SIGINT)
    t.check(s.wait_for(lambda: "break received and ignored" in s.text(25, 1, 80)),
            "break notice on the message line")
    t.equal(s.text(8, 21, 21), "QUILLMERE PLANNER 2.0", "the screen is kept")
    os.kill(pid, signal.SIGINT)
    s.keys("C-c")
    t.check(s.wait_anywhere("Do you want to terminate"), "Ctrl+C asks the leave question")
    s.literal("n")
    t.check(s.wait_for(lambda: "Do you want to terminate" not in s.text(25, 1, 80)),
            "answered no")
    s.literal("smit")
    t.check(s.wait_text(22, 40, "HARDCOPY (y/n)"), "the program goes on")
    t.equal(s.file("status"), None, "still running")
t.finish()
