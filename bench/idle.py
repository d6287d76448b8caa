"""One whole session of the program: CPU time and wake-ups while it waits at
each kind of prompt, the bytes of the keys that change the screen, and the
peak resident memory over the session."""

import time

from benchlib import TITLE, Recorded, cpu_seconds, proc_status, wakeups

SECONDS = 10.0
TERM = "tmux-256color"


def idle(s, pid, where):
    """CPU time and wake-ups over SECONDS of waiting, once the screen has settled."""
    s.quiet_output(0.5)
    cpu, woke, start = cpu_seconds(pid), wakeups(pid), time.time()
    time.sleep(SECONDS)
    return {"where": where, "cpu_s": cpu_seconds(pid) - cpu, "wakeups": wakeups(pid) - woke,
            "seconds": time.time() - start}


def expect(ok, what):
    if not ok:
        raise SystemExit("idle: %s did not appear" % what)


def measure(binary):
    waits, keys = [], {}
    with Recorded([binary], TERM) as s:
        expect(s.wait_text(8, 21, TITLE), "the title screen")
        pid = s.program_pid()
        waits.append(idle(s, pid, "the title's client file code prompt"))
        s.type(["ben"])
        keys["the key that ends the code field (question shown)"] = s.wait_key_response("c")
        expect(s.wait_text(22, 40, "HARDCOPY (y/n)"), "the hardcopy question")
        keys["the key that opens the income form (new screen)"] = s.wait_key_response("n")
        expect(s.wait_text(24, 3, "Use previous data (y/n)?"), "the income form")
        waits.append(idle(s, pid, "the single-key question \"Use previous data (y/n)?\""))
        s.literal("n")
        expect(s.wait_for(lambda: s.cursor()[:2] == (3, 65), what="the wages field"),
               "the cursor in the wages field")
        waits.append(idle(s, pid, "inside a form field (the client's wages)"))
        # A single client earning 40000, an IRA contribution, defaults elsewhere.
        s.type(["40000", "Enter", "Enter", "45"] + ["Enter"] * 17)
        expect(s.wait_text(24, 3, "Any changes (y/n)?"), "the end of the income form")
        s.type(["n", "n"] + ["Enter"] * 7 + ["2000", "Enter"] + ["Enter"] * 8)
        expect(s.wait_anywhere("ENTER ESTATE (y/n)?"), "the estate question")
        s.type(["n", "n"] + ["Enter"] * 8 + ["n"])
        expect(s.wait_text(24, 50, "Press any key to continue"), "the report")
        waits.append(idle(s, pid, "\"Press any key to continue\" after the report"))
        # One what-if cycle, then the exit.
        s.type(["x"])
        expect(s.wait_anywhere("Would you like to make any changes (y/n)?"), "the what-if question")
        s.type(["y", "Enter", "n", "n", "1000", "Enter"] + ["Enter"] * 14)
        expect(s.wait_text(24, 50, "Press any key to continue"), "the what-if report")
        s.type(["x"])
        expect(s.wait_anywhere("Would you like to make any changes (y/n)?"), "the what-if question")
        s.type(["n", "Enter"])
        expect(s.wait_text(24, 50, "E)xit or R)edo?"), "the exit question")
        peak = proc_status(pid, "VmHWM")
        s.type(["e"])
        s.exit_status()
    return {"waits": waits, "keys": keys, "peak_kb": peak}
