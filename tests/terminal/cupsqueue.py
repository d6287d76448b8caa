"""The machine's CUPS PDF queue as the printing tests use it: started when
it is not running, its jobs, their attributes and spooled documents, and
the files cups-pdf writes. Shared by the tests that print through it."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77


def skip(message):
    print("SKIP: " + message)
    sys.exit(SKIP)


def run(*args):
    return subprocess.run(list(args), capture_output=True, text=True)


def scheduler_running():
    # lpstat -r answers 0 either way; only its words tell.
    return run("lpstat", "-r").stdout.strip() == "scheduler is running"


def require_queue():
    """Skips the test unless the PDF queue is the default destination,
    starting the scheduler and the queue when they are not there."""
    if shutil.which("lpstat") is None or shutil.which("cupsd") is None:
        skip("CUPS is not installed")
    if not scheduler_running() or run("lpstat", "-p", "PDF").returncode != 0:
        here = os.path.dirname(os.path.abspath(__file__))
        run("bash", os.path.join(here, "..", "..", "scripts", "start-cups.sh"))
    if not scheduler_running():
        skip("the CUPS scheduler is not running and cannot be started")
    if "PDF" not in run("lpstat", "-d").stdout:
        skip("no PDF queue as the default destination (scripts/start-cups.sh sets it up)")


def jobs(which="all"):
    return {int(m.group(1)) for m in
            re.finditer(r"PDF-(\d+)\s", run("lpstat", "-W", which, "-o", "PDF").stdout)}


def own(ids, code):
    """The jobs of ids a test printed: their titles start with its client
    code, one no other test uses. Whatever else prints on the machine (another
    test run, another program) is left out."""
    return {j for j in ids if job_attribute(j, "job-name").startswith(code + " ")}


def wait_completed(before, count, code):
    """The test's jobs (titled with its code) completed since `before`, once
    there are `count` (60 s at most)."""
    titles = {}
    new = set()
    deadline = time.time() + 60
    while time.time() < deadline and len(new) < count:
        for job in jobs("completed") - before - set(titles):
            titles[job] = job_attribute(job, "job-name")
        new = {j for j, title in titles.items() if title.startswith(code + " ")}
        time.sleep(0.2)
    return new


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


def spooled(job, failures):
    """The job's document as the spool keeps it; None when it is missing."""
    spool = "/var/spool/cups/d%05d-001" % job
    try:
        with open(spool, "rb") as f:
            return f.read()
    except PermissionError:
        skip("the spool folder is not readable by this user")
    except FileNotFoundError:
        failures.check(False, "the job's document is kept in " + spool)
    return None


# Where cups-pdf writes its files, named by the job's title.
pdf_dirs = [os.path.join(os.path.expanduser("~"), "PDF"), "/var/spool/cups-pdf"]


def pdf_files():
    """Every PDF file cups-pdf has written, with its modification time."""
    found = {}
    for d in pdf_dirs:
        for root, _, names in os.walk(d):
            for n in names:
                if n.endswith(".pdf"):
                    p = os.path.join(root, n)
                    found[p] = os.stat(p).st_mtime_ns
    return found
