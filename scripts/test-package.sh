#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch root and starts the
# packaged binary in tmux as far as the title screen.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/dev}

rm -f "$build"/quillmere_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/quillmere_*.deb)
echo "package: $(basename "$deb")"
dpkg-deb --field "$deb" Package Version Architecture Depends

root=$(mktemp -d)
work=$(mktemp -d)
sock="qp-package-$$"
trap 'tmux -L "$sock" kill-server 2>/dev/null || true; rm -rf "$root" "$work"' EXIT
dpkg-deb -x "$deb" "$root"
test -x "$root/usr/bin/quillmere"
test -f "$root/usr/share/man/man1/quillmere.1"
grep -q "^License: MIT" "$root/usr/share/doc/quillmere/copyright"

tmux -L "$sock" new-session -d -x 80 -y 25 -c "$work" "TERM=xterm-256color $root/usr/bin/quillmere"
shown=""
for _ in $(seq 1 50); do
  if tmux -L "$sock" capture-pane -p | grep -q "QUILLMERE PLANNER 2.0"; then
    shown=yes
    break
  fi
  sleep 0.1
done
if [ -z "$shown" ]; then
  echo "the packaged binary did not show the title screen:" >&2
  tmux -L "$sock" capture-pane -p >&2 || true
  exit 1
fi
echo "title screen shown by the packaged binary"
tmux -L "$sock" kill-server

# The client report: cairo, pango and the fonts the package depends on.
clients=$(mktemp -d)
python3 -c 'import sys; sys.path.insert(0, "tests/cli"); import clitest; clitest.household(sys.argv[1])' \
  "$clients"
(cd "$clients" && "$root/usr/bin/quillmere" pdf SMIT)
pages=$(pdfinfo "$clients/SMIT-plan.pdf" | awk '/^Pages:/ { print $2 }')
rm -rf "$clients"
if [ "${pages:-0}" -lt 1 ]; then
  echo "the packaged binary wrote no client report" >&2
  exit 1
fi
echo "client report written by the packaged binary: $pages pages"

# A whole session with the packaged binary; its two what-if reports are
# printed through the default destination.
scripts/start-cups.sh
# Only the session's own jobs count, by their titles (the code SMIT first):
# anything else may print on the machine meanwhile.
queue() { python3 -c 'import sys; sys.path.insert(0, "tests/terminal"); import cupsqueue
before = {int(j) for j in sys.argv[2:]}
if sys.argv[1] == "all": print(" ".join(map(str, cupsqueue.jobs())))
else: print(len(cupsqueue.own(cupsqueue.jobs("completed") - before, "SMIT")))' "$@"; }
before=$(queue all)
completed() { queue completed $before; }
touch "$work/marker"
python3 tests/terminal/whole_session.py "$root/usr/bin/quillmere"
if ! lpstat -d 2>/dev/null | grep -q 'PDF'; then
  echo "no PDF queue as the default destination: printout not checked"
  exit 0
fi
for _ in $(seq 1 300); do
  [ "$(completed)" -ge 2 ] && break
  sleep 0.1
done
if [ "$(completed)" -lt 2 ]; then
  echo "the session's two printouts did not complete" >&2
  lpstat -o >&2 || true
  exit 1
fi
pdf=$(find "$HOME/PDF" /var/spool/cups-pdf -name '*SMIT*.pdf' -newer "$work/marker" 2>/dev/null | head -1)
if [ -z "$pdf" ]; then
  echo "no PDF file was written for the session's printouts" >&2
  exit 1
fi
echo "printout written: $(basename "$pdf")"
