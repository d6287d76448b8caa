"""Bytes written to the terminal for the first frame and for each typed key.
Usage: frame_bytes.py <program> [TERM ...] (without a TERM: the one tmux
offers)."""

import sys
import time

from benchlib import TITLE, Session


def settled_size(s, quiet=0.4):
    last, since = len(s.output()), time.time()
    while time.time() - since < quiet:
        time.sleep(0.05)
        now = len(s.output())
        if now != last:
            last, since = now, time.time()
    return last


def measure(term):
    with Session(sys.argv[1], term=term, log_output=True) as s:
        if not s.wait_text(8, 21, TITLE):
            sys.exit("frame_bytes: the title screen did not appear")
        first = settled_size(s)
        print("first frame (title screen): %d bytes" % first)
        sizes = []
        for key in ("s", "m", "i"):
            before = settled_size(s, 0.2)
            s.literal(key)
            s.wait_for(lambda: len(s.output()) > before, timeout=5)
            sizes.append(settled_size(s) - before)
        print("typed characters into the code field: %s bytes each" % ", ".join(map(str, sizes)))
        before = settled_size(s, 0.2)
        s.literal("t")  # fills the field: the hardcopy question appears
        s.wait_text(22, 40, "HARDCOPY (y/n)")
        print("the key that ends the field (question shown): %d bytes" % (settled_size(s) - before))
        before = settled_size(s, 0.2)
        s.literal("n")  # the next screen: the income form
        s.wait_text(24, 3, "Use previous data (y/n)?")
        print("the key that opens the income form (new screen): %d bytes" %
              (settled_size(s) - before))


for term in sys.argv[2:] or [None]:
    if term is not None:
        print("TERM=%s" % term)
    measure(term)
