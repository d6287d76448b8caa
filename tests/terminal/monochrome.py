"""A terminal without colours is the monochrome adapter: high text bold,
reverse video for reverse, no colour codes at all."""

import re
import sys

from tmuxpane import Failures, Session



def colours(row):
    """Colour parameters of the SGR sequences in a row (39 and 49, the
    terminal's own colours, are no colour)."""
    found = []
    for params in re.findall(r"\x1b\[([0-9;]*)m", row):
        for p in params.split(";"):
            if p and (30 <= int(p) <= 38 or 40 <= int(p) <= 48 or 90 <= int(p) <= 107):
                found.append(p)
    return found


t = Failures()
with Session(sys.argv[1], env={"TERM": "xterm-mono"}) as s:
    t.check(s.wait_text(8, 21, "QUILLMERE PLANNER 2.0"), "title screen")
    rows = s.lines(escapes=True)
    t.check("\x1b[1mQUILLMERE PLANNER 2.0" in rows[7], "title bold: %r" % rows[7])
    t.check(not any(colours(r) for r in rows), "no colour codes: %r" % [colours(r) for r in rows])

    # The help window: its key lines are in reverse video.
    s.keys("F1")
    t.check(s.wait_anywhere("HELP screen"), "help window open")
    rows = s.lines(escapes=True)
    legend = [r for r in rows if "F1:Help" in r]
    t.check(legend and "\x1b[7m" in legend[0], "key lines in reverse: %r" % legend)
    t.check(not any(colours(r) for r in rows), "no colour codes in the help window")
    s.keys("Escape")
    t.check(s.wait_for(lambda: not any("HELP screen" in r for r in s.screen())), "help closed")
t.finish()
