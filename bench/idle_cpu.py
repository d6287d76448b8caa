"""CPU time the program uses in 10 seconds of waiting at a prompt."""

import sys
import time

from benchlib import TITLE, Session, cpu_seconds

SECONDS = 10.0

with Session(sys.argv[1]) as s:
    if not s.wait_text(8, 21, TITLE):
        sys.exit("idle_cpu: the title screen did not appear")
    pid = s.program_pid()
    s.settle(quiet=0.5)
    start_cpu, start = cpu_seconds(pid), time.time()
    time.sleep(SECONDS)
    used, wall = cpu_seconds(pid) - start_cpu, time.time() - start
print("idle at the client code prompt: %.3f s CPU in %.1f s (%.3f%%)" %
      (used, wall, 100.0 * used / wall))
