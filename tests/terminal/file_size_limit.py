"""Under a file-size limit (ulimit -f) a save fails like one on a full disc:
" Cannot save SMIT10" with its number on the message line, no file and no
temporary file left, and the program goes on to the next form and ends
normally, the terminal given back."""

import os
import sys

from tmuxpane import Failures, Session

t = Failures()
with Session(sys.argv[1], file_size_limit=0, log_output=True) as s:
    t.check(s.wait_text(8, 21, "QUILLMERE PLANNER 2.0"), "title screen")
    s.literal("smit")
    s.literal("n")
    t.check(s.wait_text(24, 3, "Use previous data (y/n)?"), "income form")
    s.literal("n")
    t.check(s.wait_for(lambda: s.cursor()[:2] == (3, 65), what="the salary field"),
            "the salary field")
    for _ in range(20):
        s.keys("Enter")
    t.check(s.wait_text(24, 3, "Any changes (y/n)?"), "income form done")
    s.literal("n")
    # The message stands while its tone sounds; the next form then clears the
    # screen, so it is read from what was sent to the terminal.
    t.check(s.wait_text(24, 3, "Use previous data (y/n)?"), "the program goes on to the fund form")
    sent = s.output().decode("utf-8", "replace")
    t.check("Cannot save SMIT10" in sent and "330" in sent,
            "the failed save was shown on the message line")
    s.literal("n")
    t.check(s.wait_for(lambda: s.cursor()[:2] == (3, 55), what="the first fund field"),
            "in the first fund field")
    s.keys("M-x")
    t.check(s.wait_anywhere("Do you want to terminate"), "leave question")
    s.literal("y")
    t.equal(s.exit_status(), 0, "exit status")
    t.check(s.file("stty.before") == s.file("stty.after"), "terminal settings restored")
    t.equal(s.file("SMIT10"), None, "no income file")
    t.equal(sorted(n for n in os.listdir(s.dir) if ".tmp." in n), [], "no temporary file left")
t.finish()
