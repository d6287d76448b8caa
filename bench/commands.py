#!/usr/bin/env python3
"""The commands as a script or an adviser runs them, each a whole process
from start to exit, beside a trivial C++ program (bench/trivial.cpp) and,
for the client report, beside groff and ps2pdf setting the same text: the
married household of the command-line tests with its what-if file. The
commands take turns, so that the machine's noise falls on all of them
alike. Each memory figure is that command's own peak resident memory.

    bench/commands.py build/dev [runs]
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

import batch_bench
import benchlib
from benchlib import HERE, run_child, spread

# Last, so that no test script of that folder is taken for a module here.
sys.path.append(os.path.join(HERE, "..", "tests", "cli"))

import clitest  # noqa: E402

RUNS = 21
COMMANDS = {
    "report SMIT": ["report", "SMIT"],
    "solve SMIT --for retirement-age": ["solve", "SMIT", "--for", "retirement-age"],
    "grid SMIT": ["grid", "SMIT"],
    "batch (one client)": ["batch"],
    "pdf SMIT (the whole report)": ["pdf", "SMIT", "--paper", "letter"],
}
TRIVIAL = "trivial C++ program (prints one line)"
GROFF = "groff -Tps \\| ps2pdf, the same text"


def pdf_pages(path):
    out = subprocess.run(["pdfinfo", path], check=True, capture_output=True, text=True).stdout
    return int(re.search(r"^Pages:\s+(\d+)", out, re.M).group(1))


def groff_input(folder, binary):
    """The client report's text as pdftotext reads it, as groff input set
    line for line on Letter, page for page as the PDF breaks them."""
    run_child([binary, "pdf", "SMIT", "--paper", "letter", "-o", "text.pdf"], cwd=folder)
    text = os.path.join(folder, "report.txt")
    run_child(["pdftotext", "-layout", "text.pdf", text], cwd=folder)
    with open(text, encoding="utf-8") as f:
        # pdftotext ends every page with a form feed, the last one too.
        pages = f.read().replace("\\", "\\e").rstrip("\f").split("\f")
    with open(os.path.join(folder, "report.tr"), "w", encoding="utf-8") as f:
        f.write(".nf\n.ps 7\n.vs 9\n")
        for n, page in enumerate(pages):
            if n > 0:
                # A request of its own, never escaped as the text's lines are.
                f.write(".bp\n")
            # \& before every line: a text line is never a request, and a
            # page with no text is still a page (.bp skips an empty one).
            for line in page.splitlines() or [""]:
                f.write("\\&" + line + "\n")
    argv = ["sh", "-c", "groff -k -Tps -P-pletter report.tr | ps2pdf - groff.pdf"]
    # groff must set the PDF's pages, or the figure is for another document.
    run_child(argv, cwd=folder)
    want = pdf_pages(os.path.join(folder, "text.pdf"))
    got = pdf_pages(os.path.join(folder, "groff.pdf"))
    if want != got:
        raise SystemExit("bench: groff set %d pages where the PDF has %d" % (got, want))
    return argv


def did_the_work(what, output, folder):
    """Fails unless the command made what it is timed for: the one client's
    batch row, a PDF, some text from the others."""
    if what == "batch (one client)":
        batch_bench.check_rows(output, "csv", 1)
    elif what.startswith("pdf "):
        pdf_pages(os.path.join(folder, "SMIT-plan.pdf"))  # pdfinfo fails on no PDF
    elif what != GROFF and not output.strip():  # groff's pages are checked as it is set up
        raise SystemExit("bench: %s wrote nothing" % what)


def measure(build, runs=RUNS):
    """{what: ((median, minimum, maximum ms), peak kB of the largest run)}."""
    benchlib.use_build(build)
    binary = os.path.join(build, "quillmere")
    folder = tempfile.mkdtemp(prefix="qp-bench-commands-")
    clitest.household(folder)
    argvs = {TRIVIAL: [os.path.join(build, "bench", "trivial")]}
    argvs.update({what: [binary] + args for what, args in COMMANDS.items()})
    try:
        if shutil.which("groff") and shutil.which("ps2pdf") and shutil.which("pdftotext") \
                and shutil.which("pdfinfo"):
            argvs[GROFF] = groff_input(folder, binary)
        times = {what: [] for what in argvs}
        peaks = {what: 0 for what in argvs}
        for what, argv in argvs.items():  # one run each to fill the page cache
            with tempfile.TemporaryFile() as out:
                run_child(argv, cwd=folder, stdout=out)
                out.seek(0)
                did_the_work(what, out.read(), folder)
        for _ in range(runs):
            for what, argv in argvs.items():
                ms, peak = run_child(argv, cwd=folder)
                times[what].append(ms)
                peaks[what] = max(peaks[what], peak)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return {what: (spread(times[what]), peaks[what]) for what in argvs}


def main():
    build = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else RUNS
    for what, ((median, low, high), peak) in measure(build, runs).items():
        print("%-40s median %7.2f ms (%.2f-%.2f), peak %d kB" % (what, median, low, high, peak))


if __name__ == "__main__":
    main()
