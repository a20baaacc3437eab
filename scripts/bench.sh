#!/bin/sh
# Builds the default preset and runs every benchmark program, printing their figure lines.
set -eu
cd "$(dirname "$0")/.."
scripts/build.sh default >/dev/null
for program in build/bench/*_bench; do
    [ -x "$program" ] || continue
    "$program" | grep '^figure '
done
