"""solve, grid, explain and pdf over saved values far outside any plan: the
assumption fields the tools read holding -9e99, 9e99, 1e308, nan or inf.
Every figure written is a finite number, the saved value is written as the
field reads it (nan and inf read as 0, not being numbers), nothing is said
on stderr and the exit status is 0 or 1. The PDF's table of the what-if
items changed shows the texts as typed, and is the one place left out."""

import json
import math
import os
import re
import sys

import clitest
import pdftext

binary = sys.argv[1]
t = clitest.Failures()

# The assumption fields in the file's order, as the household saves them.
FIELDS = [".75", "1.0", "88", ".09", ".04", ".07", "y", "n"]
WIDTH = [7, 7, 2, 7, 7, 7, 7, 7]
# The field each item reads, its place in the file; the confidence is no item.
ITEMS = {"spending": 0, "confidence": 1, "return": 3, "inflation": 4, "post-return": 5}
TEXTS = ["-9e99", "9e99", "1e308", "nan", "inf"]
NUMBER = re.compile(r"[-+]?\$?\d[\d,]*(?:\.\d+)?(?:e[-+]?\d+)?|[-+]?\.\d+")
NOT_A_NUMBER = re.compile(r"\b(nan|inf|infinity)\b", re.IGNORECASE)


def read_as(text):
    """A field's value as the program reads it: a number, else 0."""
    return float(text) if re.fullmatch(r"[-+]?\d+(\.\d*)?(e[-+]?\d+)?", text) else 0.0


def finite_text(out, what):
    bad = [n for n in NUMBER.findall(out)
           if not math.isfinite(float(n.replace(",", "").replace("$", "")))]
    t.check(not bad, what + ": numbers that are not finite: %r" % bad[:3])
    t.check(not NOT_A_NUMBER.search(out), what + ": no nan or inf: %r" %
            (NOT_A_NUMBER.search(out) and NOT_A_NUMBER.search(out).group(0)))


def finite_json(doc, what):
    def walk(v):
        if isinstance(v, dict):
            return all(walk(x) for x in v.values())
        if isinstance(v, list):
            return all(walk(x) for x in v)
        return not isinstance(v, float) or math.isfinite(v)
    t.check(walk(doc), what + ": every number finite")


def ran(r, what):
    t.check(r.status in (0, 1), what + ": exit status 0 or 1: %d" % r.status)
    t.equal(r.err, "", what + ": nothing on stderr")


here = clitest.scratch()
for item, place in ITEMS.items():
    for text in TEXTS:
        what = "%s %s" % (item, text)
        folder = clitest.scratch()
        clitest.household(folder)
        fields = list(FIELDS)
        fields[place] = text
        record = "".join(f.ljust(w) + "|" for f, w in zip(fields, WIDTH))
        clitest.write(folder, "SMIT13", b"SMIT FILE \n" + record.encode() + b"\n")
        word = "retirement-age" if item == "confidence" else item

        r = clitest.run(binary, "-C", folder, "solve", "SMIT", "--for", word)
        ran(r, what + ", solve")
        finite_text(r.out, what + ", solve")
        if item != "confidence":
            m = re.search(r"The saved plan has (\S+) and", r.out)
            shown = float(m.group(1)) if m else None
            want = read_as(text)
            t.check(shown is not None and abs(shown - want) <= 1e-5 * max(1, abs(want)),
                    what + ", solve: the saved value as read, %r: %r" % (want, shown))
        r = clitest.run(binary, "-C", folder, "solve", "SMIT", "--for", word, "--format", "json")
        ran(r, what + ", solve json")
        finite_json(json.loads(r.out, parse_constant=lambda c: float("nan")), what + ", solve json")

        rows = [] if item == "confidence" else ["--rows", word, "--cols", "spending"]
        if item == "spending":
            rows[-1] = "return"
        r = clitest.run(binary, "-C", folder, "grid", "SMIT", *rows)
        ran(r, what + ", grid")
        finite_text(r.out, what + ", grid")

        r = clitest.run(binary, "-C", folder, "explain", "SMIT")
        ran(r, what + ", explain")
        finite_text(r.out, what + ", explain")

        path = os.path.join(here, "odd.pdf")
        r = clitest.run(binary, "-C", folder, "pdf", "SMIT", "-o", path, cwd=here, timeout=60)
        ran(r, what + ", pdf")
        if pdftext.has_tools() and os.path.exists(path):
            typed = re.compile(r"\s*\d[a-c]?\. ")  # the what-if form's labels, and titles
            lines = [line for line in pdftext.text(path).splitlines() if not typed.match(line)]
            finite_text("\n".join(lines), what + ", pdf")
            os.remove(path)
        clitest.remove(folder)
clitest.remove(here)
t.finish()
