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

tmux -L "$sock" new-session -d -x 80 -y 25 -c "$work" "TERM=xterm-256color $root/usr/bin/quillmere"
for _ in $(seq 1 50); do
  if tmux -L "$sock" capture-pane -p | grep -q "QUILLMERE PLANNER 2.0"; then
    echo "title screen shown by the packaged binary"
    exit 0
  fi
  sleep 0.1
done
echo "the packaged binary did not show the title screen:" >&2
tmux -L "$sock" capture-pane -p >&2 || true
exit 1
