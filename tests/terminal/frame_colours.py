"""Blanks are sent only where their background changes, yet every colour
shows: the title screen, the help window over it and the income form on 16
and 8 colours, with and without background colour erase, in the colours of
their attributes; a full redraw shows what the updates showed, and every
terminal shows the same. The first frame and a typed character stay small."""

import subprocess
import sys
import time

from tmuxpane import Failures, Session, skip

# TERM, its colours, a bound on the first frame in bytes. Painting the
# blanks of the screen once costs about 2 200 bytes where the terminal cannot
# erase in colour (tmux, screen), a few dozen where it can (xterm); each
# further paint as much again.
TERMS = [
    ("tmux-256color", 16, 3000),
    ("xterm-256color", 16, 700),
    ("xterm", 8, 700),
    ("screen", 8, 3000),
]
# A typed character: the character and its colours, and ncurses' reset at
# the end of the update, about 23 bytes; setting white on black again after
# each update added 10.
TYPED_BOUND = 28

BLACK, GREEN, YELLOW, BLUE, MAGENTA, WHITE = 0, 2, 3, 4, 5, 7
BRIGHT = 8


def look(cell, colours):
    """What a cell shows: a blank only its background; on 8 colours bold is
    the bright colour."""
    ch, fg, bg, bold, blink, ul, rev = cell
    if ch == " " and not ul and not rev:
        return ("blank", bg)
    if colours == 8 and bold and fg is not None and fg < 8:
        fg, bold = fg + BRIGHT, False
    return (ch, fg, bg, bold, blink, ul, rev)


def looks(s, colours):
    rows = [[look(c, colours) for c in row] for row in s.cells()]
    return rows + [[] for _ in range(25 - len(rows))]


def differences(a, b):
    """Cells that look different. A cell that tmux does not report (cleared
    at the end of its row) may be any blank."""
    found = []
    for r, (ra, rb) in enumerate(zip(a, b)):
        for c in range(max(len(ra), len(rb))):
            x = ra[c] if c < len(ra) else None
            y = rb[c] if c < len(rb) else None
            if x == y or (x is None and y[0] == "blank") or (y is None and x[0] == "blank"):
                continue
            found.append((r + 1, c + 1, x, y))
    return found


def text_looks(screen, row, col, text, fg, bg):
    """Whether text shows at a 1-based row and column in fg on bg."""
    cells = screen[row - 1][col - 1:col - 1 + len(text)]
    want = [("blank", bg) if ch == " " else (ch, fg, bg, False, False, False, False)
            for ch in text]
    return cells == want


def blank_backgrounds(screen, rows, cols):
    return {cell[1] for r in rows for cell in screen[r - 1][cols[0] - 1:cols[1]]
            if cell[0] == "blank"}


def quiet_size(s, quiet=0.4):
    """Bytes written so far, once the program has written nothing for a while."""
    last, since = len(s.output()), time.time()
    while time.time() - since < quiet:
        time.sleep(0.05)
        now = len(s.output())
        if now != last:
            last, since = now, time.time()
    return last


t = Failures()
seen = {}
for term, colours, first_bound in TERMS:
    if subprocess.run(["infocmp", term], capture_output=True).returncode != 0:
        print("no terminal description %s: not tried" % term)
        continue
    with Session(sys.argv[1], term=term, log_output=True) as s:
        t.check(s.wait_text(8, 21, "QUILLMERE PLANNER 2.0"), term + ": title screen")
        first = quiet_size(s)
        t.check(first <= first_bound, "%s: first frame %d bytes, at most %d" %
                (term, first, first_bound))
        title = looks(s, colours)
        t.check(text_looks(title, 8, 21, "QUILLMERE PLANNER 2.0", GREEN + BRIGHT, BLACK),
                term + ": title bright green on black: %r" % title[7][20:41])
        t.check(text_looks(title, 22, 30, "NAME", BLACK, GREEN),
                term + ": code field black on green: %r" % title[21][29:33])
        t.equal(blank_backgrounds(title, range(1, 26), (1, 80)), {BLACK},
                term + ": blanks of the title screen")

        # The help window paints blue over black; closing it paints black again.
        s.keys("F1")
        t.check(s.wait_anywhere("HELP screen"), term + ": help window open")
        s.settle(quiet=0.3)
        help_screen = looks(s, colours)
        t.check(text_looks(help_screen, 1, 1, "Memory", YELLOW, MAGENTA),
                term + ": status line yellow on magenta: %r" % help_screen[0][:6])
        t.check(help_screen[7][15][:3] == ("╔", WHITE, BLUE), term + ": the frame white on blue")
        row9 = "".join(c[0] if c[0] != "blank" else " " for c in help_screen[8])
        move = row9.find("Move")
        t.check(move > 0 and text_looks(help_screen, 9, move + 1, "Move", WHITE + BRIGHT, BLUE),
                term + ": help text bright white on blue: %r" % row9)
        t.equal(blank_backgrounds(help_screen, range(9, 17), (17, 65)), {BLUE, WHITE},
                term + ": blanks inside the window")
        t.equal(blank_backgrounds(help_screen, range(8, 18), (1, 15)) |
                blank_backgrounds(help_screen, range(8, 18), (67, 80)), {BLACK},
                term + ": blanks beside the window")
        s.keys("Escape")
        t.check(s.wait_for(lambda: not any("HELP screen" in r for r in s.screen())),
                term + ": help closed")
        s.settle(quiet=0.3)
        # The status line stays.
        t.equal(differences(looks(s, colours)[1:], title[1:]), [],
                term + ": the title screen again")

        # Typed characters: the second and third, after the field has emptied.
        sizes = []
        for i, key in enumerate("smi"):
            before = quiet_size(s, 0.2)
            s.literal(key)
            t.check(s.wait_text(22, 30, "smi"[:i + 1].ljust(4)), term + ": typed " + key)
            sizes.append(quiet_size(s) - before)
        t.check(max(sizes[1:]) <= TYPED_BOUND, "%s: typed characters %r bytes, at most %d" %
                (term, sizes, TYPED_BOUND))

        s.type(["t", "n"])
        t.check(s.wait_text(24, 3, "Use previous data (y/n)?"), term + ": income form")
        s.settle(quiet=0.3)
        form = looks(s, colours)
        t.check(text_looks(form, 2, 3, "ENTER INCOME & TAX DATA", GREEN + BRIGHT, BLACK),
                term + ": form title: %r" % form[1][2:25])
        t.equal(blank_backgrounds(form, range(1, 26), (1, 80)), {BLACK},
                term + ": blanks of the income form")

        # A resize draws every cell afresh: the same screen.
        s.resize(79, 25)
        t.check(s.wait_anywhere("80 x 25"), term + ": notice")
        s.resize(80, 25)
        t.check(s.wait_text(24, 3, "Use previous data (y/n)?"), term + ": income form back")
        s.settle(quiet=0.3)
        t.equal(differences(looks(s, colours), form), [], term + ": the form redrawn whole")
        seen[term] = [title, help_screen, form]

# Every terminal shows the same screens.
names = list(seen)
for term in names[1:]:
    for what, a, b in zip(("title", "help", "form"), seen[names[0]], seen[term]):
        t.equal(differences(a, b), [], "%s as on %s: %s" % (what, names[0], term))
if not seen:
    skip("none of the terminal descriptions is installed")
t.finish()
