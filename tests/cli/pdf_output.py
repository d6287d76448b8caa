"""pdf -o: where the report may go. A new name or a regular file is written
whole; a directory, FIFO, socket, device or symbolic link is refused with
exit status 1 and one line, as is a file that is one of the program's files
under another name. A name the program keeps for its own files (client
files in any case of letters, the screen log, lock and temporary files) is
a usage error. Nothing in the folder changes when the report is refused.
-o - writes the report to standard output and no file."""

import os
import socket
import stat
import sys

import clitest

binary = sys.argv[1]
t = clitest.Failures()

PDF_USAGE = ("usage: quillmere [-C DIR] pdf CODE [-o FILE] [--paper a4|letter] [--print] "
             "[--client-copy]")

here = clitest.scratch()
clitest.household(here)
clients = clitest.scratch()
clitest.household(clients)


def at(name):
    return os.path.join(here, name)


def changed(was):
    """The names whose entries differ from the listing was, or are new or gone."""
    now = clitest.listing(here)
    return sorted(n for n in set(was) | set(now) if was.get(n) != now.get(n))


def make_socket(path):
    s = socket.socket(socket.AF_UNIX)
    s.bind(path)
    s.close()


def make_device(path):
    """A node like /dev/null's; False when this user cannot make one."""
    try:
        os.mknod(path, 0o666 | stat.S_IFCHR, os.makedev(1, 3))
    except PermissionError:
        return False
    return True


# The program's own files, there as a running program leaves them.
clitest.write(here, "XXXX14", clitest.ASSUMPTIONS.replace(b"SMIT", b"XXXX"))
clitest.write(here, "retdump", b"a logged screen\n")
clitest.write(here, ".SMIT.lock", b"")
clitest.write(here, ".AB  .lock", b"")
clitest.write(here, ".SMIT10.tmp.Ab12Cd", b"half a save")
clitest.write(here, "other.txt", b"not the program's")

# -o FILE (None: the default name), how the file there is made, why it is
# refused.
FILE_CASES = [
    ("fifo", os.mkfifo, "Is a FIFO"),
    (None, os.mkfifo, "Is a FIFO"),  # SMIT-plan.pdf
    ("folder", os.mkdir, "Is a directory"),
    ("sock", make_socket, "Is a socket"),
    ("null", make_device, "Is a device"),
    ("to-fifo", lambda p: os.symlink("fifo", p), "Is a symbolic link"),
    ("to-file", lambda p: os.symlink("other.txt", p), "Is a symbolic link"),
    ("to-nothing", lambda p: os.symlink("missing.pdf", p), "Is a symbolic link"),
    ("hard.pdf", lambda p: os.link(at("SMIT10"), p), "it is the program's file SMIT10"),
    ("client.pdf", lambda p: os.link(os.path.join(clients, "SMIT11"), p),
     "it is the program's file SMIT11"),
]
cases = []
for name, make, reason in FILE_CASES:
    path = at(name or "SMIT-plan.pdf")
    if make(path) is False:
        print("note: %s not made (not root), not tried" % name)
        continue
    cases.append((name, reason))

# A name the program keeps, whether or not there is such a file.
NAME_CASES = ["SMIT10", "./SMIT10", "folder/../SMIT13", "smit10", "Smit12", "XXXX14", "xxxx14",
              "AB  10", "A   11", "retdump", "RETDUMP", ".SMIT.lock", ".AB  .lock", ".a.lock",
              ".SMIT10.tmp.Ab12Cd", ".retdump.tmp.x1y2z3", ".SMIT-plan.pdf.tmp.q9w8e7",
              os.path.join(here, "SMIT11")]

before = clitest.listing(here)
client_files = clitest.listing(clients)

for name, reason in cases:
    args = ["-o", name] if name else []
    what = "-o " + name if name else "SMIT-plan.pdf " + reason
    r = clitest.run(binary, "-C", clients, "pdf", "SMIT", *args, cwd=here)
    t.equal(r.status, 1, what + ": exit status")
    t.equal(r.out, "", what + ": nothing on stdout")
    t.equal(r.err_lines, ["quillmere: cannot write %s: %s" % (name or "SMIT-plan.pdf", reason)],
            what + ": one line saying why")
    t.equal(changed(before), [], what + ": the folder as it was")

for name in NAME_CASES:
    what = "-o %r" % name
    r = clitest.run(binary, "pdf", "SMIT", "-o", name, cwd=here)
    t.equal(r.status, 2, what + ": exit status")
    t.equal(r.out, "", what + ": nothing on stdout")
    t.check(len(r.err_lines) == 2 and r.err_lines[0].startswith("quillmere: ") and
            ("'%s'" % name) in r.err_lines[0] and "client file" in r.err_lines[0],
            what + ": the error names it: %r" % r.err_lines)
    t.check(r.err_lines[-1:] == [PDF_USAGE], what + ": the usage line")
    t.equal(changed(before), [], what + ": the folder as it was")

t.equal(clitest.listing(clients), client_files, "the client folder as it was")

# --- What may be written: a new name, a regular file replaced whole. ---------------
os.unlink(at("SMIT-plan.pdf"))
clitest.write(here, "old.pdf", b"an old report")
for name in ["new.pdf", "old.pdf"]:
    was = clitest.listing(here)
    r = clitest.run(binary, "pdf", "SMIT", "-o", name, cwd=here)
    t.equal((r.status, r.out, r.err), (0, "", ""), "-o %s: status, stdout, stderr" % name)
    t.equal(changed(was), [name], "-o %s: that file only, no temporary" % name)
    with open(at(name), "rb") as f:
        t.equal(f.read(5), b"%PDF-", "-o %s: a PDF" % name)

# --- -o -: standard output. ---------------------------------------------------------------
was = clitest.listing(here)
r = clitest.run(binary, "pdf", "SMIT", "-o", "-", cwd=here, binary_out=True)
t.equal((r.status, r.err), (0, ""), "-o -: status, stderr")
t.equal(r.out[:5], b"%PDF-", "-o -: a PDF on stdout")
t.check(b"%%EOF" in r.out[-16:], "-o -: the whole document, to its end")
t.equal(changed(was), [], "-o -: no file written")
for how in clitest.UNWRITABLE:
    r = clitest.run_unwritable(binary, how, "pdf", "SMIT", "-o", "-", cwd=here)
    t.equal(r.status, 1, "-o -, %s: exit status" % how)
    t.equal(r.err_lines, ["quillmere: cannot write the output"], "-o -, %s: one line" % how)
    t.equal(changed(was), [], "-o -, %s: no file written" % how)

clitest.remove(here)
clitest.remove(clients)
t.finish()
