#!/bin/sh
# Sets up the machine and builds a preset ("default" unless named).
set -eu
cd "$(dirname "$0")/.."
preset="${1:-default}"
scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
