"""serve saves each file as the full-screen program saves it: the married
household typed field by field into the program, and the same texts sent
with PUT to a new client, give the same bytes. A save names the files it
changes (If-Match): of two saves with one tag exactly one wins; a client
a full-screen program holds gets 423 in its words, and once it exits the
save goes through."""

import json
import os
import sys
import threading

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
sys.path.insert(0, os.path.join(here, "..", "terminal"))

import clitest  # noqa: E402
from servetest import Server, error_line  # noqa: E402
from tmuxpane import Session  # noqa: E402

binary = os.path.abspath(sys.argv[1])
t = clitest.Failures()

INCOME = ["age", "ss", "sage", "sss", "sal", "self", "ssal", "sself", "inadj", "exemp", "ided",
          "blind", "sblind", "othrt", "cred", "othrn", "state", "saved", "nwork", "snwork"]
# The income form's order and widths.
INCOME_FORM = [("sal", 7), ("self", 7), ("age", 2), ("nwork", 7), ("ss", 3), ("blind", 3),
               ("ssal", 7), ("sself", 7), ("sage", 2), ("snwork", 7), ("sss", 3), ("sblind", 3),
               ("othrt", 7), ("othrn", 7), ("exemp", 7), ("inadj", 7), ("ided", 7), ("cred", 7),
               ("state", 7), ("saved", 7)]
FUND_COLUMN = ["pension", "lump", "psbal", "pscont", "defbal", "defcont", "selbal", "selcont",
               "thrbal", "thrcont", "taxbal", "taxcont", "accum", "othin", "othyrs"]
FUNDS = FUND_COLUMN + ["s" + n for n in FUND_COLUMN] + ["estate", "agee1", "agee2"]
ASSUMPTIONS = [("spend", 7), ("confid", 7), ("retyrs", 2), ("invret", 7), ("inflate", 7),
               ("invret1", 7), ("cola", 7), ("scola", 7)]


def values(record, names):
    fields = record.split(b"\n")[1].split(b"|")
    return {n: v.decode().strip() for n, v in zip(names, fields)}


income = values(clitest.INCOME, INCOME)
funds = values(clitest.FUNDS, FUNDS)
assumptions = values(clitest.ASSUMPTIONS, [n for n, _ in ASSUMPTIONS])


def keys(text, width):
    """A value typed into a field: a full field ends by itself."""
    return [text] if len(text) == width else [text, "Enter"]


def column(prefix):
    out = []
    for n in FUND_COLUMN:
        out += keys(funds[prefix + n], 2 if n == "othyrs" else 7)
    return out + keys(funds["agee1" if prefix == "" else "agee2"], 2)


# The household typed into the full-screen program.
with Session(binary) as s:
    t.check(s.wait_text(8, 21, "QUILLMERE PLANNER 2.0"), "title screen")
    s.type(["smit", "n", "n"])
    keyed = []
    for n, w in INCOME_FORM:
        keyed += keys(income[n], w)
    t.check(s.wait_anywhere("ENTER INCOME & TAX DATA"), "income form")
    s.type(keyed)
    t.check(s.wait_text(24, 3, "Any changes (y/n)?"), "income form done")
    s.type(["n"])
    t.check(s.wait_text(24, 3, "Use previous data (y/n)?"), "fund form")
    s.type(["n"] + column("") + column("s"))
    t.check(s.wait_anywhere("ENTER ESTATE (y/n)?"), "estate question")
    s.type(["y"])
    t.check(s.wait_anywhere("Estate Provision"), "estate field")
    s.type(keys(funds["estate"], 7))
    t.check(s.wait_text(24, 3, "Any changes (y/n)?"), "fund form done")
    s.type(["n"])
    t.check(s.wait_anywhere("ASSUMPTIONS"), "assumptions form")
    keyed = []
    for n, w in ASSUMPTIONS:
        keyed += keys(assumptions[n], w)
    s.type(keyed + ["n"])
    t.check(s.wait_text(24, 50, "Press any key to continue"), "report")
    s.type(["x"])
    t.check(s.wait_anywhere("Would you like to make any changes (y/n)?"), "what-if")
    s.type(["n", "Enter"])
    t.check(s.wait_text(24, 50, "E)xit or R)edo?"), "exit or redo")
    s.type(["e"])
    t.equal(s.exit_status(), 0, "exit status")
    typed = {suffix: s.file("SMIT" + suffix) for suffix in ("10", "11", "13")}

