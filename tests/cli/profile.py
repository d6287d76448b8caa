"""profile: the client's names shown and set through the real binary, the
file written whole in place of the old one, and every bad profile (not
TOML, binary, control bytes, a name of 10 000 characters, not a regular
file) one line and exit status 3, with nothing else in the folder changed.
A line about the profile names the file, never the folder it is in."""

import json
import os
import sys

import clitest

binary = sys.argv[1]
t = clitest.Failures()
folder = clitest.scratch()
clitest.household(folder)


def profile(*args):
    return clitest.run(binary, "-C", folder, "profile", *args)


r = profile("smit", "--format", "json")
t.equal((r.status, r.err), (0, ""), "no profile yet: status and stderr")
t.equal(json.loads(r.out), {"format": 1, "code": "SMIT", "client_name": "", "spouse_name": "",
                            "notes": ""}, "no profile yet: an empty one")
t.check(not os.path.exists(os.path.join(folder, "SMIT.toml")), "showing writes nothing")

before = clitest.listing(folder)
r = profile("smit", "--client-name", "John Smith", "--spouse-name", "<b>&Mary",
            "--notes", "line one\nline two")
t.equal((r.status, r.err), (0, ""), "set: status and stderr")
t.equal(r.out, "Client:  John Smith\nSpouse:  <b>&Mary\nNotes:   line one\n         line two\n",
        "set: the profile shown as set")
after = clitest.listing(folder)
t.equal(sorted(set(after) - set(before)), ["SMIT.toml"], "set: the profile file alone is new")
t.equal({k: v for k, v in after.items() if k != "SMIT.toml"}, before,
        "set: every other file as it was")
r = profile("SMIT", "--spouse-name", "Mary Smith", "--format", "json")
doc = json.loads(r.out)
t.equal((doc["client_name"], doc["spouse_name"], doc["notes"]),
        ("John Smith", "Mary Smith", "line one\nline two"), "a member set keeps the others")
leftovers = [n for n in os.listdir(folder) if ".tmp." in n]
t.equal(leftovers, [], "no temporary file left")

# Bad texts from the command line: a usage error, nothing written.
kept = clitest.listing(folder)
for what, args in [("a control byte", ["--client-name", "bad\x1bname"]),
                   ("a name of 10 000 characters", ["--client-name", "x" * 10000]),
                   ("a line end in a name", ["--spouse-name", "Mary\nSmith"]),
                   # Bytes that are not UTF-8 (each \udcXX goes out as the byte XX).
                   ("Latin-1 bytes", ["--client-name", "J\udce9r\udcf4me"]),
                   ("an overlong '/'", ["--client-name", "a\udcc0\udcafb"]),
                   ("a surrogate", ["--spouse-name", "\udced\udca0\udc80"]),
                   ("a cut-short sequence", ["--notes", "ab\udce2\udc82"]),
                   ("an 8-bit CSI", ["--client-name", "\x9b31m"])]:
    r = profile("SMIT", *args)
    t.equal((r.status, r.out), (2, ""), what + ": status 2, nothing on stdout")
    t.check(len(r.err_lines) == 2 and len(r.err_lines[0]) < 200,
            what + ": one line and the usage: %r" % r.err[:300])
    t.check(args[0][2:].replace("-", "_") in r.err_lines[0],
            what + ": the line names the member: %r" % r.err[:300])
t.equal(clitest.listing(folder), kept, "bad texts: the folder as it was")

# Bad files: one line, status 3, the file left as it is.
path = os.path.join(folder, "SMIT.toml")
for what, data in [("not TOML", b"client_name = John\n"),
                   ("binary data", bytes(range(256)) * 8),
                   ("a control byte", b"client_name = \"a\\u001bb\"\n"),
                   ("a C1 control", b"client_name = \"a\\u009bb\"\n"),
                   ("Latin-1 bytes", b"client_name = \"J\xe9r\xf4me\"\n"),
                   ("a name of 10 000 characters", b"client_name = \"" + b"x" * 10000 + b"\"\n"),
                   ("a name that is a number", b"client_name = 12\n")]:
    with open(path, "wb") as f:
        f.write(data)
    for args in ([], ["--notes", "new"]):
        r = profile("SMIT", *args)
        t.equal((r.status, r.out, len(r.err_lines)), (3, "", 1),
                "%s %s: status 3, one line: %r" % (what, args, r.err[:200]))
        t.check("SMIT.toml" in r.err, what + ": the line names the file")
        t.check(folder not in r.err, what + ": the line names no folder: %r" % r.err[:200])
    with open(path, "rb") as f:
        t.equal(f.read(), data, what + ": the file as it was")
os.remove(path)
os.mkfifo(path)
r = profile("SMIT")
t.equal((r.status, len(r.err_lines)), (3, 1), "a FIFO for a profile: status 3, one line")
r = profile("SMIT", "--client-name", "John")
t.check(r.status != 0 and os.path.exists(path) and not os.path.isfile(path),
        "a FIFO for a profile is never replaced")
os.remove(path)

# The folder by its absolute path: a profile that cannot be written is named
# alone too. Here it is the screen log by another name, never written over.
t.check(os.path.isabs(folder), "the folder is given by its absolute path")
clitest.write(folder, "retdump", b'client_name = "x"\n')
os.link(os.path.join(folder, "retdump"), path)
r = profile("SMIT", "--client-name", "John")
t.equal((r.status, r.err), (1, "quillmere: cannot write SMIT.toml: it is the program's file retdump\n"),
        "a profile that cannot be written: status 1, one line naming the file alone")
for name in ("SMIT.toml", "retdump"):
    os.remove(os.path.join(folder, name))

r = profile("NONE", "--client-name", "X")
t.equal((r.status, len(r.err_lines)), (3, 1), "a code with no client: status 3")
t.check(not os.path.exists(os.path.join(folder, "NONE.toml")), "no profile for no client")
for name in ("smit.toml", "quillmere.toml", "QUILLMERE.TOML"):
    r = clitest.run(binary, "-C", folder, "pdf", "SMIT", "-o", os.path.join(folder, name))
    t.equal(r.status, 2, "pdf -o %s: refused as a profile or the firm file" % name)
clitest.remove(folder)
t.finish()
