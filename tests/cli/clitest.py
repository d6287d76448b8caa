"""The command line as a user runs it: client files in a scratch folder,
the binary run on them, standard output, standard error and the exit status
out. Shared by the tests of this folder."""

import os
import shutil
import stat
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "terminal"))

import tmuxpane  # noqa: E402

# The married household worked by hand in the household report scenario,
# its files byte for byte as the program saved them.
INCOME = (b"SMIT FILE \n"
          b"55|n  |52|n  |52000  |15000  |18000  |0      |-2000  |2      |8000   |n  |y  |"
          b"35000  |-300   |1200   |.06    |4000   |0      |0      |\n")
FUNDS = (b"SMIT FILE \n"
         b"15000  |0      |30000  |2000   |60000  |5000   |25000  |2000   |20000  |1500   |"
         b"15000  |1000   |50000  |6000   |10|"
         b"4000   |40000  |10000  |0      |20000  |3000   |8000   |0      |5000   |500    |"
         b"10000  |0      |0      |0      |0 |"
         b"50000  |67|60|\n")
ASSUMPTIONS = b"SMIT FILE \n.75    |1.0    |88|.09    |.04    |.07    |y      |n      |\n"
WHATIF = (b"SMIT FILE \n"
          b"0|.75    |1.0    |88|.09    |.04    |.07    |0|67|60|0|0|y      |n      |50000  |\n")

HOUSEHOLD = {"10": INCOME, "11": FUNDS, "13": ASSUMPTIONS, "12": WHATIF}


class Failures(tmuxpane.Failures):
    def near(self, got, want, what, within=0.02):
        """A figure against one worked by hand to the cent. A JSON number is
        the shortest text of a single-precision figure (644897.6 for
        644897.625), so both are compared as single-precision figures."""
        if isinstance(got, float):
            got, want = f32(got), f32(want)
        ok = isinstance(got, (int, float)) and abs(got - want) <= within
        return self.check(ok, "%s: got %r, want %r within %g" % (what, got, want, within))


def f32(x):
    """x rounded to single precision, the type of the engine's figures."""
    return struct.unpack("f", struct.pack("f", x))[0]


def scratch():
    return tempfile.mkdtemp(prefix="qp-cli-")


def write(folder, name, data):
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def household(folder, code=b"SMIT", files=("10", "11", "13", "12")):
    """The household's files under a code (padded to four characters as the
    program pads it), its header naming the code."""
    padded = code.ljust(4)
    for suffix in files:
        data = HOUSEHOLD[suffix].replace(b"SMIT FILE", padded.rstrip() + b" FILE", 1)
        write(folder, (padded + suffix.encode()).decode("latin-1"), data)


class Run:
    def __init__(self, proc, binary_out=False):
        self.status = proc.returncode
        self.out = proc.stdout if binary_out else proc.stdout.decode("utf-8")
        self.err = proc.stderr.decode("utf-8", "replace")
        self.err_lines = self.err.splitlines()


def run(binary, *args, cwd=None, timeout=20, env=None, binary_out=False):
    """The binary with the arguments; stdin is not a terminal. A run that
    hangs ends the test with a failure, not a hang. env: variables set over
    the test's own, a value of None taking one away. binary_out: standard
    output as bytes, not text."""
    environ = dict(os.environ)
    for name, value in (env or {}).items():
        if value is None:
            environ.pop(name, None)
        else:
            environ[name] = value
    try:
        proc = subprocess.run([binary] + list(args), cwd=cwd, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=timeout, env=environ)
    except subprocess.TimeoutExpired:
        print("FAIL: %s did not end within %d s" % (" ".join(args), timeout))
        sys.exit(1)
    return Run(proc, binary_out)


# Standard output that takes nothing: a full device, or no descriptor at all.
UNWRITABLE = ("stdout > /dev/full", "stdout closed")


def run_unwritable(binary, how, *args, cwd=None, timeout=20):
    """The binary with standard output one of UNWRITABLE; its exit status and
    standard error (a Run with no output)."""
    kwargs = {}
    if how == "stdout closed":
        kwargs["preexec_fn"] = lambda: os.close(1)
        out = subprocess.DEVNULL  # replaced by nothing before the exec
    else:
        out = open("/dev/full", "wb")
    try:
        proc = subprocess.run([binary] + list(args), cwd=cwd, stdin=subprocess.DEVNULL,
                              stdout=out, stderr=subprocess.PIPE, timeout=timeout, **kwargs)
    except subprocess.TimeoutExpired:
        print("FAIL: %s (%s) did not end within %d s" % (" ".join(args), how, timeout))
        sys.exit(1)
    finally:
        if out is not subprocess.DEVNULL:
            out.close()
    proc.stdout = b""
    return Run(proc)


def listing(folder):
    """Every entry of the folder with its type, size, modification time and
    bytes: what a command must leave as it found it."""
    out = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        st = os.lstat(path)
        data = None
        if stat.S_ISREG(st.st_mode):
            with open(path, "rb") as f:
                data = f.read()
        out[name] = (stat.S_IFMT(st.st_mode), st.st_size, st.st_mtime_ns, data)
    return out


def remove(folder):
    shutil.rmtree(folder, ignore_errors=True)
