"""Below 80 x 25 a notice asks for a larger terminal, wrapped to its width;
back at full size the whole screen is drawn again. A larger terminal shows
the screen top left."""

import sys

from tmuxpane import Failures, Session

t = Failures()
with Session(sys.argv[1]) as s:
    t.check(s.wait_text(8, 21, "QUILLMERE PLANNER 2.0"), "title screen")
    before = s.settle()

    s.resize(60, 20)
    t.check(s.wait_anywhere("80 x 25"), "notice on a 60 x 20 terminal")
    small = s.lines()
    t.check(not any("QUILLMERE" in r for r in small), "no part of the screen under the notice")
    t.check("(now 60 x 20)" in small[0], "the notice names the size: %r" % small[0])

    # Narrower, the notice goes on over more lines, broken between words.
    notices = [
        (40, 20, ["Please make the terminal at least", "80 x 25 (now 40 x 20)."]),
        (20, 20, ["Please make the", "terminal at least", "80 x 25 (now", "20 x 20)."]),
        # Too few lines for the whole of it: the request first.
        (12, 3, ["Please make", "the terminal", "at least"]),
    ]
    for width, height, want in notices:
        s.resize(width, height)
        t.check(s.wait_for(lambda: [r.rstrip() for r in s.lines()][:len(want)] == want,
                           what="the notice wrapped at %d x %d" % (width, height)),
                "notice at %d x %d: %r" % (width, height, s.lines()))
        t.equal([r.rstrip() for r in s.lines()][len(want):], [""] * (height - len(want)),
                "nothing else at %d x %d" % (width, height))

    s.resize(80, 25)
    t.check(s.wait_text(8, 21, "QUILLMERE PLANNER 2.0"), "title back at 80 x 25")
    t.equal(s.settle(), before, "the whole screen redrawn")
    t.equal(s.cursor(), (22, 30, True), "cursor back in the code field")

    s.resize(100, 30)
    t.check(s.wait_text(8, 21, "QUILLMERE PLANNER 2.0"), "title on a 100 x 30 terminal")
    big = s.settle()
    t.equal([r[:80] for r in big[:25]], before, "the 80 x 25 screen at the top left")
    t.check(all(r.strip() == "" for r in s.lines()[25:]), "nothing below row 25")

    # The program still takes keys after all this.
    s.resize(80, 25)
    s.literal("abcd")
    t.check(s.wait_text(22, 40, "HARDCOPY (y/n)"), "keys still work")
t.finish()
