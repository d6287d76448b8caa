#!/usr/bin/env python3
"""The server under wrk: 16 keep-alive connections (as many as one address
may hold) against the live what-if (POST .../whatif/compute) and against a
static GET (the page at /) of the same server in one run; requests per
second, p50 and p99 latency, and the server's resident memory idle and its
peak under load; the what-if again while other peers hold 70 slow and 1000
silent connections; the client list of 10 000 clients asked 16 at once;
128 reports drawn, 64 at a time. Fails unless the work was done: wrk's
answers all 2xx, every list answer holding all the clients, every report a
PDF.

    bench/serve_bench.py build/dev/quillmere [seconds]
"""

import http.client
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

import batch_bench

CONNECTIONS = 16
THREADS = 4
LIST_CLIENTS = 10000
here = os.path.dirname(os.path.abspath(__file__))
SLOW_PEERS = os.path.join(here, "..", "tests", "cli", "slow_peers.py")

POST_SCRIPT = """wrk.method = "POST"
wrk.body = '{"fields": {"agee1": "62", "spend": ".80"}}'
wrk.headers["Content-Type"] = "application/json"
"""


def kib(pid, field):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


def wrk(url, token, seconds, script=None):
    """(requests per second, p50 ms, p99 ms)."""
    args = ["wrk", "-t%d" % THREADS, "-c%d" % CONNECTIONS, "-d%ds" % seconds, "--latency",
            "-H", "Authorization: Bearer " + token]
    if script:
        args += ["-s", script]
    out = subprocess.run(args + [url], capture_output=True, text=True, check=True).stdout
    rate = float(re.search(r"Requests/sec:\s+([\d.]+)", out).group(1))

    def ms(pct):
        value, unit = re.search(r"\s%s%%\s+([\d.]+)(us|ms|s)" % pct, out).groups()
        return float(value) * {"us": 0.001, "ms": 1.0, "s": 1000.0}[unit]

    errors = re.search(r"Non-2xx or 3xx responses: (\d+)", out)
    if errors:
        raise RuntimeError("%s: %s answers not 2xx" % (url, errors.group(1)))
    return rate, ms(50), ms(99)


