"""The terminal is given back as it was: after the normal end, after SIGTERM,
SIGHUP and SIGQUIT (exit code 128 + signal), and after a crash signal, which
still ends the process by that signal."""

import os
import signal
import sys

from tmuxpane import Failures, Session

binary = sys.argv[1]
t = Failures()


def check_restored(s, what, status, want_status):
    t.equal(status, want_status, what + ": exit status")
    t.check(s.file("stty.before") is not None and s.file("stty.before") == s.file("stty.after"),
            what + ": terminal settings restored (%r / %r)" % (s.file("stty.before"),
                                                                 s.file("stty.after")))
    screen = s.settle(quiet=0.3)
    t.check(not any("QUILLMERE PLANNER" in r for r in screen),
            what + ": the program's screen is gone")
    t.check(s.cursor()[2], what + ": cursor visible")


with Session(binary) as s:
    t.check(s.wait_text(8, 21, "QUILLMERE PLANNER 2.0"), "title screen")
    s.keys("M-x")
    t.check(s.wait_anywhere("Do you want to terminate"), "leave question")
    s.literal("y")
    status = s.exit_status()
    check_restored(s, "normal end", status, 0)
    t.check(any(r.strip() == "Normal end to this program." for r in s.screen()),
            "the last message stays readable")
    t.equal(s.file("stderr.txt"), b"", "nothing on stderr")

for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT, signal.SIGSEGV):
    with Session(binary) as s:
        t.check(s.wait_text(8, 21, "QUILLMERE PLANNER 2.0"), "title screen")
        pid = s.program_pid()
        t.check(pid is not None, "program running")
        if pid is not None:
            os.kill(pid, sig)
        check_restored(s, sig.name, s.exit_status(), 128 + sig)
t.finish()
