"""Alt+P prints the screen through the print spooler: one job, the document
kept in the spool byte for byte. A hardcopy pass gives one job for each form
feed, each titled with the client and the printouts it holds, so the PDF
queue keeps a file for each. Without a destination, or with the queue
stopped, "Printer failure" shows and the program goes on. Only the jobs
titled with this test's client code count: others may print meanwhile."""

import os
import sys

import cupsqueue
import household as h
from cupsqueue import job_attribute, jobs, own, pdf_dirs, pdf_files, run, wait_completed
from tmuxpane import Failures, Session

binary = sys.argv[1]
t = Failures()

cupsqueue.require_queue()

CODE = "CPRT"  # this test's client, in the titles of its jobs

# Ref: the screen print's translation of code page 437, codes 174 to 218.
PRINT_TABLE = "<>###||||##||\\/##\\\\--|-+||\\/--|-+----####++//"
assert len(PRINT_TABLE) == 45


def printed(row):
    out = bytearray()
    for ch in row.ljust(80)[:80]:
        try:
            code = ch.encode("cp437")[0]
        except UnicodeEncodeError:
            code = 0
        if 32 <= code <= 126:
            out.append(code)
        elif 174 <= code <= 218:
            out.append(ord(PRINT_TABLE[code - 174]))
        else:
            out.append(ord("#"))
    return bytes(out)


def job_state(job):
    return job_attribute(job, "job-state")


def open_help(s):
    """The help window over the income form, the client code typed: the
    screen print's job is titled with it."""
    h.title(s, t, "n", code=CODE)
    t.check(s.wait_text(24, 3, "Use previous data (y/n)?"), "income form")
    s.type(["n"])
    t.check(s.wait_for(lambda: s.cursor()[:2] == (3, 65), what="the wages field"), "wages field")
    s.keys("F1")
    return t.check(s.wait_anywhere("HELP screen"), "help window open")


def goes_on(s, what):
    t.check(s.wait_for(lambda: "Printing the screen" not in s.text(25, 1, 80)),
            what + ": printing over")
    t.check(any("HELP screen" in r for r in s.screen()), what + ": help window still open")
    s.keys("Escape")
    t.check(s.wait_for(lambda: not any("HELP screen" in r for r in s.screen())),
            what + ": help window closed")
    s.literal("40000")
    t.check(s.wait_for(lambda: "40000" in s.text(3, 1, 80)), what + ": the program goes on")


# --- A real print. -------------------------------------------------------------
with Session(binary) as s:
    if open_help(s):
        screen = s.settle(quiet=0.3)
        before = jobs()
        s.keys("M-p")
        new = wait_completed(before, 1, CODE)
        t.equal(len(new), 1, "one job completed")
        t.equal(own(jobs() - before, CODE), new, "no other job")
        if new:
            job = new.pop()
            t.equal(job_state(job), "completed", "job %d state" % job)
            t.equal(job_attribute(job, "job-name"), CODE + " screen print", "job %d title" % job)
            doc = cupsqueue.spooled(job, t)
            if doc is not None:
                head = b"\r\n\r\n The current window is 1\r\n\r\n"
                t.equal(doc[:len(head)], head, "the heading")
                body = doc[len(head):]
                t.equal(len(body), 25 * 82 + 1, "25 rows of 80 with CR LF, and a form feed")
                rows = [body[i * 82:i * 82 + 80] for i in range(25)]
                t.check(all(body[i * 82 + 80:i * 82 + 82] == b"\r\n" for i in range(25)),
                        "CR LF after every row")
                t.equal(body[-1:], b"\x0c", "the form feed at the end")
                for r in range(24):
                    t.equal(rows[r], printed(screen[r]), "printed row %d" % (r + 1))
                t.check(b"Printing the screen" in rows[24], "row 25 as it was while printing")
                # The help window's double frame: rows 8 to 17, columns 16 to 66.
                corners = bytes([rows[7][15], rows[7][65], rows[16][15], rows[16][65]])
                t.equal(corners, b"/\\\\/", "frame corners")
                t.check(all(32 <= b <= 126 for row in rows for b in row), "plain ASCII only")
        goes_on(s, "after printing")

