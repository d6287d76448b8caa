"""Usage errors: exit status 2, nothing on stdout, one line naming the fault
and the usage line on stderr. --help and --version answer on stdout."""

import shlex
import sys

import clitest

binary = sys.argv[1]
t = clitest.Failures()

folder = clitest.scratch()
clitest.household(folder)
before = clitest.listing(folder)

REPORT_USAGE = "usage: quillmere [-C DIR] report CODE [--format text|json]"
WHATIF_USAGE = "usage: quillmere [-C DIR] whatif CODE [--format text|json]"
BATCH_USAGE = "usage: quillmere [-C DIR] batch [--format csv|json]"
PDF_USAGE = "usage: quillmere [-C DIR] pdf CODE [-o FILE] [--paper a4|letter] [--print]"
MAIN_USAGE = "usage: quillmere [-C DIR] COMMAND [ARGS] | --help | --version"

CASES = [
    # arguments, what the error line names, the usage line
    (["report"], "CODE", REPORT_USAGE),
    (["whatif"], "CODE", WHATIF_USAGE),
    (["report", "SM/T"], "'/'", REPORT_USAGE),
    (["report", "SMITH"], "four characters", REPORT_USAGE),
    (["report", ""], "empty", REPORT_USAGE),
    (["report", "SMIT", "--format", "xml"], "xml", REPORT_USAGE),
    (["batch", "--format", "text"], "text", BATCH_USAGE),
    (["whatif", "SMIT", "--colour"], "--colour", WHATIF_USAGE),
    (["report", "SMIT", "KENT"], "KENT", REPORT_USAGE),
    (["pdf"], "CODE", PDF_USAGE),
    (["pdf", "SMIT", "--paper", "a3"], "a3", PDF_USAGE),
    (["pdf", "SMIT", "--paper"], "--paper", PDF_USAGE),
    (["pdf", "SMIT", "-o"], "-o", PDF_USAGE),
    (["pdf", "SMIT", "--format", "json"], "--format", PDF_USAGE),
    # The report never takes the name of a client file.
    (["pdf", "SMIT", "-o", "SMIT10"], "client file", PDF_USAGE),
    (["pdf", "SMIT", "-o", "elsewhere/XXXX14"], "client file", PDF_USAGE),
    (["finances"], "finances", MAIN_USAGE),
    (["--frobnicate"], "--frobnicate", MAIN_USAGE),
    ([], "no command", MAIN_USAGE),
]
for args, names, usage in CASES:
    what = " ".join(args) or "-C DIR alone"
    r = clitest.run(binary, "-C", folder, *args, cwd=folder)
    t.equal(r.status, 2, what + ": exit status")
    t.equal(r.out, "", what + ": nothing on stdout")
    t.equal(len(r.err_lines), 2, what + ": the error and the usage line: %r" % r.err)
    if len(r.err_lines) == 2:
        t.check(r.err_lines[0].startswith("quillmere: ") and names in r.err_lines[0],
                what + ": the error names %r: %r" % (names, r.err_lines[0]))
        t.equal(r.err_lines[1], usage, what + ": usage line")

for args, wants in [(["--help"], ["report", "whatif", "batch", "pdf", "-C DIR", "Exit status"]),
                    (["pdf", "--help"], ["CODE", "-o FILE", "--paper", "--print"]),
                    (["report", "--help"], ["CODE", "--format"]),
                    (["batch", "--help"], ["--format"])]:
    r = clitest.run(binary, *args)
    t.equal((r.status, r.err), (0, ""), " ".join(args) + ": status and stderr")
    t.check(all(w in r.out for w in wants), " ".join(args) + ": help names %r" % wants)
r = clitest.run(binary, "--help")
t.check(r.out.split("\n")[2].strip().startswith("quillmere ") and
        "starts the full-screen program" in r.out.split("\n\n")[1],
        "--help: how to start the full-screen program comes first: %r" % r.out[:300])

# Each command's help: one example that works on the household as written,
# and only the exit statuses that command can return.
OTHERS = {"report": ["batch", "solve", "PDF", "GAP"], "explain": ["batch", "solve", "PDF"],
          "whatif": ["batch", "PDF"], "batch": ["GAP", "PDF", "what-if file"],
          "solve": ["PDF", "clients"], "grid": ["PDF", "clients", "closes"],
          "pdf": ["clients", "closes"]}
work = clitest.scratch()
clitest.household(work)
for command, absent in OTHERS.items():
    r = clitest.run(binary, command, "--help")
    help_text = r.out
    examples = [line.strip() for line in help_text.split("Example:\n")[-1].split("\n")[:1]]
    t.check(len(examples) == 1 and examples[0].startswith("quillmere " ),
            command + ": one example: %r" % examples)
    status_text = " ".join(help_text[help_text.find("Exit status"):].split())
    for word in absent:
        t.check(word not in status_text, command + ": no other command's status (%s)" % word)
    t.check(" 2 a usage error" in status_text and " 3 the client's files" in status_text,
            command + ": its statuses: %r" % status_text)
    words = shlex.split(examples[0])[1:]
    for stop in (">", "|"):
        if stop in words:
            words = words[:words.index(stop)]
    if "-C" in words:
        words[words.index("-C") + 1] = work
    ran = clitest.run(binary, *words, cwd=work)
    t.equal(ran.status, 0, command + ": the example runs: %s: %s" % (examples[0], ran.err))
clitest.remove(work)

# Every help reads in 80 columns.
for args in [["--help"]] + [[command, "--help"] for command in OTHERS]:
    wide = [line for line in clitest.run(binary, *args).out.split("\n") if len(line) > 79]
    t.equal(wide, [], " ".join(args) + ": lines wider than 79 columns")

r = clitest.run(binary, "--version")
lines = r.out.split("\n")
t.equal((r.status, lines[0]), (0, "quillmere (Quillmere Planner) 2.0.0"), "--version: first line")
t.check(lines[1].startswith("Copyright (C) ") and "License MIT" in lines[2],
        "--version: the copyright line and the licence's name: %r" % lines[1:3])

# Help and the version that cannot be written fail as a command's output does.
for args in (["--help"], ["--version"], ["report", "--help"], ["pdf", "--help"]):
    for how in clitest.UNWRITABLE:
        what = "%s, %s" % (" ".join(args), how)
        r = clitest.run_unwritable(binary, how, *args)
        t.equal(r.status, 1, what + ": exit status")
        t.equal(r.err_lines, ["quillmere: cannot write the output"], what + ": one line")

t.equal(clitest.listing(folder), before, "the folder is as it was")
clitest.remove(folder)
t.finish()
