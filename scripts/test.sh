#!/bin/sh
# Sets up the machine, checks the formatting, builds everything (the browser build too) and runs
# every test; then the sanitizer build's tests with a short monkey run, and each fuzzer for a few
# seconds.
set -eu
cd "$(dirname "$0")/.."
# The check needs clang-format before the build's own set-up would install it.
scripts/setup.sh
scripts/format.sh --check
scripts/build.sh default
scripts/web.sh
ctest --preset default
scripts/build.sh asan
ctest --preset asan -L 'engine|game'
python3 tests/e2e/monkey_test.py build-asan/hosts/desktop/tolvan --seeds 2 --frames 20000
scripts/fuzz.sh 5