# --- A hardcopy pass with two what-if cycles. ---------------------------------------
# Each printout without a form feed of its own (the income form, the
# assumptions, the what-if form) shares the job of the one after it.
PASS_JOBS = [
    (CODE + " income and tax form, retirement fund data",
     [b"INCOME & TAX DATA", b"RETIREMENT FUND DATA"]),
    (CODE + " retirement assumptions, needs and funds report",
     [b"RETIREMENT ASSUMPTIONS", b"RETIREMENT COMPARISON"]),
    (CODE + " what-if input 1, what-if 1", [b"WHAT-IF INPUT", b"WHAT-IF COMPARISON"]),
    (CODE + " what-if input 2, what-if 2", [b"WHAT-IF INPUT", b"WHAT-IF COMPARISON"]),
]


with Session(binary) as s:
    pdfs_before = pdf_files()
    before = jobs()
    h.title(s, t, "y", "pass: ", code=CODE)
    h.income_form(s, t, "pass: ")
    h.fund_form(s, t, "pass: ")
    h.assumptions_form(s, t, "pass: ")
    h.report(s, t, "the report", "pass: ")
    s.type(["x"])
    h.whatif_form(s, t, "what-if form", "pass: ")
    h.whatif_cycle(s, h.CYCLE_1, "y")
    h.report(s, t, "what-if report 1", "pass: ")
    s.type(["x"])
    h.whatif_form(s, t, "what-if form again", "pass: ")
    h.whatif_cycle(s, h.CYCLE_2, "y")
    h.report(s, t, "what-if report 2", "pass: ")
    s.type(["x"])
    h.whatif_form(s, t, "what-if form, third", "pass: ")
    h.end_phase(s, t, "pass: ")
    s.type(["e"])
    t.equal(s.exit_status(), 0, "pass: exit status")
    new = sorted(wait_completed(before, len(PASS_JOBS), CODE))
    t.equal(len(new), len(PASS_JOBS), "pass: one job for each form feed")
    t.equal(sorted(own(jobs() - before, CODE)), new, "pass: no other job")
    titles = [job_attribute(job, "job-name") for job in new]
    t.equal(titles, [title for title, _ in PASS_JOBS], "pass: job titles in order")
    for job, (title, marks) in zip(new, PASS_JOBS):
        doc = cupsqueue.spooled(job, t)
        if doc is not None:
            for mark in marks:
                t.check(mark in doc, "pass: job %d (%s) holds %r" % (job, title, mark))
    # The PDF queue names its files by the title: one new file for each job.
    if any(os.path.isdir(d) for d in pdf_dirs):
        after = pdf_files()
        written = [p for p, m in after.items()
                   if pdfs_before.get(p) != m and CODE in os.path.basename(p)]
        t.equal(len(written), len(PASS_JOBS), "pass: one PDF file for each job: %r" % written)

# --- No destination: the scheduler cannot be reached. ------------------------------
with Session(binary, env={"CUPS_SERVER": "/nonexistent/qp-cups.sock"}, log_output=True) as s:
    if open_help(s):
        s.keys("M-p")
        t.check(s.wait_for(lambda: b"Printer failure" in s.output()),
                "no destination: Printer failure shown")
        goes_on(s, "no destination")

# --- The queue stopped. ---------------------------------------------------------------
if run("cupsdisable", "PDF").returncode != 0:
    t.check(False, "cannot stop the PDF queue (cupsdisable)")
else:
    try:
        with Session(binary, log_output=True) as s:
            if open_help(s):
                before = jobs()
                s.keys("M-p")
                t.check(s.wait_for(lambda: b"Printer failure" in s.output()),
                        "stopped queue: Printer failure shown")
                goes_on(s, "stopped queue")
                t.equal(own(jobs() - before, CODE), set(), "stopped queue: no job")
    finally:
        run("cupsenable", "PDF")
t.finish()
