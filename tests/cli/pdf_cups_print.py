"""pdf --print through the real CUPS PDF queue: one application/pdf job
titled "PRNT plan report" that completes, its spooled document the report
and the queue's output file a PDF. --print alone leaves no file here; with
-o the file is written too. A spooler that cannot be reached, a queue that
is stopped or does not take the job: exit status 1, one line, no job. Only
the jobs titled with this test's client code count: others may print
meanwhile."""

import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "terminal"))

import clitest  # noqa: E402
import cupsqueue  # noqa: E402
import pdftext  # noqa: E402
from cupsqueue import job_attribute, jobs, own, pdf_dirs, pdf_files, run, wait_completed  # noqa: E402

binary = sys.argv[1]
pdftext.tools_or_skip()
t = clitest.Failures()
cupsqueue.require_queue()

CODE = "PRNT"  # this test's client, in the titles of its jobs
TITLE = CODE + " plan report"

clients = clitest.scratch()
clitest.household(clients, CODE.encode())
here = clitest.scratch()


def print_once(what, *args):
    """One pdf --print run that must give one completed job; its spooled
    document."""
    files_before, before = pdf_files(), jobs()
    r = clitest.run(binary, "-C", clients, "pdf", CODE, "--print", *args, cwd=here, timeout=60)
    t.equal((r.status, r.out, r.err), (0, "", ""), what + ": status, stdout, stderr")
    new = wait_completed(before, 1, CODE)
    t.equal(len(new), 1, what + ": one job completed")
    t.equal(own(jobs() - before, CODE), new, what + ": no other job")
    if len(new) != 1:
        return None
    job = new.pop()
    t.equal(job_attribute(job, "job-name"), TITLE, what + ": the job's title")
    t.equal(job_attribute(job, "document-format-supplied"), "application/pdf",
            what + ": a PDF job")
    doc = cupsqueue.spooled(job, t)
    pages = None
    if doc is not None:
        t.equal(doc[:5], b"%PDF-", what + ": the spooled document is a PDF")
        with tempfile.NamedTemporaryFile(suffix=".pdf", delete=False) as f:
            f.write(doc)
        got = pdftext.text(f.name)
        pages = pdftext.pages(f.name)
        os.unlink(f.name)
        t.check("$15,373 surplus" in got and "Client " + CODE in got,
                what + ": the spooled document is the household's report")
    if any(os.path.isdir(d) for d in pdf_dirs):
        written = [p for p, m in pdf_files().items()
                   if files_before.get(p) != m and CODE in os.path.basename(p)]
        t.check(len(written) == 1 and TITLE.replace(" ", "_") in os.path.basename(written[0]),
                what + ": one output file named by the title: %r" % written)
        if len(written) == 1:
            t.check(pdftext.starts_pdf(written[0]), what + ": the output file is a PDF")
            # cups-pdf rewrites the document through Ghostscript, its text
            # drawn as shapes: the pages tell it is the whole report.
            t.equal(pdftext.pages(written[0]), pages, what + ": the output file's pages")
    return doc


# --print alone: printed, no file left in the folder.
print_once("--print")
t.equal(os.listdir(here), [], "--print: no file written here")
t.equal(clitest.listing(clients).keys(), {CODE + s for s in ("10", "11", "12", "13")},
        "--print: the client folder as it was")

# -o FILE --print: both.
doc = print_once("-o --print", "-o", "kept.pdf")
t.equal(os.listdir(here), ["kept.pdf"], "-o --print: the file written")
with open(os.path.join(here, "kept.pdf"), "rb") as f:
    t.check(doc is not None and f.read() == doc, "-o --print: the file is the document printed")
os.remove(os.path.join(here, "kept.pdf"))

# No spooler to be reached: one line, status 1, no job and no file.
r = clitest.run(binary, "-C", clients, "pdf", CODE, "--print", cwd=here,
                env={"CUPS_SERVER": "/nonexistent/qp-cups.sock"})
t.equal(r.status, 1, "no spooler: exit status")
t.check(len(r.err_lines) == 1 and r.err.startswith("quillmere: cannot print %s: " % TITLE),
        "no spooler: one line: %r" % r.err)
t.equal(os.listdir(here), [], "no spooler: no file written here")

# A queue that takes no job now, stopped or not accepting jobs (as the
# program's printer calls either a printer failure): status 1 and one line,
# no job left to print; with -o the file is still written.
QUEUE_CASES = [
    ("stopped queue", "cupsdisable", "cupsenable", "the default printer is stopped"),
    ("refusing queue", "cupsreject", "cupsaccept", "the default printer did not take the job"),
]
for what, stop, start, reason in QUEUE_CASES:
    if run(stop, "PDF").returncode != 0:
        t.check(False, "%s: cannot make the PDF queue take no job (%s)" % (what, stop))
        continue
    try:
        before = jobs()
        r = clitest.run(binary, "-C", clients, "pdf", CODE, "-o", "kept.pdf", "--print",
                        cwd=here, timeout=60)
        t.equal(r.status, 1, what + ": exit status")
        t.equal(r.err_lines, ["quillmere: cannot print %s: %s" % (TITLE, reason)],
                what + ": one line")
        t.equal(os.listdir(here), ["kept.pdf"], what + ": the file of -o written")
        t.equal({j for j in own(jobs() - before, CODE)
                 if job_attribute(j, "job-state") != "canceled"},
                set(), what + ": no job left to print")
    finally:
        run(start, "PDF")
    os.remove(os.path.join(here, "kept.pdf"))

clitest.remove(clients)
clitest.remove(here)
t.finish()
