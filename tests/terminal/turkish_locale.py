"""A code typed in a locale whose upper case is not ASCII's names the same
files as anywhere else. In tr_TR.UTF-8 the upper case of "i" is the dotted
capital I, which is not one byte: the code "smit" must still become SMIT,
so that "Use previous data" finds SMIT10 and the save replaces it, with no
SMiT10 made beside it. The locale is compiled into a scratch folder."""

import os
import shutil
import subprocess
import sys
import tempfile

from tmuxpane import Failures, Session, skip

t = Failures()
source = "/usr/share/i18n/locales/tr_TR"
if shutil.which("localedef") is None or not os.path.exists(source):
    skip("localedef or the tr_TR locale source is missing (Debian package locales)")
locales = tempfile.mkdtemp(prefix="qp-locale-")
build = subprocess.run(["localedef", "-i", "tr_TR", "-f", "UTF-8",
                        os.path.join(locales, "tr_TR.UTF-8")], capture_output=True)
if build.returncode not in (0, 1) or not os.path.isdir(os.path.join(locales, "tr_TR.UTF-8")):
    skip("cannot compile the tr_TR.UTF-8 locale: " + build.stderr.decode(errors="replace"))

INCOME = (b"SMIT FILE \n"
          b"55|n  |52|n  |52000  |15000  |18000  |0      |-2000  |2      |8000   |n  |y  |"
          b"35000  |-300   |1200   |.06    |4000   |0      |0      |\n")
folder = tempfile.mkdtemp(prefix="qp-tr-")
with open(os.path.join(folder, "SMIT10"), "wb") as f:
    f.write(INCOME)

with Session(sys.argv[1], folder=folder,
             env={"LC_ALL": "tr_TR.UTF-8", "LOCPATH": locales}) as s:
    t.check(s.wait_text(8, 21, "QUILLMERE PLANNER 2.0"), "title screen")
    s.type(["smit", "n"])
    t.check(s.wait_text(24, 3, "Use previous data (y/n)?"), "income form")
    s.type(["y"])
    t.check(s.wait_text(3, 65, "52000"), "the saved wages loaded from SMIT10")
    # Every field kept as loaded, then no changes: the form is saved.
    for _ in range(40):
        if "Any changes (y/n)?" in s.text(24, 1, 80):
            break
        s.type(["Enter"])
        s.settle(quiet=0.05)
    t.check(s.wait_text(24, 3, "Any changes (y/n)?"), "income form done")
    s.type(["n"])
    t.check(s.wait_text(24, 3, "Use previous data (y/n)?"), "fund form")
    s.type(["n"])
    s.settle()
    s.keys("M-x")
    t.check(s.wait_anywhere("Do you want to terminate"), "leave question")
    s.literal("y")
    t.equal(s.exit_status(), 0, "exit status")

names = sorted(os.listdir(folder))
t.equal([n for n in names if "i" in n or "\u0130" in n], [], "no name with a dotted or lower-case i")
t.check("SMIT10" in names and ".SMIT.lock" in names, "SMIT10 and its lock: %r" % names)
with open(os.path.join(folder, "SMIT10"), "rb") as f:
    t.equal(f.read(), INCOME, "SMIT10 saved again with the same bytes")
shutil.rmtree(locales, ignore_errors=True)
shutil.rmtree(folder, ignore_errors=True)
t.finish()
