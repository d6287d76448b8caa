"""A whole pass with hardcopy on and no printer to be reached: libcups
missing, or no scheduler to ask for the default destination. Every print
shows "Printer failure", the program goes on to its end, and every figure is
the one the same household gets without hardcopy."""

import sys

import household as h
from tmuxpane import Failures, Session

binary = sys.argv[1]
t = Failures()

NO_LIBRARY = {"QUILLMERE_CUPS_LIBRARY": "libqp-no-such-library.so.0"}
NO_SCHEDULER = {"CUPS_SERVER": "/nonexistent/qp-cups.sock"}


def failures(s):
    return s.output().count(b"Printer failure")


def window(s):
    """Rows 1 to 24: the message line may differ."""
    s.settle(quiet=0.3)
    return s.screen()[:24]


def one_pass(name, env, hardcopy):
    """The household with one what-if cycle; the screens that carry figures."""
    seen = {}
    name += ": "
    with Session(binary, env=env, log_output=True) as s:
        drawn = [0]

        def printed(what):
            # Each print tried says so on the message line, drawn while its
            # tone sounds; the next screen clears it.
            if hardcopy == "y":
                drawn[0] += 1
                t.check(s.wait_for(lambda: failures(s) >= drawn[0], what=name + what),
                        name + "Printer failure after the " + what)

        def message_line(shown, what):
            got = s.text(25, 58, 15) == "Printer failure"
            t.check(got == shown, name + "Printer failure %s at the %s" %
                    ("shown" if shown else "not shown", what))

        h.title(s, t, hardcopy, name)
        h.income_form(s, t, name)
        printed("income form")
        h.fund_form(s, t, name)
        printed("fund form")
        h.assumptions_form(s, t, name)
        printed("assumptions form")
        h.report(s, t, "the report", name)
        seen["report"] = window(s)
        # The failed check before the assumptions printout dropped the report's.
        message_line(False, "report")
        s.type(["x"])
        h.whatif_form(s, t, "what-if form", name)
        seen["what-if form"] = window(s)
        h.whatif_cycle(s, h.CYCLE_1, hardcopy)
        printed("what-if form")
        h.report(s, t, "what-if report", name)
        seen["what-if report"] = window(s)
        # The report's failure follows the form's with no screen drawn
        # between: it stays on the message line while the report waits.
        message_line(hardcopy == "y", "what-if report")
        s.type(["x"])
        h.whatif_form(s, t, "what-if form again", name)
        h.end_phase(s, t, name)
        pid = s.program_pid()
        if pid is not None and env is NO_LIBRARY:
            with open("/proc/%d/maps" % pid) as f:
                t.check("libcups" not in f.read(), name + "no libcups mapped")
        s.type(["e"])
        t.equal(s.exit_status(), 0, name + "exit status")
        t.equal(s.file("stderr.txt"), b"", name + "nothing on stderr")
    return seen


plain = one_pass("no hardcopy", {}, "n")
# Hand-worked figures of this household (the scenario tests work them):
# spendable income 30249, GAP -9006; after the what-if cycle 31249 and -4317.
blank = [" " * 80] * 24
for screen, row, col, figure in (("report", 8, 65, "   30249"), ("report", 23, 63, "   -9006"),
                                 ("what-if report", 8, 65, "   31249"),
                                 ("what-if report", 23, 63, "   -4317")):
    t.equal(plain.get(screen, blank)[row - 1][col - 1:col + 7], figure,
            "no hardcopy: %s, row %d, column %d" % (screen, row, col))

for name, env in (("no libcups", NO_LIBRARY), ("no scheduler", NO_SCHEDULER)):
    seen = one_pass(name, env, "y")
    for screen, rows in plain.items():
        got = seen.get(screen, [])
        for r, row in enumerate(rows):
            t.equal(got[r] if r < len(got) else None, row,
                    "%s: %s, row %d as without hardcopy" % (name, screen, r + 1))
t.finish()
