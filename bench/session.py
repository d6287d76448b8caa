"""CPU used in 10 seconds at the "Press any key to continue" wait of the
report, and the peak resident memory over a whole session."""

import sys
import time

from benchlib import TITLE, Session, cpu_seconds

SECONDS = 10.0


def peak_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return -1


def send(s, keys):
    for k in keys:
        if k == "Enter":
            s.keys(k)
        else:
            s.literal(k)


with Session(sys.argv[1]) as s:
    if not s.wait_text(8, 21, TITLE):
        sys.exit("session: the title screen did not appear")
    pid = s.program_pid()
    # A single client earning 40000, an IRA contribution, defaults elsewhere.
    send(s, ["benc", "n", "n", "40000", "Enter", "Enter", "45"] + ["Enter"] * 17)
    s.wait_text(24, 3, "Any changes (y/n)?")
    send(s, ["n", "n"] + ["Enter"] * 7 + ["2000", "Enter"] + ["Enter"] * 8)
    s.wait_anywhere("ENTER ESTATE (y/n)?")
    send(s, ["n", "n"] + ["Enter"] * 8 + ["n"])
    if not s.wait_text(24, 50, "Press any key to continue"):
        sys.exit("session: the report did not appear")
    s.settle(quiet=0.5)
    start_cpu, start = cpu_seconds(pid), time.time()
    time.sleep(SECONDS)
    used, wall = cpu_seconds(pid) - start_cpu, time.time() - start
    print("idle at \"Press any key to continue\": %.3f s CPU in %.1f s (%.3f%%)" %
          (used, wall, 100.0 * used / wall))
    # One what-if cycle, then the exit.
    send(s, ["x"])
    s.wait_anywhere("Would you like to make any changes (y/n)?")
    send(s, ["y", "Enter", "n", "n", "1000", "Enter"] + ["Enter"] * 14)
    s.wait_text(24, 50, "Press any key to continue")
    send(s, ["x"])
    s.wait_anywhere("Would you like to make any changes (y/n)?")
    send(s, ["n", "Enter"])
    s.wait_text(24, 50, "E)xit or R)edo?")
    print("peak resident memory over the session: %d KiB" % peak_kib(pid))
    send(s, ["e"])
    s.exit_status()
