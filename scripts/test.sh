#!/bin/sh
# Sets up the machine, builds everything and runs every test; then the sanitizer build's tests.
set -eu
cd "$(dirname "$0")/.."
scripts/build.sh default
ctest --preset default
scripts/build.sh asan
ctest --preset asan -L 'engine|game'
