"""The client report tells one story with the command line's documents: every
change printed is the difference of the figures printed beside it (the
what-if table and the GAP chart's sentence), page 1 says the rules and
dollars of the figures, the firm's disclosure follows the default, and every
report names when and from which client files it was made, by the tag the
server sends as their ETag."""

import json
import os
import re
import sys

import clitest
import pdftext
from servetest import Server

pdftext.tools_or_skip()
binary = sys.argv[1]
t = clitest.Failures()
folder = clitest.scratch()
clitest.household(folder)
# Retiring at 66 and 61 with returns of .08 and .06: Social Security, profit
# sharing, the accumulations, the annual funds and the GAP all change by
# amounts whose own rounding differs from that of the figures beside them.
clitest.write(folder, "SMIT12", b"SMIT FILE \n"
              b"0|.75    |1.0    |88|.08    |.04    |.06    |0|66|61|0|0|y      |n      |50000  |\n")


def pdf(where=folder, *args):
    out = os.path.join(where, "out.pdf")
    r = clitest.run(binary, "-C", where, "pdf", "SMIT", "-o", out, *args)
    t.equal((r.status, r.err), (0, ""), "pdf %s: status and stderr" % " ".join(args))
    return out


def number(text):
    return int(text.replace(",", "").replace("$", "").replace("+", ""))


path = pdf()
text = pdftext.text(path)

# The what-if table: each row's change is its two printed figures' difference,
# and the figures are the command line's own.
whatif = json.loads(clitest.run(binary, "-C", folder, "whatif", "SMIT", "--format", "json").out)
rows = 0
section = text[text.find("4. What changes the GAP"):text.find("GAP by retirement-age")]
for line in section.splitlines():
    m = re.match(r"\s*(.*?)\s{2,}(-?[\d,]+)\s+(-?[\d,]+)\s+([+-]?[\d,]+)\s*$", line)
    if m and m.group(1) in ("Social Security", "Profit Sharing / Contrib. Plans",
                            "Insurance & Other Accumulations", "Annual Retirement Funds",
                            "Spendable Income", "Estimated Taxes"):
        rows += 1
        saved, what, change = number(m.group(2)), number(m.group(3)), number(m.group(4))
        t.equal(change, what - saved, "what-if %s: %s" % (m.group(1), line.strip()))
m = re.search(r"\n\s*GAP\s+\$([\d,]+) (surplus|shortfall)\s+\$([\d,]+) (surplus|shortfall)\s+"
              r"([+-]?[\d,]+)", section)
t.check(m is not None, "what-if: the GAP row")
if m:
    signed = lambda v, w: number(v) * (-1 if w == "shortfall" else 1)
    saved, what = signed(m.group(1), m.group(2)), signed(m.group(3), m.group(4))
    t.equal((saved, what), (round(whatif["base"]["gap"]), round(whatif["whatif"]["gap"])),
            "what-if: the GAPs are the whatif command's")
    t.equal(number(m.group(5)), what - saved, "what-if: the GAP's change of the printed GAPs")
t.equal(rows, 6, "what-if: the rows read")
# The changed rates in per cent, as the rest of the report shows rates.
for label, saved, what in (("7a. Annual Investment Return", "9%", "8%"),
                           ("7c. Post-Retirement Investment Return", "7%", "6%")):
    t.check(re.search(re.escape(label) + r"\s+" + saved + r"\s+" + what + r"\s*\n", text),
            "what-if: %s as %s and %s" % (label, saved, what))

# The GAP chart's sentence: retiring at 66, from 62 to 61 at a spending of .79 the bars read
# -453 and -24,006 (the grid's GAPs, as the bars round them), a fall of
# 23,553, where the GAPs themselves differ by 23,553.91.
chart = clitest.scratch()
clitest.household(chart, files=("10", "11"))
with open(os.path.join(chart, "SMIT11"), "rb") as f:
    funds = f.read()
clitest.write(chart, "SMIT11", funds.replace(b"|67|60|", b"|66|60|"))  # the chart holds 61
clitest.write(chart, "SMIT13", b"SMIT FILE \n.79    |1.0    |88|.09    |.04    |.07    |y      |n      |\n")
grid = json.loads(clitest.run(binary, "-C", chart, "grid", "SMIT", "--rows",
                              "retirement-age=61:62:1", "--cols", "return=.09:.09:.01",
                              "--format", "json").out)
bars = [round(row[0]) for row in grid["gap"]]
flat = " ".join(pdftext.text(pdf(chart)).split())
m = re.search(r"From 62 to 61 the GAP falls by ([\d,]+)", flat)
t.check(m is not None, "chart: the sentence of the jump from 62 to 61")
if m:
    t.equal(number(m.group(1)), bars[1] - bars[0], "chart: the fall is of the bars %r" % bars)
clitest.remove(chart)

# Page 1 says what the figures are.
page1 = " ".join(pdftext.text(path, 1).split())
t.check("The figures use the 1995 federal tax and Social Security rules, in today's dollars."
        in page1, "page 1: the 1995 rules and today's dollars")

# A firm's disclosure follows the default statement, in its own words.
with open(os.path.join(folder, "quillmere.toml"), "w") as f:
    f.write('firm = "Harbor Lane Planning"\n'
            'disclosure = "Harbor Lane Planning is a registered adviser."\n')
flat = " ".join(pdftext.text(pdf()).split())
default = flat.find("not a guarantee or a prediction of future results")
firm = flat.find("Harbor Lane Planning is a registered adviser.")
t.check(0 <= default < firm, "the firm's disclosure after the default (%d, %d)" % (default, firm))

# The "prepared from" line: the date, a time and the first twelve characters
# of the server's ETag of the same files (in capitals), in the command's report and the
# server's alike.
prepared = (r"Prepared (?:for client SMIT (?:by [^.]*? )?)?on (\d+ \w+ \d{4}) at \d\d:\d\d "
            r"from the client files ([0-9A-F]{12})\.")
command = re.findall(prepared, " ".join(pdftext.text(pdf()).split()))
with Server(binary, folder) as s:
    status, head, _ = s.request("GET", "/api/clients/SMIT")
    etag = head.get("etag", "").strip('"').upper()
    status, _, body = s.request("GET", "/api/clients/SMIT/report.pdf")
served_path = os.path.join(folder, "served.pdf")
with open(served_path, "wb") as f:
    f.write(body)
served = re.findall(prepared, " ".join(pdftext.text(served_path).split()))
t.equal(status, 200, "server: the report")
t.check(len(etag) >= 12, "server: an ETag %r" % etag)
t.check(len(command) == 2 and {h for _, h in command} == {etag[:12]}, "command: %r, ETag %r" % (command, etag))
t.check(served and {h for _, h in served} == {etag[:12]}, "server: %r, ETag %r" % (served, etag))
# A change of the files is a new hash.
clitest.run(binary, "-C", folder, "profile", "SMIT", "--client-name", "John Smith")
again = re.findall(prepared, " ".join(pdftext.text(pdf()).split()))
t.check(again and again[0][1] != etag[:12], "a saved profile changes the hash: %r" % again)

clitest.remove(folder)
t.finish()
