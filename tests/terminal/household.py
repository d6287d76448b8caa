"""The household the whole-pass terminal tests type, one stage a function:
a single client of 45 with wages of 40000 and state tax .05 of the federal
tax; an IRA contribution of 2000 a year, retiring at 65, no estate; returns
.08 before and after retirement, inflation .04. Each stage waits for its
screen, types it, and waits for the screen that follows."""


def enters(n):
    return ["Enter"] * n


# What-if cycles: the answer to "Would you like to make any changes", then
# the items after the hardcopy answer (and, in a phase's first cycle, the
# "Use Prior Data" one).
# Cycle 1: spendable +1000, retiring at 67, IRA +1000.
CYCLE_1 = (["y", "Enter"], ["n", "1000", "Enter", "Enter", "67"] + enters(7) +
           ["1000", "Enter"] + enters(4))
# Cycle 2: Enter keeps the "y"; spendable -2000, spending .80, confidence .5.
CYCLE_2 = (["Enter"], ["-2000", "Enter", ".80", "Enter", "Enter", "Enter", ".5", "Enter"] +
           enters(10))


def leave(s, t, what, at):
    """Alt+X from the field at (row, col), answered Y: the program ends with 0."""
    t.check(s.wait_for(lambda: s.cursor()[:2] == at, what="the field at %d, %d" % at),
            what + ": in the field at %d, %d" % at)
    s.keys("M-x")
    t.check(s.wait_anywhere("Do you want to terminate"), what + ": leave question")
    s.literal("y")
    t.equal(s.exit_status(), 0, what + ": exit status")


def title(s, t, hardcopy, name="", code="smit"):
    t.check(s.wait_text(8, 21, "QUILLMERE PLANNER 2.0"), name + "title screen")
    # A code of four characters fills its field.
    s.type([code, hardcopy])


def income_form(s, t, name=""):
    t.check(s.wait_text(24, 3, "Use previous data (y/n)?"), name + "income form")
    s.type(["n", "40000", "Enter", "Enter", "45"] + enters(15) + [".05", "Enter", "Enter"])
    t.check(s.wait_text(24, 3, "Any changes (y/n)?"), name + "income form done")
    s.type(["n"])


def fund_form(s, t, name=""):
    t.check(s.wait_text(24, 3, "Use previous data (y/n)?"), name + "fund form")
    s.type(["n"] + enters(7) + ["2000", "Enter"] + enters(8))
    t.check(s.wait_anywhere("ENTER ESTATE (y/n)?"), name + "estate question")
    s.type(["n"])
    t.check(s.wait_text(24, 3, "Any changes (y/n)?"), name + "fund form done")
    s.type(["n"])


def assumptions_form(s, t, name=""):
    t.check(s.wait_anywhere("ASSUMPTIONS"), name + "assumptions form")
    s.type(enters(3) + [".08", "Enter", ".04", "Enter", ".08", "Enter"] + enters(2) + ["n"])


def report(s, t, what, name=""):
    """Waits for a report; true when it shows."""
    return t.check(s.wait_text(24, 50, "Press any key to continue"), name + what)


def whatif_form(s, t, what, name=""):
    t.check(s.wait_anywhere("Would you like to make any changes (y/n)?"), name + what)


def whatif_cycle(s, cycle, hardcopy):
    answer, items = cycle
    s.type(answer + [hardcopy] + items)


def end_phase(s, t, name=""):
    s.type(["n", "Enter"])
    t.check(s.wait_text(24, 50, "E)xit or R)edo?"), name + "exit or redo")
