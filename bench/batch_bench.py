#!/usr/bin/env python3
"""batch over a folder of 10 000 clients: the married household of the
report scenario under four-character codes (base 36: 0000, 0001, ...,
07PR), each with its own wages so no
two plans are alike. Runs `quillmere -C DIR batch` (CSV, then JSON) pinned
to one core and prints the median and range of the wall-clock times; then
the peak memory of each format over 100 000 clients (0000 to 255R), which
stays flat because every row is written as it is made. Every run's output
is checked to hold one row for each client, so an empty batch fails.

    bench/batch_bench.py build/dev [runs]
"""

import json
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
# A client file code is at most four characters, upper case: 36^4 of these
# name 1 679 616 clients, where four decimal digits name only 10 000.
DIGITS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"


def code_of(i):
    if not 0 <= i < len(DIGITS) ** 4:
        raise ValueError("no four-character code for client %d" % i)
    code = ""
    for _ in range(4):
        i, digit = divmod(i, len(DIGITS))
        code = DIGITS[digit] + code
    return code


def make_folder(clients=CLIENTS):
    folder = tempfile.mkdtemp(prefix="qp-bench-batch-")
    for i in range(clients):
        code = code_of(i)
        for suffix, text in (("10", INCOME), ("11", FUNDS), ("13", ASSUMPTIONS)):
            with open(os.path.join(folder, code + suffix), "w") as f:
                f.write(text.format(code=code, sal=30000 + 7 * i))
    return folder


def check_rows(output, fmt, clients):
    """Fails unless batch's output holds exactly one row for each client."""
    if fmt == "csv":
        rows = len(output.splitlines()) - 1  # less the header
    else:
        lists = [v for v in json.loads(output).values() if isinstance(v, list)]
        rows = len(lists[0]) if len(lists) == 1 else -1
    if rows != clients:
        raise SystemExit("bench: batch --format %s listed %d rows for %d clients" %
                         (fmt, rows, clients))


def timed(binary, folder, fmt, clients=CLIENTS):
    start = time.perf_counter()
    proc = subprocess.run(["taskset", "-c", "0", binary, "-C", folder, "batch", "--format", fmt],
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    elapsed = time.perf_counter() - start
    if proc.returncode != 0:
        raise SystemExit("batch failed: " + proc.stderr.decode())
    check_rows(proc.stdout, fmt, clients)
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
    out = {}
    try:
        for fmt in ("csv", "json"):
            # To a file, not a pipe, so that the script's reading is no part of the run.
            with tempfile.TemporaryFile() as f:
                out[fmt] = benchlib.run_child([binary, "-C", folder, "batch", "--format", fmt],
                                              stdout=f)[1]
                f.seek(0)
                check_rows(f.read(), fmt, clients)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    return out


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
