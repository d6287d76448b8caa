#!/usr/bin/env bash
# Makes sure a CUPS scheduler runs with a PDF printer as the default
# destination, for the printing tests. There is no service manager here, so
# cupsd is started by hand when it is not running.
set -uo pipefail

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# lpstat -r answers 0 whether or not the scheduler runs; only its words tell.
running() { lpstat -r 2>/dev/null | grep -qx "scheduler is running"; }

if ! running; then
  $sudo cupsd || { echo "start-cups: cannot start cupsd" >&2; exit 0; }
  # A first start can take a while (it builds its caches).
  for _ in $(seq 1 300); do
    running && break
    sleep 0.1
  done
fi

if ! lpstat -p PDF >/dev/null 2>&1; then
  ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
  $sudo lpadmin -p PDF -v cups-pdf:/ -P "$ppd" -E || echo "start-cups: cannot add the PDF queue" >&2
fi
$sudo cupsenable PDF >/dev/null 2>&1 || true
$sudo cupsaccept PDF >/dev/null 2>&1 || true
$sudo lpadmin -d PDF >/dev/null 2>&1 || true
exit 0
