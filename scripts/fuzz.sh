#!/bin/sh
# Builds the libFuzzer targets (the fuzz preset: clang with ASan and UBSan) and runs each on its
# corpus in fuzz/corpus for SECONDS (default 10). New inputs go to a scratch folder, so the
# kept corpus changes only by hand; a crash is written to build-fuzz/artifacts/ and fails the
# run. The whole output of each is in build-fuzz/fuzz_NAME.log. More arguments go to libFuzzer (-runs=1000000, -jobs=6 -workers=6, ...).
#     scripts/fuzz.sh [SECONDS [NAME [LIBFUZZER OPTIONS...]]]
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-10}
only=${2:-}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] && shift
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
mkdir -p build-fuzz/artifacts
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for name in notice store script; do
    if [ -n "$only" ] && [ "$only" != "$name" ]; then
        continue
    fi
    # libFuzzer adds what it finds to the corpus it is given: here a copy.
    cp -r fuzz/corpus/"$name" "$scratch/$name"
    echo "fuzz_$name: $seconds s"
    # Leak checks are left to the sanitized test build: the game keeps its singletons.
    build-fuzz/fuzz/"fuzz_$name" -max_total_time="$seconds" -detect_leaks=0 -print_final_stats=1 \
        -artifact_prefix=build-fuzz/artifacts/"$name"- "$@" "$scratch/$name" \
        >build-fuzz/"fuzz_$name.log" 2>&1 || true
    # The totals (one run, or the last progress line of a -fork run), and any report.
    grep -E '^(stat::number_of_executed_units|stat::average_exec_per_sec)|^#[0-9]+: cov|ERROR|SUMMARY|runtime error|Test unit written' \
        build-fuzz/"fuzz_$name.log" | tail -4
    if ls build-fuzz/artifacts/"$name"-* >/dev/null 2>&1; then
        echo "fuzz_$name found a crash: build-fuzz/artifacts/$name-*" >&2
        exit 1
    fi
done
