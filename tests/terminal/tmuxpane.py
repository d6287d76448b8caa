"""The real program in a tmux pane: keys in, screen text out.

Each Session runs its own tmux server (a private socket) with an 80 x 25
window and no status bar, in a scratch folder. The program is started by a
small shell runner that records the terminal settings before and after it,
its exit status and its standard error. The program works in that scratch
folder, or in `folder` when one is given (so two sessions can share one);
`file_size_limit` runs it under `ulimit -f` (in the shell's blocks).
"""

import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time
import uuid

SKIP = 77


def skip(message):
    print("SKIP: " + message)
    sys.exit(SKIP)


class Failures:
    """Collects failed checks; the test ends non-zero if there were any."""

    def __init__(self):
        self.messages = []

    def check(self, ok, message):
        if not ok:
            self.messages.append(message)
            print("FAIL: " + message)
        return ok

    def equal(self, got, want, what):
        return self.check(got == want, "%s: got %r, want %r" % (what, got, want))

    def finish(self):
        if self.messages:
            print("%d check(s) failed" % len(self.messages))
            sys.exit(1)
        print("ok")
        sys.exit(0)


def pick_term():
    for term in ("tmux-256color", "screen-256color", "screen"):
        if subprocess.run(["infocmp", term], capture_output=True).returncode == 0:
            return term
    return "screen"


SGR = re.compile(r"\x1b\[([0-9;]*)m")


def parse_cells(rows):
    """The cells of capture-pane -e rows: (character, fg, bg, bold, blink,
    underline, reverse), colours as numbers 0-15 (None: the terminal's own).
    The renditions run on from row to row, as tmux writes them. Cells cleared
    at the end of a row are not reported by tmux: a row may be short."""
    state = {"fg": None, "bg": None, "bold": False, "blink": False, "ul": False, "rev": False}
    flags = {1: ("bold", True), 22: ("bold", False), 4: ("ul", True), 24: ("ul", False),
             5: ("blink", True), 25: ("blink", False), 7: ("rev", True), 27: ("rev", False)}
    out = []
    for row in rows:
        cells = []
        at = 0
        while at < len(row):
            m = SGR.match(row, at)
            if m:
                params = [int(p) if p else 0 for p in m.group(1).split(";")]
                i = 0
                while i < len(params):
                    p = params[i]
                    if p == 0:
                        state.update(fg=None, bg=None, bold=False, blink=False, ul=False, rev=False)
                    elif p in flags:
                        state[flags[p][0]] = flags[p][1]
                    elif 30 <= p <= 37 or 90 <= p <= 97:
                        state["fg"] = p - 30 if p < 90 else p - 82
                    elif 40 <= p <= 47 or 100 <= p <= 107:
                        state["bg"] = p - 40 if p < 100 else p - 92
                    elif p in (39, 49):
                        state["fg" if p == 39 else "bg"] = None
                    elif p in (38, 48) and params[i + 1:i + 2] == [5]:
                        state["fg" if p == 38 else "bg"] = params[i + 2]
                        i += 2
                    i += 1
                at = m.end()
            elif row[at] in "\x0e\x0f":  # shifts to and from the line-drawing set
                at += 1
            else:
                cells.append((row[at], state["fg"], state["bg"], state["bold"], state["blink"],
                              state["ul"], state["rev"]))
                at += 1
        out.append(cells)
    return out


