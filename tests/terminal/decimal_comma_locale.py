"""A user whose locale writes decimals with a comma sees the same figures as
everyone else: ".05" is five hundredths when typed, and the what-if header
prints its rates with a point. The same household is typed twice, once in
C.UTF-8 and once in de_DE.UTF-8 (compiled into a scratch folder), and the
report and the what-if header must be the same to the character."""

import os
import shutil
import subprocess
import sys
import tempfile

from tmuxpane import Failures, Session, skip

t = Failures()
source = "/usr/share/i18n/locales/de_DE"
if shutil.which("localedef") is None or not os.path.exists(source):
    skip("localedef or the de_DE locale source is missing (Debian package locales)")
locales = tempfile.mkdtemp(prefix="qp-locale-")
build = subprocess.run(["localedef", "-i", "de_DE", "-f", "UTF-8",
                        os.path.join(locales, "de_DE.UTF-8")], capture_output=True)
if build.returncode not in (0, 1) or not os.path.isdir(os.path.join(locales, "de_DE.UTF-8")):
    skip("cannot compile the de_DE.UTF-8 locale: " + build.stderr.decode(errors="replace"))


def session(env):
    """The report and the what-if header of one household, as drawn."""
    with Session(sys.argv[1], env=env) as s:
        t.check(s.wait_text(8, 21, "QUILLMERE PLANNER 2.0"), "title screen")
        s.type(["smit", "n"])
        t.check(s.wait_text(24, 3, "Use previous data (y/n)?"), "income form")
        # Single, 45, salary 40000, state tax .05 of federal.
        s.type(["n", "40000", "Enter", "Enter", "45"] + ["Enter"] * 15 +
                  [".05", "Enter", "Enter", "n"])
        t.check(s.wait_text(24, 3, "Use previous data (y/n)?"), "fund form")
        s.type(["n"] + ["Enter"] * 7 + ["2000", "Enter"] + ["Enter"] * 8)
        t.check(s.wait_anywhere("ENTER ESTATE (y/n)?"), "estate question")
        s.type(["n", "n"])
        t.check(s.wait_anywhere("ASSUMPTIONS"), "assumptions form")
        s.type(["Enter"] * 3 + [".08", "Enter", ".04", "Enter", ".08", "Enter"] +
                  ["Enter"] * 2 + ["n"])
        t.check(s.wait_text(24, 50, "Press any key to continue"), "the report")
        report = s.lines()
        s.type(["x"])
        t.check(s.wait_anywhere("Would you like to make any changes (y/n)?"), "what-if form")
        header = s.lines()[2:4]
        s.type(["Enter"])
        t.check(s.wait_text(24, 50, "E)xit or R)edo?"), "exit or redo")
        s.type(["e"])
        t.equal(s.exit_status(), 0, "exit status")
        t.equal(s.file("stderr.txt"), b"", "nothing on stderr")
    return report, header


plain_report, plain_header = session({})
comma_report, comma_header = session({"LC_ALL": "de_DE.UTF-8", "LOCPATH": locales})
shutil.rmtree(locales, ignore_errors=True)

# Real rate before and after retirement: 1.08 / 1.04 - 1 = 0.03846.
t.check("Real Rate -0.0385" in plain_header[0] and "Real Rate -0.0385" in plain_header[1],
        "what-if header rates with a point: %r" % plain_header)
t.equal(comma_header, plain_header, "what-if header under a decimal-comma locale")
t.equal(comma_report, plain_report, "report under a decimal-comma locale")
t.finish()
