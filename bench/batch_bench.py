#!/usr/bin/env python3
"""batch over a folder of 10 000 clients: the married household of the
report scenario under the codes 0000 to 9999, each with its own wages so no
two plans are alike. Runs `quillmere -C DIR batch` (CSV, then JSON) pinned
to one core and prints the median and range of the wall-clock times; then
the peak memory of each format over 100 000 clients (codes 00000 to 99999),
which stays flat because every row is written as it is made.

    bench/batch_bench.py build/dev [runs]
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

import benchlib

INCOME = ("{code} FILE \n55|n  |52|n  |{sal:<7}|15000  |18000  |0      |-2000  |2      |8000   |"
          "n  |y  |35000  |-300   |1200   |.06    |4000   |0      |0      |\n")
FUNDS = ("{code} FILE \n15000  |0      |30000  |2000   |60000  |5000   |25000  |2000   |20000  |"
         "1500   |15000  |1000   |50000  |6000   |10|4000   |40000  |10000  |0      |20000  |"
         "3000   |8000   |0      |5000   |500    |10000  |0      |0      |0      |0 |50000  |"
         "67|60|\n")
ASSUMPTIONS = "{code} FILE \n.75    |1.0    |88|.09    |.04    |.07    |y      |n      |\n"
CLIENTS = 10000
MEMORY_CLIENTS = 100000


def make_folder(clients=CLIENTS):
    folder = tempfile.mkdtemp(prefix="qp-bench-batch-")
    width = len(str(clients - 1))
    for i in range(clients):
        code = "%0*d" % (width, i)
        for suffix, text in (("10", INCOME), ("11", FUNDS), ("13", ASSUMPTIONS)):
            with open(os.path.join(folder, code + suffix), "w") as f:
                f.write(text.format(code=code, sal=30000 + 7 * i))
    return folder


def timed(binary, folder, fmt):
    start = time.perf_counter()
    proc = subprocess.run(["taskset", "-c", "0", binary, "-C", folder, "batch", "--format", fmt],
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    elapsed = time.perf_counter() - start
    if proc.returncode != 0:
        raise SystemExit("batch failed: " + proc.stderr.decode())
    return elapsed, len(proc.stdout)


def measure(binary, runs=5):
    """{format: (median, minimum, maximum seconds, bytes of output)}."""
    folder = make_folder()
    out = {}
    try:
        for fmt in ("csv", "json"):
            timed(binary, folder, fmt)  # the folder into the page cache
            times = []
            for _ in range(runs):
                elapsed, size = timed(binary, folder, fmt)
                times.append(elapsed)
            out[fmt] = (statistics.median(times), min(times), max(times), size)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return out


def memory(binary, clients=MEMORY_CLIENTS):
    """{format: peak resident kB of batch over that many clients}."""
    folder = make_folder(clients)
    try:
        return {fmt: benchlib.run_child([binary, "-C", folder, "batch", "--format", fmt])[1]
                for fmt in ("csv", "json")}
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    build = os.path.abspath(sys.argv[1])
    benchlib.use_build(build)
    binary = os.path.join(build, "quillmere")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    for fmt, (median, low, high, size) in measure(binary, runs).items():
        print("batch --format %s, %d clients, one core: median %.3f s (%.3f-%.3f), "
              "%d bytes of output" % (fmt, CLIENTS, median, low, high, size))
    for fmt, peak in memory(binary).items():
        print("batch --format %s, %d clients: peak %d kB" % (fmt, MEMORY_CLIENTS, peak))


if __name__ == "__main__":
    main()
