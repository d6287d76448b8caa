#!/usr/bin/env python3
"""The server under wrk: 64 keep-alive connections against the live what-if
(POST .../whatif/compute) and against a static GET (the page at /) of the
same server in one run; requests per second, p50 and p99 latency, and the
server's resident memory idle and its peak under load.

    bench/serve_bench.py build/dev/quillmere [seconds]
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import batch_bench

CONNECTIONS = 64
THREADS = 4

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
    server = subprocess.Popen([binary, "-C", folder, "serve", "--listen", "127.0.0.1:0"],
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    try:
        url = server.stdout.readline().decode().strip()
        base, token = url.split("/?token=")
        time.sleep(0.5)
        idle = kib(server.pid, "VmRSS")
        static = wrk(base + "/", token, seconds)
        compute = wrk(base + "/api/clients/SMIT/whatif/compute", token, seconds, script)
        peak = kib(server.pid, "VmHWM")
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(folder, ignore_errors=True)
    return {"static": static, "compute": compute, "idle_kib": idle, "peak_kib": peak}


def lines(m):
    if m is None:
        return ["wrk is not installed: no figures."]
    out = ["| requests | requests/s | p50 | p99 |", "|---|---:|---:|---:|"]
    for what, key in (("GET / (static)", "static"), ("POST .../whatif/compute", "compute")):
        rate, p50, p99 = m[key]
        out.append("| %s | %.0f | %.2f ms | %.2f ms |" % (what, rate, p50, p99))
    out.append("")
    out.append("What-if at %.0f %% of the static rate (goal: 80 %% or more); p99 goal 10 ms." %
               (100 * m["compute"][0] / m["static"][0]))
    out.append("Resident memory: %.1f MB idle, %.1f MB at its peak under load (goal: 30 MB)." %
               (m["idle_kib"] / 1024, m["peak_kib"] / 1024))
    return out


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    print("\n".join(lines(measure(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 10))))