folder = clitest.scratch()
with Server(binary, folder) as srv:
    status, h, body = srv.request("POST", "/api/clients", {"code": "smit"})
    t.equal(status, 201, "a new client")
    t.equal(h.get("location"), "/api/clients/SMIT", "its address")
    t.equal(srv.request("POST", "/api/clients", {"code": "SMIT"})[0], 409, "made only once")
    etag = h.get("etag")

    def planned():
        rows = json.loads(srv.request("GET", "/api/clients")[2])["clients"]
        return {r["code"]: r.get("planned") for r in rows}

    t.equal(planned(), {"SMIT": False}, "a new client is not yet planned")
    # The income form saved as it opened writes the same file again.
    status, h, _ = srv.request("PUT", "/api/clients/SMIT/income", {"fields": {}}, {"If-Match": etag})
    t.equal(status, 200, "PUT income as it opened")
    etag = h.get("etag")
    t.equal(planned(), {"SMIT": False}, "a form saved unchanged plans nothing")
    for path, fields in (("income", income), ("funds", funds), ("assumptions", assumptions)):
        status, h, body = srv.request("PUT", "/api/clients/SMIT/" + path, {"fields": fields},
                                      {"If-Match": etag})
        t.equal(status, 200, "PUT " + path)
        t.check(h.get("etag") not in (None, etag), "PUT %s: a new tag" % path)
        etag = h.get("etag")
    t.equal(planned(), {"SMIT": True}, "the typed forms plan the client")
    for suffix, data in typed.items():
        with open(os.path.join(folder, "SMIT" + suffix), "rb") as f:
            t.equal(f.read(), data, "SMIT%s as the typed session saved it" % suffix)
    t.equal(srv.request("GET", "/api/clients/SMIT")[2].decode(),
            clitest.run(binary, "-C", folder, "report", "SMIT", "--format", "json").out,
            "the saved plan is the command line's")

    # Without a tag, or with a stale one: nothing written.
    before = clitest.listing(folder)
    put = "/api/clients/SMIT/income"
    t.equal(srv.request("PUT", put, {"fields": {"sal": "1"}})[0], 428, "no If-Match")
    status, h, body = srv.request("PUT", put, {"fields": {"sal": "1"}}, {"If-Match": '"stale"'})
    t.equal(status, 409, "a stale tag")
    t.equal(h.get("etag"), etag, "409 names the files as they are")
    t.check(b'"gap"' in body, "409 with the current document")
    t.equal(clitest.listing(folder), before, "refused saves wrote nothing")

    # Two saves with one tag at once: exactly one wins, and the file is its.
    results = {}

    def save(wages):
        results[wages] = srv.request("PUT", put, {"fields": {"sal": wages}}, {"If-Match": etag})

    threads = [threading.Thread(target=save, args=(w,)) for w in ("61000", "62000")]
    for th in threads:
        th.start()
    for th in threads:
        th.join()
    won = [w for w, r in results.items() if r[0] == 200]
    lost = [w for w, r in results.items() if r[0] == 409]
    t.check(len(won) == 1 and len(lost) == 1, "one save won, one 409: %r" %
            {w: r[0] for w, r in results.items()})
    if won:
        saved = values(open(os.path.join(folder, "SMIT10"), "rb").read(), INCOME)
        t.equal(saved["sal"], won[0], "the winner's wages saved")
        etag = results[won[0]][1].get("etag")

    # A full-screen program on the client: 423 in its words, then the save.
    with Session(binary, folder=folder) as s:
        t.check(s.wait_text(8, 21, "QUILLMERE PLANNER 2.0"), "title screen")
        s.type(["smit"])
        t.check(s.wait_text(22, 40, "HARDCOPY (y/n)"), "the program holds SMIT")
        status, _, body = srv.request("PUT", put, {"fields": {"sal": "63000"}}, {"If-Match": etag})
        t.equal(status, 423, "a save while the program holds the client")
        t.equal(error_line(body), " SMIT is in use by another program", "the program's words")
        s.type(["n"])
        t.check(s.wait_text(24, 3, "Use previous data (y/n)?"), "income form")
        s.type(["n"])
        s.settle()
        s.keys("M-x")  # from the first field
        t.check(s.wait_anywhere("Do you want to terminate"), "leave question")
        s.literal("y")
        t.equal(s.exit_status(), 0, "the program ends")
    status, h, _ = srv.request("PUT", put, {"fields": {"sal": "63000"}}, {"If-Match": etag})
    t.equal(status, 200, "the save once the program has ended")
    etag = h.get("etag")

    # The profile is saved under the client's lock like the client files.
    with Session(binary, folder=folder) as s:
        t.check(s.wait_text(8, 21, "QUILLMERE PLANNER 2.0"), "title screen")
        s.type(["smit"])
        t.check(s.wait_text(22, 40, "HARDCOPY (y/n)"), "the program holds SMIT again")
        status, _, body = srv.request("PUT", "/api/clients/SMIT/profile",
                                      {"fields": {"client_name": "John"}}, {"If-Match": etag})
        t.equal(status, 423, "a profile save while the program holds the client")
        t.equal(error_line(body), " SMIT is in use by another program", "in the program's words")
    t.check(not os.path.exists(os.path.join(folder, "SMIT.toml")), "no profile written")

    # Two servers on one folder: of two saves with one tag, through one
    # server each, exactly one is taken, for the profile and a client file.
    with Server(binary, folder) as other:
        for what, path, field in (("profile", "/api/clients/SMIT/profile", "client_name"),
                                  ("income", put, "sal")):
            rounds = []
            for n in range(20):
                etag = srv.request("GET", "/api/clients/SMIT")[1].get("etag")
                results = {}

                def save(server, text):
                    results[text] = server.request("PUT", path, {"fields": {field: text}},
                                                   {"If-Match": etag})[0]

                texts = ("5%d001" % (n % 10), "5%d002" % (n % 10))
                threads = [threading.Thread(target=save, args=(server, text))
                           for server, text in zip((srv, other), texts)]
                for th in threads:
                    th.start()
                for th in threads:
                    th.join()
                won = [x for x, status in results.items() if status == 200]
                others = sorted(status for status in results.values() if status != 200)
                # The loser is told the tag is stale, or that the other
                # server holds the client at that moment.
                rounds.append(len(won) == 1 and others in ([409], [423]))
                if len(won) == 1:
                    if what == "profile":
                        with open(os.path.join(folder, "SMIT.toml")) as f:
                            kept = won[0] in f.read()
                    else:
                        kept = values(open(os.path.join(folder, "SMIT10"), "rb").read(),
                                      INCOME)["sal"] == won[0]
                    rounds[-1] = rounds[-1] and kept
            t.check(all(rounds), "%s: one save of two servers taken and kept in every round: %r"
                    % (what, rounds))
    srv.stop()

clitest.remove(folder)
t.finish()
