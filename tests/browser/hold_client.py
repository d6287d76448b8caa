"""Holds a client in the full-screen program in tmux for a browser test:
prints "held" once the program has the client, and leaves the program when
its standard input closes. Arguments: BINARY FOLDER CODE."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "terminal"))

from tmuxpane import Session  # noqa: E402

binary, folder, code = sys.argv[1:4]
with Session(binary, folder=folder) as s:
    if not s.wait_text(8, 21, "QUILLMERE PLANNER 2.0"):
        print("no title screen", flush=True)
        sys.exit(1)
    s.type([code.lower()])
    if not s.wait_text(22, 40, "HARDCOPY (y/n)"):
        print("the program did not take the client", flush=True)
        sys.exit(1)
    print("held", flush=True)
    sys.stdin.read()
    s.type(["n"])
    s.wait_text(24, 3, "Use previous data (y/n)?")
    s.type(["n"])
    s.settle()
    s.keys("M-x")
    s.wait_anywhere("Do you want to terminate")
    s.literal("y")
    sys.exit(0 if s.exit_status() == 0 else 1)
