"""serve speaks the command line's documents: each body is, byte for byte,
what the command prints for the same files; the live what-if of the saved
items is the whatif document; a damaged file is 422 with the command's own
line; bad input gets its status and one line, and nothing is written."""

import json
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)

import clitest  # noqa: E402
import pdftext  # noqa: E402
from servetest import Server, error_line  # noqa: E402

binary = os.path.abspath(sys.argv[1])
t = clitest.Failures()
folder = clitest.scratch()
clitest.household(folder)
clitest.household(folder, b"JO", files=("10", "11"))

with Server(binary, folder) as s:
    # (path, the command's arguments)
    documents = [
        ("/api/clients", ["batch"]),
        ("/api/clients/SMIT", ["report", "SMIT"]),
        ("/api/clients/JO", ["report", "jo"]),
        ("/api/clients/SMIT/whatif", ["whatif", "SMIT"]),
        ("/api/clients/SMIT/solve?for=retirement-age", ["solve", "SMIT", "--for", "retirement-age"]),
        ("/api/clients/SMIT/solve?for=return", ["solve", "SMIT", "--for", "return"]),
        ("/api/clients/SMIT/grid", ["grid", "SMIT"]),
        ("/api/clients/SMIT/grid?rows=spending%3D.70%3A.90%3A.05&cols=inflation",
         ["grid", "SMIT", "--rows", "spending=.70:.90:.05", "--cols", "inflation"]),
        ("/api/clients/SMIT/explain", ["explain", "SMIT"]),
        # A start: set= as --set, plain '=' or %3D, the text as typed.
        ("/api/clients/SMIT/solve?for=retirement-age&set=spending=.85&set=income-change=1%2C000",
         ["solve", "SMIT", "--for", "retirement-age", "--set", "spending=.85", "--set",
          "income-change=1,000"]),
        ("/api/clients/SMIT/solve?set=retirement-age%3D64&for=spending&set=contribution=9500.5",
         ["solve", "SMIT", "--for", "spending", "--set", "retirement-age=64", "--set",
          "contribution=9500.5"]),
        ("/api/clients/SMIT/grid?set=retirement-age=65&set=return=.08",
         ["grid", "SMIT", "--set", "retirement-age=65", "--set", "return=.08"]),
        ("/api/clients/SMIT/grid?rows=spending&cols=last-until&set=spending=.9",
         ["grid", "SMIT", "--rows", "spending", "--cols", "last-until", "--set", "spending=.9"]),
    ]
    tags = set()
    for path, args in documents:
        status, h, body = s.request("GET", path)
        want = clitest.run(binary, "-C", folder, *args, "--format", "json")
        t.equal(status, 200, path)
        if path == "/api/clients":
            # batch's rows, each with whether the client was planned beside it.
            got = json.loads(body)
            t.equal({r["code"]: r.pop("planned", None) for r in got["clients"]},
                    {"SMIT": True, "JO": True}, path + ": the clients planned")
            t.equal(got, json.loads(want.out), path + ": the command's document")
        else:
            t.equal(body.decode(), want.out, path + ": the command's document")
        t.equal(h.get("content-type"), "application/json", path + ": content type")
        if "/api/clients/SMIT" in path:
            tags.add(h.get("etag"))
    t.equal(len(tags), 1, "one tag for the files of one client: %r" % tags)

    # A setting the command refuses as an argument is a 400 with its line.
    for query, args in [("for=spending&set=age=64", ["--for", "spending", "--set", "age=64"]),
                        ("for=spending&set=spending=0.800000",
                         ["--for", "spending", "--set", "spending=0.800000"]),
                        ("for=return&set=return=.08%7C", ["--for", "return", "--set", "return=.08|"])]:
        status, _, body = s.request("GET", "/api/clients/SMIT/solve?" + query)
        want = clitest.run(binary, "-C", folder, "solve", "SMIT", *args)
        t.equal((status, want.status), (400, 2), query + ": refused")
        t.equal(error_line(body), want.err_lines[0].replace("quillmere: --", "", 1),
                query + ": the command's line")
    status, _, body = s.request("GET", "/api/clients/SMIT/grid?set=spending")
    t.equal(status, 400, "grid: a setting without its text")

    # The year by year and the profile documents are the commands' too.
    for path, args in [("/api/clients/SMIT/years", ["years", "SMIT"]),
                       ("/api/clients/SMIT/profile", ["profile", "SMIT"])]:
        status, h, body = s.request("GET", path)
        t.equal((status, body.decode()),
                (200, clitest.run(binary, "-C", folder, *args, "--format", "json").out), path)

    # A profile saved with the client's tag: the names the profile command
    # shows, in the clients' list and on the report; a second save with the
    # old tag is refused and changes nothing.
    tag = s.request("GET", "/api/clients/SMIT")[1].get("etag")
    names = {"client_name": "John Smith", "spouse_name": "<b>Mary</b> Smith"}
    status, h, body = s.request("PUT", "/api/clients/SMIT/profile", {"fields": names},
                                headers={"If-Match": tag})
    t.equal(status, 200, "profile saved: %r" % body[:200])
    new_tag = h.get("etag")
    t.check(new_tag and new_tag != tag, "a profile saved gives a new tag")
    shown = json.loads(clitest.run(binary, "-C", folder, "profile", "SMIT", "--format", "json").out)
    t.equal((shown["client_name"], shown["spouse_name"]), ("John Smith", "<b>Mary</b> Smith"),
            "the profile command shows the saved names")
    status, _, body = s.request("PUT", "/api/clients/SMIT/profile",
                                {"fields": {"client_name": "Someone Else"}},
                                headers={"If-Match": tag})
    t.equal((status, json.loads(body)["client_name"]), (409, "John Smith"),
            "a save with the old tag: 409 with the profile as it is")
    status, _, body = s.request("PUT", "/api/clients/SMIT/profile",
                                {"fields": {"client_name": "x" * 101}},
                                headers={"If-Match": new_tag})
    t.equal(status, 400, "a name of 101 characters: 400")
    rows = json.loads(s.request("GET", "/api/clients")[2])["clients"]
    smit = [r for r in rows if r["code"] == "SMIT"][0]
    t.equal((smit.get("client_name"), smit.get("spouse_name")), ("John Smith", "<b>Mary</b> Smith"),
            "the clients' list names the household")
    t.check("client_name" not in [r for r in rows if r["code"] == "JO"][0],
            "a client without a profile has no names")
    for query, appendix in [("", True), ("?client-copy=1", False)]:
        status, h, body = s.request("GET", "/api/clients/SMIT/report.pdf" + query)
        out = os.path.join(folder, "served.pdf")
        with open(out, "wb") as f:
            f.write(body)
        text = pdftext.text(out)
        os.remove(out)
        t.equal(status, 200, "report.pdf" + query)
        t.check("Retirement plan for John and <b>Mary</b> Smith" in text,
                "report.pdf%s: the names as typed" % query)
        t.equal("how the figures are made" in text, appendix, "report.pdf%s: the appendix" % query)
    os.remove(os.path.join(folder, "SMIT.toml"))

    # The live what-if of the what-if file's own texts is the saved what-if.
    saved = clitest.WHATIF.split(b"\n")[1].split(b"|")
    names = ["need5", "spend", "confid", "retyrs", "invret", "inflate", "invret1", "addtl",
             "agee1", "agee2", "addtl1", "addtl2", "cola", "scola", "estate"]
    fields = {n: v.decode() for n, v in zip(names, saved)}
    status, _, body = s.request("POST", "/api/clients/SMIT/whatif/compute", {"fields": fields})
    t.equal(status, 200, "live what-if")
    t.equal(body.decode(), clitest.run(binary, "-C", folder, "whatif", "SMIT", "--format",
                                       "json").out, "live what-if of the saved items")
    status, _, body = s.request("POST", "/api/clients/SMIT/whatif/compute",
                                {"fields": {"agee1": "62"}})
    doc = json.loads(body)
    t.equal([(c["item"], c["from"], c["to"]) for c in doc["changes"]], [("agee1", "67", "62")],
            "one item changed")

    # Bad input: its status, one line, and nothing written.
    compute = "/api/clients/SMIT/whatif/compute"
    bad = [
        ("malformed JSON", compute, "{\"fields\": ", 400),
        ("not an object", compute, "[1, 2]", 400),
        ("no fields", compute, "{}", 400),
        ("a number", compute, "{\"fields\": {\"spend\": 0.8}}", 400),
        ("null", compute, "{\"fields\": {\"spend\": null}}", 400),
        ("a control byte", compute, "{\"fields\": {\"spend\": \".8\\u0007\"}}", 400),
        ("a line end", compute, "{\"fields\": {\"spend\": \".8\\n\"}}", 400),
        ("a bar", compute, "{\"fields\": {\"spend\": \".8|\"}}", 400),
        ("not a what-if item", compute, "{\"fields\": {\"sal\": \"1\"}}", 400),
        ("no such action", "/api/clients/SMIT/whatif/save", "{\"fields\": {}}", 404),
    ]
    before = clitest.listing(folder)
    for what, path, body, want in bad:
        status, _, data = s.request("POST", path, body)
        t.equal(status, want, what)
        t.check(error_line(data) is not None, what + ": one line of JSON error: %r" % data)
    conn = s.connection()
    for i in range(10000):
        conn.request("POST", compute, body="{", headers={"Authorization": "Bearer " + s.token})
        r = conn.getresponse()
        r.read()
        if r.getheader("Connection") == "close":  # after 100 requests
            conn.close()
            conn = s.connection()
        if r.status != 400:
            t.equal(r.status, 400, "request %d of a loop" % i)
            break
    conn.close()
    t.equal(s.request("GET", "/api/clients/SMIT")[0], 200, "served after the loop")
    t.equal(clitest.listing(folder), before, "bad input wrote nothing")

    # A damaged file: 422 with the command line's own line.
    clitest.write(folder, "SMIT11", b"SMIT FILE \n1|2\x01|\n")
    # Run in the folder: the server, too, names a file by its name there.
    want = clitest.run(binary, "report", "SMIT", cwd=folder)
    t.equal(want.status, 3, "the command line refuses the damaged file")
    for path in ("/api/clients/SMIT", "/api/clients/SMIT/whatif", "/api/clients/SMIT/explain"):
        status, _, body = s.request("GET", path)
        t.equal(status, 422, path + ": damaged file")
        t.equal(error_line(body), want.err_lines[0].replace("quillmere: ", "", 1),
                path + ": the command line's line")
    status, _, body = s.request("GET", "/api/clients")
    rows = json.loads(body)["clients"]
    t.equal([r["code"] for r in rows], ["JO", "SMIT"], "the list goes on past a damaged client")
    t.check("error" in rows[1], "its row says why")
    s.stop()

clitest.remove(folder)

# A folder of more clients than one part of the list holds: the list is
# sent as it is made, and reads as batch's document all the same.
folder = clitest.scratch()
for n in range(40):
    clitest.household(folder, b"C%02d" % n, files=("10", "11"))
with Server(binary, folder) as s:
    status, h, body = s.request("GET", "/api/clients")
    t.equal((status, h.get("transfer-encoding")), (200, "chunked"), "the list sent as it is made")
    got = json.loads(body)
    t.equal({r.pop("planned", None) for r in got["clients"]}, {True}, "the 40 clients planned")
    t.equal(got, json.loads(clitest.run(binary, "-C", folder, "batch", "--format", "json").out),
            "the list of 40 clients is batch's document")
    # A grid's rows with a plain '=' between the item and its range.
    plain = s.request("GET", "/api/clients/C00/grid?rows=spending=.70:.90:.05&cols=inflation")
    coded = s.request("GET", "/api/clients/C00/grid?rows=spending%3D.70%3A.90%3A.05&cols=inflation")
    t.equal((plain[0], plain[2]), (200, coded[2]), "rows=WORD=FROM:TO:STEP as with %3D")
clitest.remove(folder)
t.finish()
