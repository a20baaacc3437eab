#!/bin/sh
# Sets up the machine, builds the game and plays it. With no display the game says so and plays
# a short headless demo instead, writing its screenshots into a folder it names.
set -eu
cd "$(dirname "$0")/.."
scripts/build.sh default
exec build/hosts/desktop/tolvan "$@"
