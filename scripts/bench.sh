#!/bin/sh
# Builds the default preset and runs every benchmark program, printing their figure lines; then
# the browser build's frame rate and first download in headless Chromium (bench/web_*.mjs).
set -eu
cd "$(dirname "$0")/.."
scripts/build.sh default >/dev/null
for program in build/bench/*_bench; do
    [ -x "$program" ] || continue
    "$program" | grep '^figure '
done
scripts/web.sh >/dev/null
node bench/web_battle_fps.mjs | grep '^figure '
node bench/web_download.mjs | grep '^figure '