def start(binary, folder):
    server = subprocess.Popen([binary, "-C", folder, "serve", "--listen", "127.0.0.1:0"],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    url = server.stdout.readline().decode().strip()
    base, token = url.split("/?token=")
    time.sleep(0.5)
    return server, base, token


def stop(server):
    server.terminate()
    server.wait()


def at_once(port, token, paths, parallel, check):
    """Asks for each path, parallel at a time, each peer from an address of
    its own (one address holds 16 connections); the seconds it took. Every
    answer's body goes to check, once the clock has stopped, which raises
    unless it is the work asked for."""
    todo = list(paths)
    lock = threading.Lock()
    answers = []

    def asker(n):
        while True:
            with lock:
                if not todo:
                    return
                path = todo.pop()
            c = http.client.HTTPConnection("127.0.0.1", port, timeout=300,
                                           source_address=("127.0.%d.%d" % (1 + n // 200, 2 + n % 200), 0))
            c.request("GET", path, headers={"Authorization": "Bearer " + token})
            r = c.getresponse()
            body = r.read()
            c.close()
            if r.status != 200:
                raise RuntimeError("%s: %d" % (path, r.status))
            with lock:
                answers.append((path, body))

    failed = []

    def guarded(n):
        try:
            asker(n)
        except Exception as e:  # a thread's exception would be lost
            failed.append(e)

    begin = time.perf_counter()
    threads = [threading.Thread(target=guarded, args=(n,)) for n in range(parallel)]
    for th in threads:
        th.start()
    for th in threads:
        th.join()
    elapsed = time.perf_counter() - begin
    if failed:
        raise RuntimeError("%d askers failed, the first: %s" % (len(failed), failed[0]))
    if len(answers) != len(paths):
        raise RuntimeError("%d answers of %d asked" % (len(answers), len(paths)))
    for path, body in answers:
        check(path, body)
    return elapsed


def is_pdf(path, body):
    if not body.startswith(b"%PDF-"):
        raise RuntimeError("%s: not a PDF (%d bytes)" % (path, len(body)))


def lists_all(path, body):
    """The list holds every client of the folder, one row each."""
    rows = sum(1 for v in json.loads(body).values() if isinstance(v, list)
               for row in v if isinstance(row, dict) and "code" in row)
    if rows != LIST_CLIENTS:
        raise RuntimeError("%s: %d clients listed of %d" % (path, rows, LIST_CLIENTS))


def measure(binary, seconds=10):
    if shutil.which("wrk") is None:
        return None
    folder = tempfile.mkdtemp(prefix="qp-bench-serve-")
    for suffix, text in (("10", batch_bench.INCOME), ("11", batch_bench.FUNDS),
                         ("13", batch_bench.ASSUMPTIONS)):
        with open(os.path.join(folder, "SMIT" + suffix), "w") as f:
            f.write(text.format(code="SMIT", sal=52000))
    script = os.path.join(folder, "post.lua")
    with open(script, "w") as f:
        f.write(POST_SCRIPT)
    out = {}
    server, base, token = start(binary, folder)
    try:
        out["idle_kib"] = kib(server.pid, "VmRSS")
        out["static"] = wrk(base + "/", token, seconds)
        out["compute"] = wrk(base + "/api/clients/SMIT/whatif/compute", token, seconds, script)
        out["peak_kib"] = kib(server.pid, "VmHWM")
        port = base.rsplit(":", 1)[1]
        peers = [subprocess.Popen([sys.executable, SLOW_PEERS, port, source, mode, str(count), "4"],
                                  stdout=subprocess.PIPE, text=True)
                 for source, mode, count in (("127.0.0.2", "slow", 70), ("127.0.0.3", "silent", 1000))]
        for p in peers:
            p.stdout.readline()
        out["held"] = wrk(base + "/api/clients/SMIT/whatif/compute", token, seconds, script)
        for p in peers:
            p.terminate()
            p.wait()
        out["held_peak_kib"] = kib(server.pid, "VmHWM")
        before = kib(server.pid, "VmRSS")
        out["pdf_seconds"] = at_once(int(port), token, ["/api/clients/SMIT/report.pdf"] * 128, 64,
                                     is_pdf)
        out["pdf_kib"] = (before, kib(server.pid, "VmRSS"), kib(server.pid, "VmHWM"))
    finally:
        stop(server)
        shutil.rmtree(folder, ignore_errors=True)
    # The list of a large folder, each answer 16 at once.
    folder = batch_bench.make_folder(LIST_CLIENTS)
    server, base, token = start(binary, folder)
    try:
        port = int(base.rsplit(":", 1)[1])
        before = kib(server.pid, "VmRSS")
        out["list_seconds"] = at_once(port, token, ["/api/clients"] * 16, 16, lists_all)
        out["list_kib"] = (before, kib(server.pid, "VmHWM"))
    finally:
        stop(server)
        shutil.rmtree(folder, ignore_errors=True)
    return out


def lines(m):
    if m is None:
        return ["wrk is not installed: no figures."]
    out = ["| requests | requests/s | p50 | p99 |", "|---|---:|---:|---:|"]
    for what, key in (("GET / (static)", "static"), ("POST .../whatif/compute", "compute"),
                      ("POST .../whatif/compute, 70 slow and 1000 silent peers held", "held")):
        rate, p50, p99 = m[key]
        out.append("| %s | %.0f | %.2f ms | %.2f ms |" % (what, rate, p50, p99))
    out.append("")
    out.append("What-if at %.0f %% of the static rate (goal: 80 %% or more); p99 goal 10 ms." %
               (100 * m["compute"][0] / m["static"][0]))
    out.append("Resident memory: %.1f MB idle, %.1f MB at its peak under load (goal: 30 MB), "
               "%.1f MB at its peak once the slow and silent peers had come and gone." %
               (m["idle_kib"] / 1024, m["peak_kib"] / 1024, m["held_peak_kib"] / 1024))
    before, after, peak = m["pdf_kib"]
    out.append("128 reports, 64 at a time, in %.1f s: %.1f MB before, %.1f MB after, %.1f MB at "
               "the peak (goal: 64 MB)." % (m["pdf_seconds"], before / 1024, after / 1024,
                                            peak / 1024))
    before, peak = m["list_kib"]
    out.append("The client list of %d clients, 16 at once, in %.1f s: %.1f MB before, %.1f MB at "
               "the peak (goal: 30 MB)." % (LIST_CLIENTS, m["list_seconds"], before / 1024,
                                             peak / 1024))
    return out


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    print("\n".join(lines(measure(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 10))))