class Session:
    def __init__(self, binary, term=None, env=None, width=80, height=25, log_output=False,
                 unset=(), folder=None, file_size_limit=None):
        if shutil.which("tmux") is None:
            skip("tmux is not installed")
        if term is not None:
            env = dict(env or {}, TERM=term)
        self.binary = os.path.abspath(binary)
        if not os.access(self.binary, os.X_OK):
            raise SystemExit("FAIL: no program at " + self.binary)
        self.dir = tempfile.mkdtemp(prefix="qp-term-")
        self.folder = os.path.abspath(folder) if folder else self.dir
        self.sock = "qp-" + uuid.uuid4().hex[:12]
        self.target = "qp:0.0"
        self.log = os.path.join(self.dir, "output.log") if log_output else None
        config = os.path.join(self.dir, "tmux.conf")
        with open(config, "w") as f:
            f.write('set -g default-terminal "%s"\n' % pick_term())
            f.write("set -g status off\n")
            f.write("set -g escape-time 0\n")
            f.write("set -g history-limit 0\n")
        self.config = config
        lines = ["#!/bin/sh", "cd %s" % shlex.quote(self.dir)]
        lines.append("export LC_ALL=%s" % shlex.quote((env or {}).get("LC_ALL", "C.UTF-8")))
        for name, value in (env or {}).items():
            if name != "LC_ALL":
                lines.append("export %s=%s" % (name, shlex.quote(value)))
        for name in unset:
            lines.append("unset %s" % name)
        lines += [
            "while [ ! -e go ]; do sleep 0.02; done",
            "stty -g > stty.before",
            # Limited in a subshell, so the runner can still record the end.
            "(cd %s && %sexec %s) 2> stderr.txt" % (
                shlex.quote(self.folder),
                "" if file_size_limit is None else "ulimit -f %d && " % file_size_limit,
                shlex.quote(self.binary)),
            "rc=$?",
            "stty -g > stty.after",
            "echo $rc > status.tmp && mv status.tmp status",
            "exec sleep 600",
        ]
        runner = os.path.join(self.dir, "runner.sh")
        with open(runner, "w") as f:
            f.write("\n".join(lines) + "\n")
        self.tmux("new-session", "-d", "-s", "qp", "-x", str(width), "-y", str(height),
                  "sh " + shlex.quote(runner))
        if self.log:
            self.tmux("pipe-pane", "-O", "-t", self.target, "cat >> " + shlex.quote(self.log))
        self.shell_pid = int(self.tmux("display-message", "-p", "-t", self.target,
                                       "#{pane_pid}").strip())
        open(os.path.join(self.dir, "go"), "w").close()

    # --- tmux --------------------------------------------------------------

    def tmux(self, *args, check=True):
        r = subprocess.run(["tmux", "-L", self.sock, "-f", self.config, *args],
                           capture_output=True, text=True)
        if check and r.returncode != 0:
            raise SystemExit("FAIL: tmux %s: %s" % (" ".join(args), r.stderr.strip()))
        return r.stdout

    def close(self):
        self.tmux("kill-server", check=False)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        if exc[0] is None:
            shutil.rmtree(self.dir, ignore_errors=True)
        else:
            print("scratch folder kept: " + self.dir)
        return False

    # --- keys ----------------------------------------------------------------

    def keys(self, *names):
        self.tmux("send-keys", "-t", self.target, *names)

    def literal(self, text):
        self.tmux("send-keys", "-t", self.target, "-l", "--", text)

    def type(self, items):
        """Types a list of texts, each sent literally, with "Enter" as the key."""
        for item in items:
            if item == "Enter":
                self.keys(item)
            else:
                self.literal(item)

    def raw(self, data):
        """Sends bytes exactly, as the terminal would have sent them."""
        for i in range(0, len(data), 200):
            chunk = data[i:i + 200]
            self.tmux("send-keys", "-t", self.target, "-H", *["%02x" % b for b in chunk])

    def paste(self, text):
        """One burst of text, as a paste arrives."""
        self.tmux("set-buffer", "-b", "qp", "--", text)
        self.tmux("paste-buffer", "-b", "qp", "-t", self.target)

    def paste_bracketed(self, text):
        """A paste wrapped in the paste markers, where the program asked for them."""
        self.tmux("set-buffer", "-b", "qp", "--", text)
        self.tmux("paste-buffer", "-p", "-b", "qp", "-t", self.target)

    # --- screen --------------------------------------------------------------

    def lines(self, escapes=False):
        args = ["capture-pane", "-p", "-N", "-t", self.target]
        if escapes:
            args.insert(2, "-e")
        out = self.tmux(*args)
        rows = out.split("\n")
        if rows and rows[-1] == "":
            rows.pop()
        return rows

    def cells(self):
        """The screen's cells with their renditions (see parse_cells)."""
        return parse_cells(self.lines(escapes=True))

    def screen(self):
        rows = [r.ljust(80) for r in self.lines()]
        while len(rows) < 25:
            rows.append(" " * 80)
        return rows

    def text(self, row, col, length):
        """Text at a 1-based row and column."""
        rows = self.screen()
        if row > len(rows):
            return ""
        return rows[row - 1][col - 1:col - 1 + length]

    def cursor(self):
        x, y, flag = self.tmux("display-message", "-p", "-t", self.target,
                               "#{cursor_x} #{cursor_y} #{cursor_flag}").split()
        return int(y) + 1, int(x) + 1, flag == "1"

    def wait_for(self, predicate, timeout=10.0, what="screen"):
        end = time.time() + timeout
        while time.time() < end:
            if predicate():
                return True
            time.sleep(0.05)
        print("timed out waiting for " + what + "; screen was:")
        print("\n".join(self.screen()))
        return False

    def wait_text(self, row, col, text, timeout=10.0):
        return self.wait_for(lambda: self.text(row, col, len(text)) == text, timeout,
                             "%r at row %d, column %d" % (text, row, col))

    def wait_anywhere(self, text, timeout=10.0):
        return self.wait_for(lambda: any(text in r for r in self.screen()), timeout, repr(text))

    def settle(self, quiet=0.5, timeout=10.0):
        """Waits until the screen has not changed for `quiet` seconds."""
        end = time.time() + timeout
        last = self.screen()
        since = time.time()
        while time.time() < end:
            time.sleep(0.05)
            now = self.screen()
            if now != last:
                last, since = now, time.time()
            elif time.time() - since >= quiet:
                return last
        return last

    def resize(self, width, height):
        self.tmux("resize-window", "-t", "qp:0", "-x", str(width), "-y", str(height))

    # --- the process -----------------------------------------------------------

    def program_pid(self, timeout=10.0):
        end = time.time() + timeout
        while time.time() < end:
            for pid in self.children(self.shell_pid):
                try:
                    with open("/proc/%d/comm" % pid) as f:
                        if f.read().strip() == os.path.basename(self.binary)[:15]:
                            return pid
                except OSError:
                    pass
            time.sleep(0.02)
        return None

    @staticmethod
    def children(pid):
        try:
            with open("/proc/%d/task/%d/children" % (pid, pid)) as f:
                return [int(p) for p in f.read().split()]
        except OSError:
            return []

    def file(self, name):
        path = os.path.join(self.dir, name)
        if not os.path.exists(path):
            return None
        with open(path, "rb") as f:
            return f.read()

    def exit_status(self, timeout=10.0):
        end = time.time() + timeout
        while time.time() < end:
            data = self.file("status")
            if data is not None:
                return int(data.decode().strip())
            time.sleep(0.05)
        return None

    def output(self):
        data = self.file("output.log") if self.log else None
        return data or b""
