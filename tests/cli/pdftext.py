"""A PDF read back as its reader would: pdfinfo for the pages, the paper
and the title, pdftotext for the text of a page or of them all."""

import shutil
import subprocess


def has_tools():
    return shutil.which("pdfinfo") is not None and shutil.which("pdftotext") is not None


def tools_or_skip():
    if not has_tools():
        print("SKIP: pdfinfo and pdftotext are missing (Debian package poppler-utils)")
        raise SystemExit(77)


def info(path):
    """pdfinfo's fields by name."""
    out = subprocess.run(["pdfinfo", path], capture_output=True, text=True).stdout
    fields = {}
    for line in out.splitlines():
        name, _, value = line.partition(":")
        fields[name.strip()] = value.strip()
    return fields


def pages(path):
    got = info(path).get("Pages", "")
    return int(got) if got.isdigit() else -1


def text(path, page=None):
    """The text laid out as on the page; one page, or all of them."""
    args = ["pdftotext", "-layout"]
    if page is not None:
        args += ["-f", str(page), "-l", str(page)]
    return subprocess.run(args + [path, "-"], capture_output=True).stdout.decode("utf-8")


def has_row(text, label, words):
    """A line that starts with the label, the words right after it."""
    for line in text.splitlines():
        at = line.find(label)
        if at < 0 or line[:at].strip():
            continue
        if line[at + len(label):].split()[:len(words)] == words:
            return True
    return False


def starts_pdf(path):
    with open(path, "rb") as f:
        return f.read(5) == b"%PDF-"


MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August",
          "September", "October", "November", "December"]


def long_date(d):
    """The footer's form of a date: 22 December 2026."""
    return "%d %s %d" % (d.day, MONTHS[d.month - 1], d.year)


