"""libcups is mapped only from the first print on: a session that never
prints does without it and the libraries it pulls in. The print goes to a
scheduler that cannot be reached, so this test needs no CUPS server."""

import ctypes
import sys

from tmuxpane import Failures, Session, skip

t = Failures()
try:
    ctypes.CDLL("libcups.so.2")
except OSError:
    skip("libcups.so.2 is not installed")


def mapped(pid):
    with open("/proc/%d/maps" % pid) as f:
        return "libcups.so.2" in f.read()


with Session(sys.argv[1], env={"CUPS_SERVER": "/nonexistent/qp-cups.sock"}) as s:
    t.check(s.wait_text(8, 21, "QUILLMERE PLANNER 2.0"), "title screen")
    pid = s.program_pid()
    if t.check(pid is not None, "the program's process"):
        s.settle(quiet=0.3)
        t.check(not mapped(pid), "no libcups at the title screen")
        s.keys("M-p")
        t.check(s.wait_text(25, 58, "Printer failure"), "the print was tried")
        t.check(mapped(pid), "libcups mapped after the first print")
        # The program goes on as before.
        s.literal("smit")
        t.check(s.wait_text(22, 40, "HARDCOPY (y/n)"), "the program goes on")
t.finish()
