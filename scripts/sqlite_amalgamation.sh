#!/bin/sh
# Copies SQLite's amalgamation (sqlite3.c and sqlite3.h) into DEST, for a build that compiles
# SQLite in (the phone library, the browser build). It is generated once per SQLite version
# from Debian's source package of the libsqlite3-dev that is installed (apt-get source, then its
# configure and `make sqlite3.c`, which runs tclsh), and kept in CACHE, so builds after the
# first neither fetch nor generate anything.
# usage: scripts/sqlite_amalgamation.sh CACHE DEST
set -eu
if [ $# -ne 2 ]; then
    echo "usage: scripts/sqlite_amalgamation.sh CACHE DEST" >&2
    exit 2
fi
CACHE=$1
DEST=$2
. "$(dirname "$0")/debian_source.sh"

VERSION=$(dpkg-query -W -f='${Version}' libsqlite3-dev)
AMALGAMATION=$CACHE/sqlite-$VERSION
mkdir -p "$CACHE"
# One generator at a time: parallel builds of other clones wait here.
exec 9>"$CACHE/lock"
flock 9
if [ ! -f "$AMALGAMATION/.complete" ]; then
    echo "$(basename "$0"): generating SQLite $VERSION's amalgamation into $AMALGAMATION (once)"
    source_of "$CACHE/src-$VERSION" "sqlite3=$VERSION"
    tree=$(tree_of "$CACHE/src-$VERSION" sqlite3)
    work=$AMALGAMATION.partial
    rm -rf "$work" "$AMALGAMATION"
    mkdir -p "$work"
    if ! (cd "$work" && "$tree/configure" >configure.log 2>&1 &&
        make sqlite3.c >make.log 2>&1); then
        tail -n 20 "$work/configure.log" "$work/make.log" >&2 || true
        echo "$(basename "$0"): cannot generate sqlite3.c (are tcl and dpkg-dev installed?" \
            "scripts/setup.sh installs them)" >&2
        exit 1
    fi
    mkdir -p "$AMALGAMATION"
    cp "$work/sqlite3.c" "$work/sqlite3.h" "$AMALGAMATION/"
    rm -rf "$work"
    touch "$AMALGAMATION/.complete"
fi
mkdir -p "$DEST"
for file in sqlite3.c sqlite3.h; do
    cp "$AMALGAMATION/$file" "$DEST/$file.new"
    mv "$DEST/$file.new" "$DEST/$file"
done
