"""Alt+P prints the screen through the print spooler: one job, the document
kept in the spool byte for byte. A hardcopy pass gives one job for each form
feed, each titled with the client and the printouts it holds, so the PDF
queue keeps a file for each. Without a destination, or with the queue
stopped, "Printer failure" shows and the program goes on."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import household as h
from tmuxpane import Failures, Session, skip

binary = sys.argv[1]
here = os.path.dirname(os.path.abspath(__file__))
t = Failures()

if shutil.which("lpstat") is None or shutil.which("cupsd") is None:
    skip("CUPS is not installed")


def run(*args):
    return subprocess.run(list(args), capture_output=True, text=True)


def scheduler_running():
    # lpstat -r answers 0 either way; only its words tell.
    return run("lpstat", "-r").stdout.strip() == "scheduler is running"


if not scheduler_running() or run("lpstat", "-p", "PDF").returncode != 0:
    run("bash", os.path.join(here, "..", "..", "scripts", "start-cups.sh"))
if not scheduler_running():
    skip("the CUPS scheduler is not running and cannot be started")
if "PDF" not in run("lpstat", "-d").stdout:
    skip("no PDF queue as the default destination (scripts/start-cups.sh sets it up)")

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


def jobs():
    ids = set()
    for line in run("lpstat", "-W", "all", "-o", "PDF").stdout.splitlines():
        m = re.match(r"PDF-(\d+)\s", line)
        if m:
            ids.add(int(m.group(1)))
    return ids


def completed():
    return {int(m.group(1)) for m in
            re.finditer(r"PDF-(\d+)\s", run("lpstat", "-W", "completed", "-o", "PDF").stdout)}


def job_attribute(job, name):
    test = tempfile.NamedTemporaryFile("w", suffix=".test", delete=False)
    test.write("""{
  OPERATION Get-Job-Attributes
  GROUP operation-attributes-tag
  ATTR charset attributes-charset utf-8
  ATTR naturalLanguage attributes-natural-language en
  ATTR uri printer-uri $uri
  ATTR integer job-id %d
  ATTR name requesting-user-name $user
  ATTR keyword requested-attributes %s
  STATUS successful-ok
  DISPLAY %s
}
""" % (job, name, name))
    test.close()
    out = run("ipptool", "-T", "10", "ipp://localhost/printers/PDF", test.name).stdout
    os.unlink(test.name)
    # A table: the attribute's name, a rule, then its value.
    lines = [l.strip() for l in out.splitlines() if l.strip()]
    if len(lines) >= 3 and lines[0] == name and set(lines[1]) == {"-"}:
        return lines[2]
    return out.strip()


def job_state(job):
    return job_attribute(job, "job-state")


def spooled(job):
    """The job's document as the spool keeps it; None when it is missing."""
    spool = "/var/spool/cups/d%05d-001" % job
    try:
        with open(spool, "rb") as f:
            return f.read()
    except PermissionError:
        skip("the spool folder is not readable by this user")
    except FileNotFoundError:
        t.check(False, "the job's document is kept in " + spool)
    return None


def wait_completed(before, count):
    new = set()
    deadline = time.time() + 60
    while time.time() < deadline and len(new) < count:
        new = completed() - before
        time.sleep(0.2)
    return new


def open_help(s):
    t.check(s.wait_text(8, 21, "QUILLMERE PLANNER 2.0"), "title screen")
    s.keys("F1")
    return t.check(s.wait_anywhere("HELP screen"), "help window open")


def goes_on(s, what):
    t.check(s.wait_for(lambda: "Printing the screen" not in s.text(25, 1, 80)),
            what + ": printing over")
    t.check(any("HELP screen" in r for r in s.screen()), what + ": help window still open")
    s.keys("Escape")
    t.check(s.wait_for(lambda: not any("HELP screen" in r for r in s.screen())),
            what + ": help window closed")
    s.literal("smit")
    t.check(s.wait_text(22, 40, "HARDCOPY (y/n)"), what + ": the program goes on")


# --- A real print. -------------------------------------------------------------
with Session(binary) as s:
    if open_help(s):
        screen = s.settle(quiet=0.3)
        before = jobs()
        s.keys("M-p")
        new = wait_completed(before, 1)
        t.equal(len(new), 1, "one job completed")
        t.equal(jobs() - before, new, "no other job")
        if new:
            job = new.pop()
            t.equal(job_state(job), "completed", "job %d state" % job)
            # Printed before a client file code was typed.
            t.equal(job_attribute(job, "job-name"), "screen print", "job %d title" % job)
            doc = spooled(job)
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
    ("SMIT income and tax form, retirement fund data",
     [b"INCOME & TAX DATA", b"RETIREMENT FUND DATA"]),
    ("SMIT retirement assumptions, needs and funds report",
     [b"RETIREMENT ASSUMPTIONS", b"RETIREMENT COMPARISON"]),
    ("SMIT what-if input 1, what-if 1", [b"WHAT-IF INPUT", b"WHAT-IF COMPARISON"]),
    ("SMIT what-if input 2, what-if 2", [b"WHAT-IF INPUT", b"WHAT-IF COMPARISON"]),
]
pdf_dirs = [os.path.join(os.path.expanduser("~"), "PDF"), "/var/spool/cups-pdf"]


def pdf_files():
    found = {}
    for d in pdf_dirs:
        for root, _, names in os.walk(d):
            for n in names:
                if n.endswith(".pdf"):
                    p = os.path.join(root, n)
                    found[p] = os.stat(p).st_mtime_ns
    return found


with Session(binary) as s:
    pdfs_before = pdf_files()
    before = jobs()
    h.title(s, t, "y", "pass: ")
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
    new = sorted(wait_completed(before, len(PASS_JOBS)))
    t.equal(len(new), len(PASS_JOBS), "pass: one job for each form feed")
    t.equal(sorted(jobs() - before), new, "pass: no other job")
    titles = [job_attribute(job, "job-name") for job in new]
    t.equal(titles, [title for title, _ in PASS_JOBS], "pass: job titles in order")
    for job, (title, marks) in zip(new, PASS_JOBS):
        doc = spooled(job)
        if doc is not None:
            for mark in marks:
                t.check(mark in doc, "pass: job %d (%s) holds %r" % (job, title, mark))
    # The PDF queue names its files by the title: one new file for each job.
    if any(os.path.isdir(d) for d in pdf_dirs):
        after = pdf_files()
        written = [p for p, m in after.items() if pdfs_before.get(p) != m]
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
                t.equal(jobs() - before, set(), "stopped queue: no job")
    finally:
        run("cupsenable", "PDF")
t.finish()
