#!/usr/bin/env bash
# Measures the real program beside its peers and writes the figures to
# bench/RESULTS.md (and prints them).
# Usage: bench/run-all.sh <build-dir>
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 <build-dir>" >&2
  exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
for exe in quillmere bench/oneline bench/trivial bench/measure; do
  if [ ! -x "$build/$exe" ]; then
    echo "run-all: no program at $build/$exe (build first)" >&2
    exit 2
  fi
done
export PYTHONDONTWRITEBYTECODE=1
python3 "$here/report.py" "$build" "$here/RESULTS.md"
