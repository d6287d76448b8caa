"""A paste lands in the field it is pasted into and nowhere else: a long
note pasted into Salary/Wages fills that field, the rest of it is dropped,
and every other field and the saved income file stay as they were; a paste
at a y/n question answers nothing. The terminal's paste mode is switched on
for the program and off again at exit."""

import sys

from tmuxpane import Failures, Session

t = Failures()
NOTE = "85000 per year as stated in the employer's letter"
# An income file from an earlier session: a client of 45 earning 41000, a
# spouse of 42 earning 25000, as the form writes it.
FILE = ("SMIT FILE \n"
        "45|n  |42|n  |41000  |0      |25000  |0      |0      |4      |8000   |n  |n  |"
        "1200   |0      |0      |.05    |3000   |0      |0      |\n")

with Session(sys.argv[1], log_output=True) as s:
    with open(s.dir + "/SMIT10", "w") as f:
        f.write(FILE)
    t.check(s.wait_text(8, 21, "QUILLMERE PLANNER 2.0"), "title screen")
    s.literal("smit")
    t.check(s.wait_text(22, 40, "HARDCOPY (y/n)"), "hardcopy question")
    s.literal("n")
    t.check(s.wait_text(24, 3, "Use previous data (y/n)?"), "income form question")
    # A paste at a single-key question is dropped: the question stays.
    s.paste_bracketed("yes, use it")
    before = s.settle(quiet=0.5)
    t.equal(before[23][2:26], "Use previous data (y/n)?", "the question still asked")
    t.equal(s.text(3, 65, 7), "       ", "the form still empty")
    s.literal("y")
    t.check(s.wait_text(3, 65, "41000"), "the file's salary offered")

    s.paste_bracketed(NOTE)
    t.check(s.wait_text(3, 65, "85000 p"), "the paste fills Salary/Wages")
    t.check(s.wait_text(4, 65, "0      "), "the next field offered as it was")
    s.settle(quiet=0.5)
    t.equal(s.text(4, 65, 7), "0      ", "the rest of the paste typed nowhere")
    t.equal(s.text(5, 65, 2), "  ", "no field beyond the next one reached")
    for _ in range(19):
        s.keys("Enter")
    t.check(s.wait_text(24, 3, "Any changes (y/n)?"), "the form's closing question")
    s.literal("n")
    t.check(s.wait_text(2, 3, "ENTER RETIREMENT FUND DATA"), "the fund form follows")
    t.equal(s.file("SMIT10"), FILE.replace("41000  ", "85000 p").encode(),
            "the income file: only the salary changed")

    s.literal("n")
    t.check(s.wait_for(lambda: s.cursor()[0] == 3), "the fund form's first field")
    s.keys("M-x")
    t.check(s.wait_anywhere("Do you want to terminate"), "leave question")
    s.literal("y")
    t.equal(s.exit_status(), 0, "exit status")
    out = s.output()
    on, off = out.find(b"\x1b[?2004h"), out.rfind(b"\x1b[?2004l")
    t.check(0 <= on < off, "paste mode switched on, then off at exit")
t.finish()
