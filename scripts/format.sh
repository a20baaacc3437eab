#!/bin/sh
# Formats every tracked C/C++ source with clang-format and the repo's .clang-format; with
# --check it changes nothing, names the files that need formatting and fails if there are any.
set -eu
cd "$(dirname "$0")/.."

usage="usage: scripts/format.sh [--check]"
check=false
case "$#:${1:-}" in
    0:) ;;
    1:--check) check=true ;;
    *)
        echo "$usage" >&2
        exit 2
        ;;
esac

# Another major version lays some constructs out differently, so the check would disagree with
# what the tree was formatted with.
if ! command -v clang-format >/dev/null 2>&1; then
    echo "clang-format is missing: scripts/setup.sh installs it" >&2
    exit 2
fi
case "$(clang-format --version)" in
    *"version 14."*) ;;
    *)
        echo "clang-format 14 is needed, found: $(clang-format --version)" >&2
        exit 2
        ;;
esac

if [ "$check" = false ]; then
    git ls-files -z '*.cpp' '*.h' | xargs -0 -r clang-format --style=file -i
    exit 0
fi

# One clang-format per file, so each unformatted one is named exactly once. The inner script
# expands its own arguments, hence the single quotes.
# shellcheck disable=SC2016
unformatted=$(git ls-files -z '*.cpp' '*.h' | xargs -0 -r -n 16 -P "$(nproc)" sh -c '
    for file; do
        clang-format --style=file --dry-run -Werror "$file" >/dev/null 2>&1 ||
            printf "%s\n" "$file"
    done' sh | sort)
if [ -n "$unformatted" ]; then
    echo "These files need formatting (scripts/format.sh formats them in place):" >&2
    printf '%s\n' "$unformatted" >&2
    exit 1
fi
