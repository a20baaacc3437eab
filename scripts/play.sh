#!/bin/sh
# Sets up the machine, builds the game and runs it. Until the desktop host exists this runs the
# engine's headless self-check instead.
set -eu
cd "$(dirname "$0")/.."
scripts/build.sh default
ctest --preset default -L engine
