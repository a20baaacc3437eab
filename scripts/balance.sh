#!/bin/sh
# The bot's campaign over many seeds and the three difficulties, one process per core:
#   scripts/balance.sh [SEEDS]          seeds 1..SEEDS (default 8)
# writes build/balance/balance.csv (every run's days, each row led by its seed) and
# build/balance/balance.png (the nights won per chapter and difficulty, and the gold curve).
# BALANCE_DAYS=N caps each run at N days (default: to the ending); BALANCE_POLICY picks the
# bot's policy (default careful); BALANCE_BUILD names the build folder (default build) and
# BALANCE_OUT the folder written (default build/balance).
set -eu
cd "$(dirname "$0")/.."
seeds=${1:-8}
case $seeds in
    '' | *[!0-9]*) echo "balance.sh: SEEDS must be a whole number, not \"$seeds\"" >&2; exit 2 ;;
esac
build=${BALANCE_BUILD:-build}
policy=${BALANCE_POLICY:-careful}
days=${BALANCE_DAYS:-}
if [ ! -x "$build/hosts/desktop/tolvan" ] || [ ! -x "$build/tools/balancechart/balance_chart" ]; then
    scripts/build.sh default >/dev/null
fi
out=${BALANCE_OUT:-$build/balance}
rm -rf "$out/runs"
mkdir -p "$out/runs"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# One line per run: LEVEL SEED; xargs keeps every core busy.
for level in 0 1 2; do
    seed=1
    while [ "$seed" -le "$seeds" ]; do
        echo "$level $seed"
        seed=$((seed + 1))
    done
done | xargs -P "$(nproc)" -n 2 sh -c '
    tolvan=$0 runs=$1 level=$2 seed=$3
    "$tolvan" --headless --bot --level "$level" --seed "$seed" \
        --bot-policy "'"$policy"'" ${BALANCE_DAYS:+--days "$BALANCE_DAYS"} \
        --report "$runs/$level-$seed.csv" > "$runs/$level-$seed.txt" 2>&1 ||
        echo "run $level-$seed: $(tail -n 1 "$runs/$level-$seed.txt")" >&2
' "$build/hosts/desktop/tolvan" "$out/runs"

# Every run's rows after one header, each led by its seed.
{
    printf 'seed,'
    head -n 1 "$(ls "$out"/runs/*.csv | head -n 1)"
    for file in "$out"/runs/*.csv; do
        seed=$(basename "$file" .csv | cut -d- -f2)
        tail -n +2 "$file" | sed "s/^/$seed,/"
    done
} > "$out/balance.csv"
"$build/tools/balancechart/balance_chart" "$out/balance.csv" "$out/balance.png"
# How each run ended, as the bot said it (LEVEL-SEED: ...).
for file in "$out"/runs/*.txt; do
    echo "$(basename "$file" .txt): $(grep '^bot:' "$file" || tail -n 1 "$file")"
done
echo "wrote $out/balance.csv and $out/balance.png"
