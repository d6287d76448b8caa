"""Time from start to the first full frame (the title screen) in tmux."""

import os
import statistics
import sys
import time

from benchlib import TITLE, Session

RUNS = 5
times = []
for _ in range(RUNS):
    with Session(sys.argv[1]) as s:
        # The runner waits for "go"; the clock starts when it is given.
        os.unlink(os.path.join(s.dir, "go"))
        time.sleep(0.1)
        start = time.time()
        open(os.path.join(s.dir, "go"), "w").close()
        while s.text(8, 21, len(TITLE)) != TITLE:
            if time.time() - start > 20:
                sys.exit("first_frame: the title screen did not appear")
            time.sleep(0.002)
        times.append(time.time() - start)
print("start to title screen over %d runs: median %.0f ms, min %.0f ms, max %.0f ms"
      " (includes the shell runner and the tmux polling, about 2-20 ms)" %
      (RUNS, 1000 * statistics.median(times), 1000 * min(times), 1000 * max(times)))
