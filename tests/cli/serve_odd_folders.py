"""serve opens a folder as the full-screen program would: a FIFO or a
device at a client file name counts as no file (and the next save replaces
it), a client whose first save stopped halfway is listed and opened with
its missing files as defaults; a new client on a full disc is all of its
files or none of them; a profile that cannot be read or saved is named by
its file alone."""

import os
import resource
import signal
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)

import clitest  # noqa: E402
from servetest import Server, error_line  # noqa: E402

binary = os.path.abspath(sys.argv[1])
t = clitest.Failures()


def client_names(folder, code):
    return sorted(n for n in os.listdir(folder) if n.startswith(code) or ("." + code) in n)


# A FIFO at each client file name in turn: the pages open, and a save
# replaces it with the file.
for suffix, path in (("10", "income"), ("11", "funds"), ("12", "whatif"), ("13", "assumptions")):
    folder = clitest.scratch()
    clitest.household(folder)
    os.remove(os.path.join(folder, "SMIT" + suffix))
    os.mkfifo(os.path.join(folder, "SMIT" + suffix))
    with Server(binary, folder) as s:
        what = "a FIFO as SMIT" + suffix
        for doc in ("", "/whatif/fields", "/years", "/charts"):
            t.equal(s.request("GET", "/api/clients/SMIT" + doc)[0], 200, what + ": GET" + doc)
        status, h, _ = s.request("POST", "/api/clients/SMIT/whatif/compute",
                                 {"fields": {"agee1": "62"}})
        t.equal(status, 200, what + ": the live what-if")
        etag = s.request("GET", "/api/clients/SMIT")[1].get("etag")
        status, _, _ = s.request("PUT", "/api/clients/SMIT/" + path, {"fields": {}},
                                 {"If-Match": etag})
        t.equal(status, 200, what + ": saved")
        t.check(os.path.isfile(os.path.join(folder, "SMIT" + suffix)),
                what + ": replaced by the file")
    clitest.remove(folder)

# A client begun and never finished: only its income file is there.
folder = clitest.scratch()
clitest.household(folder, files=("10",))
with Server(binary, folder) as s:
    status, _, body = s.request("GET", "/api/clients")
    t.check(status == 200 and b'"code": "SMIT"' in body and b'"error"' not in body,
            "the half-made client listed with its figures: %r" % body[:200])
    status, h, _ = s.request("GET", "/api/clients/SMIT")
    t.equal(status, 200, "the half-made client opens")
    status, _, _ = s.request("PUT", "/api/clients/SMIT/funds", {"fields": {"pension": "1000"}},
                             {"If-Match": h.get("etag")})
    t.equal(status, 200, "its fund form saved")
    t.check(os.path.isfile(os.path.join(folder, "SMIT11")), "its fund file written")
clitest.remove(folder)


# A new client on a disc that fills halfway: none of its files is left.
def small_disc():
    # Writes past 150 bytes fail as on a full disc: the income file (124
    # bytes) is written, the fund file (164) is not.
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (150, 150))


folder = clitest.scratch()
with Server(binary, folder, preexec_fn=small_disc) as s:
    status, _, body = s.request("POST", "/api/clients", {"code": "P1"})
    t.equal(status, 507, "a new client on a full disc")
    line = error_line(body)
    t.check(line is not None and folder not in line, "one line naming no folder: %r" % body)
    t.equal([n for n in client_names(folder, "P1") if not n.endswith(".lock")], [],
            "none of its files, and no temporary file, is left")
    t.equal(s.request("GET", "/api/clients/P1")[0], 404, "no client P1")
with Server(binary, folder) as s:
    status, _, _ = s.request("POST", "/api/clients", {"code": "P1"})
    t.equal(status, 201, "made once there is room")
    t.equal(sorted(n for n in os.listdir(folder) if n.startswith("P1")),
            ["P1  10", "P1  11", "P1  12", "P1  13"], "all four files")

# The profile: texts that are not UTF-8 are refused, and a profile that
# cannot be read is named by its file alone.
clitest.household(folder)
with Server(binary, folder) as s:
    etag = s.request("GET", "/api/clients/SMIT")[1].get("etag")
    status, _, body = s.request("PUT", "/api/clients/SMIT/profile",
                                b'{"fields": {"client_name": "J\xe9r\xf4me"}}',
                                {"If-Match": etag, "Content-Type": "application/json"})
    t.equal(status, 400, "a name that is not UTF-8")
    t.check(not os.path.exists(os.path.join(folder, "SMIT.toml")), "no profile written")
    clitest.write(folder, "SMIT.toml", b"client_name = \n")
    status, _, body = s.request("GET", "/api/clients/SMIT/profile")
    line = error_line(body) or ""
    t.check(status == 422 and line.startswith("SMIT.toml:") and folder not in line,
            "a damaged profile named by its file alone: %r" % body)
clitest.remove(folder)
t.finish()
