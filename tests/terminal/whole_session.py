"""A whole session typed into the real program: title screen, needs, plans,
two what-if cycles with hardcopy, a redo with defaults everywhere, and the
exit. The program ends with 0, the terminal is as before, and the client
files hold what the second pass typed."""

import sys

import household as h
from tmuxpane import Failures, Session

t = Failures()
enters = h.enters


with Session(sys.argv[1]) as s:
    # No hardcopy for the first pass's forms.
    h.title(s, t, "n")
    h.income_form(s, t)
    h.fund_form(s, t)
    h.assumptions_form(s, t)
    h.report(s, t, "the report")
    s.type(["x"])
    h.whatif_form(s, t, "what-if form")
    # Both cycles with hardcopy.
    h.whatif_cycle(s, h.CYCLE_1, "y")
    h.report(s, t, "what-if report 1")
    s.type(["x"])
    h.whatif_form(s, t, "what-if form again")
    h.whatif_cycle(s, h.CYCLE_2, "y")
    h.report(s, t, "what-if report 2")
    s.type(["x"])
    h.whatif_form(s, t, "what-if form, third")
    h.end_phase(s, t)

    # Redo without hardcopy, defaults everywhere, no what-if changes.
    s.type(["r"])
    t.check(s.wait_text(24, 50, "HARDCOPY (y/n)      "), "redo asks for hardcopy")
    s.type(["n"])
    t.check(s.wait_text(24, 3, "Use previous data (y/n)?"), "second income form")
    s.type(["n"] + enters(20))
    t.check(s.wait_text(24, 3, "Any changes (y/n)?"), "second income form done")
    s.type(["n", "n"] + enters(16))
    t.check(s.wait_anywhere("ENTER ESTATE (y/n)?"), "second estate question")
    s.type(["n", "n"] + enters(8) + ["n"])
    t.check(s.wait_text(24, 50, "Press any key to continue"), "second report")
    s.type(["x", "Enter"])
    t.check(s.wait_text(24, 50, "E)xit or R)edo?"), "second exit or redo")
    s.type(["e"])

    t.equal(s.exit_status(), 0, "exit status")
    t.check(s.file("stty.before") == s.file("stty.after"), "terminal settings restored")
    t.equal(s.file("stderr.txt"), b"", "nothing on stderr")

    # The second pass: every field left at its default and ended with Enter,
    # so each holds its edit width (amounts 7, ages 2, answers 3); the
    # no-spouse resets then put plain "0" and "n" into the spouse's fields.
    a7 = b"0      |"
    t.equal(s.file("SMIT10"),
            b"SMIT FILE \n0 |n  |0 |n|" + a7 * 2 + b"0|0|" + a7 * 3 + b"n  |n|" + a7 * 6 +
            b"0|\n", "income file")
    t.equal(s.file("SMIT11"),
            b"SMIT FILE \n" + a7 * 14 + b"0 |" + b"0|" * 15 + b"0|65|0|\n", "fund file")
    t.equal(s.file("SMIT13"),
            b"SMIT FILE \n.90    |1.0    |90|.08    |.04    |.08    |n      |n      |\n",
            "assumptions file")
    t.equal(s.file("SMIT12"),
            b"SMIT FILE \n0|.90    |1.0    |90|.08    |.04    |.08    |0|65|0|0|0|n      |"
            b"n      |0|\n", "what-if file")
    log = s.file("retdump") or b""
    t.equal(len(log.split(b"\n")) - 1, 5 * 24, "screen log of the second pass: 5 screens")
t.finish()
