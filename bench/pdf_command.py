"""The client report as a user makes it: `quillmere pdf SMIT` for the
married household of the command-line tests with its what-if file (the
default grid and every worksheet: 8 pages on Letter), timed as a whole
process, start to exit, with the peak resident memory of the run."""

import os
import resource
import shutil
import subprocess
import sys
import tempfile
import time

from benchlib import HERE, spread

# Last, so that no test script of that folder is taken for a module here.
sys.path.append(os.path.join(HERE, "..", "tests", "cli"))

import clitest  # noqa: E402

RUNS = 10


def measure(binary):
    """Wall-clock ms (median, minimum, maximum) and the largest peak
    resident memory in kB over the runs."""
    folder = tempfile.mkdtemp(prefix="qp-bench-pdf-")
    clitest.household(folder)
    times = []
    try:
        for _ in range(RUNS):
            start = time.perf_counter()
            subprocess.run([binary, "pdf", "SMIT", "--paper", "letter"], cwd=folder, check=True)
            times.append((time.perf_counter() - start) * 1000)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    # Linux gives ru_maxrss in kB: the largest of the children waited for.
    peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    return spread(times), peak
