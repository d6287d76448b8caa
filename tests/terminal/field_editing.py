"""The client file code field on the title screen, edited with the keys a
user presses: the first key clears, Left and Right move, Backspace and Del
delete, Ins switches to overwrite (the status line says so), Ctrl+U clears,
F2 undoes, and Enter keeps the text."""

import sys

from tmuxpane import Failures, Session

t = Failures()


def field(s):
    return s.text(22, 30, 4)


def expect(s, text, col, what):
    t.check(s.wait_text(22, 30, text), what + ": field %r" % text)
    t.equal(s.cursor()[:2], (22, col), what + ": cursor")


with Session(sys.argv[1]) as s:
    t.check(s.wait_text(8, 21, "QUILLMERE PLANNER 2.0"), "title screen")
    expect(s, "NAME", 30, "start")

    s.literal("ab")  # the first key empties the field
    expect(s, "ab  ", 32, "typed")
    s.keys("Left")
    expect(s, "ab  ", 31, "Left")
    s.literal("x")  # insert mode: b moves right
    expect(s, "axb ", 32, "inserted")
    s.keys("BSpace")
    expect(s, "ab  ", 31, "Backspace")
    s.keys("DC")
    expect(s, "a   ", 31, "Del")
    s.keys("Right")
    expect(s, "a   ", 32, "Right")

    s.keys("IC")
    t.check(s.wait_text(1, 15, " Ins:OFF "), "status line shows overwrite")
    s.keys("Left")
    s.literal("q")  # overwrite mode: replaces the blank under the cursor
    expect(s, "aq  ", 32, "overwritten")
    s.keys("IC")
    t.check(s.wait_text(1, 15, " Ins:ON  "), "status line shows insert")

    s.keys("C-u")
    expect(s, "    ", 30, "Ctrl+U clears")
    s.keys("F2")
    expect(s, "NAME", 30, "F2 undoes")
    s.keys("Enter")
    t.check(s.wait_text(22, 40, "HARDCOPY (y/n)"), "Enter ends the field")
    t.equal(field(s), "NAME", "Enter keeps the old text")
t.finish()
