"""The title screen's texts at their rows and columns, in their colours."""

import sys

from tmuxpane import Failures, Session

t = Failures()
with Session(sys.argv[1]) as s:
    # Window row 7, column 21 is absolute row 8 under the status line.
    t.check(s.wait_text(8, 21, "QUILLMERE PLANNER 2.0"), "title at row 8, column 21")
    t.equal(s.text(17, 26, 26), "1995 SS & Tax Calculations", "row 17, column 26")
    t.equal(s.text(22, 9, 16), "CLIENT FILE CODE", "row 22, column 9")
    t.equal(s.text(22, 30, 4), "NAME", "the code field at row 22, column 30")
    t.equal(s.text(8, 1, 20), " " * 20, "blank before the title")
    row, col, visible = s.cursor()
    t.equal((row, col, visible), (22, 30, True), "cursor in the code field")

    # tput text is window 0's high attribute: bright green on black, and the
    # black is painted, not left to the terminal's default.
    coloured = s.lines(escapes=True)[7]
    t.check("\x1b[92mQUILLMERE PLANNER 2.0" in coloured, "title in bright green: %r" % coloured)
    t.check("\x1b[40m" in "".join(s.lines(escapes=True)[:8]), "black background painted")

    # Neither the command line nor the drawing libraries of the client report
    # are the full-screen program's.
    pid = s.program_pid()
    t.check(pid is not None, "the program's process")
    if pid is not None:
        with open("/proc/%d/maps" % pid) as f:
            maps = f.read()
        t.check("libncursesw" in maps, "the maps are the program's own")
        t.equal([lib for lib in ("libcairo", "libpango", "libglib", "libfontconfig",
                                 "libquillmere-pdf", "libquillmere-cli") if lib in maps], [],
                "no drawing library and no command line mapped at the title")

    # A full 4-character code ends the field; the hardcopy question follows.
    s.literal("smit")
    t.check(s.wait_text(22, 40, "HARDCOPY (y/n)"), "HARDCOPY (y/n) at row 22, column 40")
    t.equal(s.text(22, 30, 4), "smit", "the code as typed")
    s.literal("n")
    t.check(s.wait_text(24, 3, "Use previous data (y/n)?"), "the income form follows")
t.finish()
