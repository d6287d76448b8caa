#!/usr/bin/env bash
# Runs the measurements of the real program in tmux and prints their figures.
# Usage: bench/run-all.sh <build-dir>
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 <build-dir>" >&2
  exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
binary="$(cd "$1" && pwd)/quillmere"
if [ ! -x "$binary" ]; then
  echo "run-all: no program at $binary (build the quillmere target first)" >&2
  exit 2
fi
export PYTHONDONTWRITEBYTECODE=1
for bench in idle_cpu session first_frame frame_bytes; do
  echo "== $bench"
  python3 "$here/$bench.py" "$binary"
done
if [ -x "$1/bench/qp_bench" ]; then
  echo "== recomputation and report drawing"
  "$1/bench/qp_bench" --benchmark_min_time=0.5
fi
