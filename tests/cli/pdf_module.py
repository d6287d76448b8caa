"""The drawing libraries are mapped only by the command that draws: the
binary links no cairo, pango, glib or fontconfig, report runs without them
in its maps, and pdf opens the module from the build tree and from an
installed prefix. Without the module, or with a damaged one, pdf says so in
one line and exits 1, and every other command works. The command line is a
module of its own, opened when the program has arguments: without it every
command says so in one line and exits 1, and nothing in the folder changes."""

import fcntl
import os
import shutil
import subprocess
import sys
import tempfile

import clitest

binary = os.path.abspath(sys.argv[1])
build = os.path.dirname(binary)
t = clitest.Failures()
DRAWING = ("libcairo", "libpango", "libglib", "libfontconfig", "libharfbuzz")

folder = clitest.scratch()
clitest.household(folder)


def maps_while_writing(args):
    """The maps of the command, read while it waits to write: its stdout is
    a pipe already full."""
    read_end, write_end = os.pipe()
    fcntl.fcntl(write_end, fcntl.F_SETFL, os.O_NONBLOCK)
    try:
        while True:
            os.write(write_end, b"x" * 4096)
    except BlockingIOError:
        pass
    fcntl.fcntl(write_end, fcntl.F_SETFL, 0)
    proc = subprocess.Popen([binary] + args, stdout=write_end, stderr=subprocess.DEVNULL,
                            stdin=subprocess.DEVNULL, cwd=folder)
    os.close(write_end)
    maps = ""
    for _ in range(200):
        with open("/proc/%d/maps" % proc.pid) as f:
            maps = f.read()
        with open("/proc/%d/wchan" % proc.pid) as f:
            if "pipe" in f.read():
                break
        subprocess.run(["sleep", "0.01"])
    with open("/proc/%d/maps" % proc.pid) as f:
        maps = f.read()
    with os.fdopen(read_end, "rb") as r:
        r.read()
    proc.wait(timeout=20)
    return maps


maps = maps_while_writing(["report", "SMIT"])
t.check("libquillmere-cli.so" in maps, "report's maps read while it runs, the command line's module in them")
t.equal([lib for lib in DRAWING if lib in maps], [], "report maps no drawing library")
# The same reading of pdf's maps finds them: the module maps them when it draws.
maps = maps_while_writing(["pdf", "SMIT", "-o", "-"])
t.check("libquillmere-pdf.so" in maps and "libcairo" in maps and "libpango" in maps,
        "pdf maps the module and the drawing libraries")
needed = subprocess.run(["ldd", binary], capture_output=True, text=True).stdout
t.equal([lib for lib in DRAWING if lib in needed], [], "the binary links no drawing library")

# From the build tree, the module beside the binary.
r = clitest.run(binary, "pdf", "SMIT", "-o", "-", cwd=folder, binary_out=True)
t.check(r.status == 0 and r.out.startswith(b"%PDF"), "build tree: the report drawn")

# From a prefix the build was installed to.
prefix = tempfile.mkdtemp(prefix="qp-prefix-")
inst = subprocess.run(["cmake", "--install", build, "--prefix", prefix], capture_output=True)
t.equal(inst.returncode, 0, "installed to a prefix: %s" % inst.stderr.decode(errors="replace"))
installed = os.path.join(prefix, "bin", "quillmere")
r = clitest.run(installed, "pdf", "SMIT", "-o", os.path.join(folder, "installed.pdf"), cwd=folder)
t.equal((r.status, r.err), (0, ""), "installed prefix: pdf status and stderr")
with open(os.path.join(folder, "installed.pdf"), "rb") as f:
    t.check(f.read(5) == b"%PDF-", "installed prefix: a PDF written")
os.remove(os.path.join(folder, "installed.pdf"))
shutil.rmtree(prefix, ignore_errors=True)

# A binary without its module, then beside a damaged one.
alone = tempfile.mkdtemp(prefix="qp-alone-")
shutil.copy(binary, os.path.join(alone, "quillmere"))
shutil.copy(os.path.join(build, "libquillmere-cli.so"), alone)
lonely = os.path.join(alone, "quillmere")
before = clitest.listing(folder)
for what, damage in [("no module", None), ("a damaged module", b"\x7fELF not really"),
                     ("an empty module", b"")]:
    if damage is not None:
        with open(os.path.join(alone, "libquillmere-pdf.so"), "wb") as f:
            f.write(damage)
    r = clitest.run(lonely, "pdf", "SMIT", cwd=folder)
    t.equal(r.status, 1, what + ": pdf exit status")
    t.check(len(r.err_lines) == 1 and "PDF module" in r.err and r.out == "",
            what + ": one line on stderr, nothing on stdout: %r" % r.err)
    r = clitest.run(lonely, "report", "SMIT", cwd=folder)
    t.equal(r.status, 0, what + ": report still works")
    r = clitest.run(lonely, "solve", "SMIT", "--for", "retirement-age", cwd=folder)
    t.equal(r.status, 0, what + ": solve still works")

# Without the command line module, or beside a damaged one.
os.remove(os.path.join(alone, "libquillmere-cli.so"))
for what, damage in [("no command line module", None),
                     ("a damaged command line module", b"\x7fELF not really")]:
    if damage is not None:
        with open(os.path.join(alone, "libquillmere-cli.so"), "wb") as f:
            f.write(damage)
    for args in (["report", "SMIT"], ["--help"], ["batch", "--format", "json"]):
        r = clitest.run(lonely, *args, cwd=folder)
        t.equal(r.status, 1, "%s: %s exit status" % (what, args[0]))
        t.check(len(r.err_lines) == 1 and "command line module" in r.err and r.out == "",
                "%s: %s: one line on stderr, nothing on stdout: %r" % (what, args[0], r.err))
t.equal(clitest.listing(folder), before, "without a module: the folder is as it was")
shutil.rmtree(alone, ignore_errors=True)
clitest.remove(folder)
t.finish()
