"""In a locale that is not UTF-8 the screen falls back to the terminal's
line-drawing set (double frames drawn single) and plain ASCII."""

import sys

from tmuxpane import Failures, Session

t = Failures()
with Session(sys.argv[1], env={"LC_ALL": "C"}) as s:
    t.check(s.wait_text(8, 21, "QUILLMERE PLANNER 2.0"), "title screen")
    s.keys("F1")
    t.check(s.wait_anywhere("HELP screen"), "help window open")
    s.settle(quiet=0.3)
    # The help window's frame: rows 8 to 17, columns 16 to 66. tmux reports
    # line-drawing cells by their letters (l k m j q x), shifted out (SO) to
    # the line-drawing set.
    corners = s.text(8, 16, 1) + s.text(8, 66, 1) + s.text(17, 16, 1) + s.text(17, 66, 1)
    t.equal(corners, "lkmj", "frame corners")
    t.equal(s.text(12, 16, 1) + s.text(12, 66, 1), "xx", "frame sides")
    t.equal(s.text(17, 30, 10), "q" * 10, "bottom frame line")
    rows = s.lines(escapes=True)
    t.check("\x0elqqq" in rows[7] and "qqqk" in rows[7], "top line in the line-drawing set: %r"
            % rows[7])
    t.check("\x0emqqq" in rows[16], "bottom line in the line-drawing set: %r" % rows[16])
    t.check(all(ord(c) < 128 for r in rows for c in r), "nothing but ASCII sent")
t.finish()
