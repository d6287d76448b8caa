"""Broken and unknown escape sequences are dropped without a trace; a burst
of pasted text neither crashes nor hangs the program, and what the terminal
shows afterwards is what video memory holds."""

import os
import signal
import sys
import time

from tmuxpane import Failures, Session

t = Failures()
JUNK = [
    b"\x1b[" + b"9" * 100 + b"~",          # far too long
    b"\x1b[<0;10;10M",                     # a mouse report
    b"\x1b[?1;2c",                         # a device attributes report
    b"\x1b[200~\x1b[201~",                 # empty paste brackets
    b"\x1b[[Z",                            # no such console key
    b"\xff\xfe\xc3",                       # not UTF-8
    b"\x1b[99;99;99;99;99;99;99;99;99;99;99;99;99z",
    b"\x1b[1;5",                           # cut short, then silence
    b"\x1b[1:2:3A",                        # sub-parameters
    bytes([1, 2, 4, 5, 6, 7, 11, 12, 14, 15, 16, 17, 18, 19, 20, 22, 23, 24, 25, 26, 28, 29,
           30, 31]),                       # control keys the PC has no code for
    b"\xe2\x82\xac",                       # a character code page 437 lacks
]

with Session(sys.argv[1]) as s:
    t.check(s.wait_text(8, 21, "QUILLMERE PLANNER 2.0"), "title screen")
    before = s.settle()
    pid = s.program_pid()
    for junk in JUNK:
        s.raw(junk)
        time.sleep(0.1)
    after = s.settle()
    t.equal(after, before, "the screen after the junk")
    t.equal(s.text(22, 30, 4), "NAME", "the code field untouched")
    t.equal(s.file("status"), None, "still running after the junk")

    # A burst of typing: the code, the two answers, then figures for the form.
    s.paste("smit" + "nn" + "1234567890" * 30 + "\r" * 20)
    settled = s.settle(quiet=1.0, timeout=20)
    t.equal(s.file("status"), None, "still running after the paste")
    t.check(pid is not None and os.path.exists("/proc/%d" % pid), "same process")

    # Force a full redraw from video memory: it must match what was shown.
    s.resize(81, 25)
    s.settle(quiet=0.3)
    s.resize(80, 25)
    t.equal(s.settle(quiet=0.5), settled, "the screen against a full redraw")

    # And the program still answers.
    os.kill(pid, signal.SIGINT)
    t.check(s.wait_for(lambda: "break received and ignored" in s.text(25, 1, 80)),
            "the program still runs its handlers")
t.finish()
