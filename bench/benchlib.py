"""Shared set-up of the measurements: the tmux session of the terminal tests,
with the measured program on a pseudo-terminal of its own (ptyrec.py) so that
every byte it writes is recorded with its time."""

import glob
import os
import shlex
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "terminal"))

from tmuxpane import Session  # noqa: E402

PTYREC = os.path.join(HERE, "ptyrec.py")
TITLE = "QUILLMERE PLANNER 2.0"
# The program's start-up wait: 9 BIOS ticks of 65536 / 1193182 s.
START_TICKS_MS = 9 * 65536 / 1193182 * 1000


class Recorded(Session):
    """One program in the tmux pane through ptyrec.py: the screen as the
    terminal tests see it, and the program's own output, process and clock."""

    def __init__(self, argv, term):
        super().__init__(PTYREC, env={"QP_BENCH_COMMAND": shlex.join(argv), "TERM": term})

    def _number(self, name, timeout=10.0):
        end = time.time() + timeout
        while time.time() < end:
            data = self.file(name)
            if data and data.endswith(b"\n"):
                return int(data)
            time.sleep(0.005)
        raise SystemExit("bench: %s did not appear in %s" % (name, self.dir))

    def start_ns(self):
        """CLOCK_MONOTONIC just before the program's exec."""
        return self._number("start.ns")

    def program_pid(self, timeout=10.0):
        """The measured program itself, not the shell runner or ptyrec."""
        return self._number("child.pid", timeout)

    def writes(self):
        """(time in ns, bytes written so far) for each chunk read from the program."""
        data = (self.file("out.idx") or b"").decode()
        return [tuple(map(int, line.split())) for line in data.splitlines(True)
                if line.endswith("\n")]

    def written(self):
        w = self.writes()
        return w[-1][1] if w else 0

    def quiet_output(self, quiet=0.5, timeout=20.0):
        """Waits until the program has written nothing for `quiet` seconds;
        returns (bytes written so far, time in ns of the last write)."""
        end = time.time() + timeout
        last, since = self.writes(), time.time()
        while time.time() < end:
            time.sleep(0.01)
            now = self.writes()
            if len(now) != len(last):
                last, since = now, time.time()
            elif time.time() - since >= quiet:
                break
        return (last[-1][1], last[-1][0]) if last else (0, None)

    def wait_key_response(self, key, timeout=5.0):
        """Types one literal key; returns the bytes written in response."""
        before, _ = self.quiet_output(0.3)
        self.literal(key)
        end = time.time() + timeout
        while self.written() == before and time.time() < end:
            time.sleep(0.005)
        after, _ = self.quiet_output(0.3)
        return after - before


def proc_status(pid, field):
    """A field of /proc/<pid>/status as an integer (kB for the memory fields)."""
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    raise SystemExit("bench: no %s in /proc/%d/status" % (field, pid))


def cpu_seconds(pid):
    """CPU time of all the threads of a process, in seconds (the scheduler's
    nanosecond count where the kernel keeps it, else clock ticks)."""
    total = 0
    tasks = glob.glob("/proc/%d/task/*" % pid)
    try:
        for task in tasks:
            with open(task + "/schedstat") as f:
                total += int(f.read().split()[0])
        return total / 1e9
    except OSError:
        pass
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # Fields 14 and 15 of the line; the split above starts at field 3.
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def wakeups(pid):
    """Context switches of all the threads of a process: each time one blocked
    and woke again, or was preempted."""
    total = 0
    for task in glob.glob("/proc/%d/task/*" % pid):
        with open(task + "/status") as f:
            for line in f:
                if line.startswith(("voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:")):
                    total += int(line.split()[1])
    return total


def spread(samples):
    """Median, minimum and maximum of a list of figures."""
    return statistics.median(samples), min(samples), max(samples)


# The launcher built beside the benchmarks (bench/measure.c); run-all.sh
# names the build.
MEASURE = None


def run_child(argv, cwd=None, stdin=None, stdout=None, pin=False):
    """Runs one command to its end through bench/measure: (wall-clock ms,
    its own peak resident memory in kB). The fork is the launcher's, so the
    peak is the command's alone, never the script's nor another child's."""
    if pin:
        argv = ["taskset", "-c", "0"] + list(argv)
    proc = subprocess.run([MEASURE] + list(argv), cwd=cwd, stdin=stdin or subprocess.DEVNULL,
                          stdout=stdout or subprocess.DEVNULL, stderr=subprocess.PIPE)
    lines = proc.stderr.decode(errors="replace").splitlines()
    if proc.returncode != 0 or not lines:
        raise SystemExit("bench: %s failed (%d): %s" % (" ".join(argv), proc.returncode,
                                                        "\n".join(lines)))
    ms, peak = lines[-1].split()
    return float(ms), int(peak)


def use_build(build):
    """Takes the launcher from the build folder."""
    global MEASURE
    MEASURE = os.path.join(build, "bench", "measure")
