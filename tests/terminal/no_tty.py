"""Without a terminal, or with a terminal type nobody knows: one clear line on
stderr, a non-zero exit, and nothing drawn."""

import os
import subprocess
import sys

from tmuxpane import Failures, Session

binary = os.path.abspath(sys.argv[1])
t = Failures()


def one_line(stderr, what):
    lines = stderr.decode(errors="replace").splitlines()
    t.check(len(lines) == 1 and lines[0].startswith("quillmere: "),
            what + ": one line on stderr, got %r" % lines)
    return lines[0] if lines else ""


# No terminal at all: input from /dev/null, output into pipes.
with open(os.devnull, "rb") as devnull:
    r = subprocess.run([binary], stdin=devnull, capture_output=True, timeout=20,
                       env=dict(os.environ, TERM="xterm"))
t.check(r.returncode != 0, "no tty: non-zero exit, got %d" % r.returncode)
t.equal(r.stdout, b"", "no tty: nothing on stdout")
one_line(r.stderr, "no tty")

# A terminal whose type is unknown, and one with no type at all.
for env, unset, name in (({"TERM": "qp-no-such-terminal"}, (), "qp-no-such-terminal"),
                         ({}, ("TERM",), "TERM")):
    with Session(binary, env=env, unset=unset) as s:
        status = s.exit_status()
        t.check(status is not None and status != 0, name + ": non-zero exit, got %r" % status)
        line = one_line(s.file("stderr.txt") or b"", name)
        t.check(name in line, name + ": the message names it: %r" % line)
        t.check(all(r.strip() == "" for r in s.settle(quiet=0.3)), name + ": nothing drawn")
        t.equal(s.file("stty.before"), s.file("stty.after"), name + ": terminal settings")
t.finish()
