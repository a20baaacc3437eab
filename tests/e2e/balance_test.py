#!/usr/bin/env python3
# scripts/balance.sh on a few seeds and a few days: every difficulty and seed gets its rows in
# build/balance/balance.csv, and the chart is a PNG of the chart's size.
import csv
import os
import shutil
import struct
import subprocess
import sys
import tempfile

from evening_run import fail

SOURCE, BUILD = sys.argv[1], sys.argv[2]
SEEDS, DAYS = 2, 3


def main():
    folder = tempfile.mkdtemp(prefix="tolvan-e2e-balance-")
    try:
        check(folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def check(folder):
    env = dict(os.environ, BALANCE_BUILD=BUILD, BALANCE_DAYS=str(DAYS), BALANCE_OUT=folder)
    done = subprocess.run([os.path.join(SOURCE, "scripts", "balance.sh"), str(SEEDS)], env=env,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=600)
    if done.returncode != 0:
        fail(f"balance.sh ended with {done.returncode}: {done.stderr.decode()}")
    with open(os.path.join(folder, "balance.csv"), newline="") as table:
        rows = list(csv.DictReader(table))
    runs = {(row["difficulty"], row["seed"]) for row in rows}
    wanted = {(level, str(seed)) for level in ("normal", "hard", "chaos")
              for seed in range(1, SEEDS + 1)}
    if runs != wanted:
        fail(f"the runs in balance.csv are {sorted(runs)}, not {sorted(wanted)}")
    for run in wanted:
        days = [row for row in rows if (row["difficulty"], row["seed"]) == run]
        if len(days) != DAYS:
            fail(f"{run} has {len(days)} days, not {DAYS}")
        # Every run starts from a brand-new game: the guided day is chapter 0.
        if days[0]["chapter"] != "0" or days[1]["chapter"] != "1":
            fail(f"{run} does not start with the guided day and chapter 1: {days[:2]}")
        for row in days:
            if row["result"] not in ("won", "lost") or int(row["gold_after"]) < 0:
                fail(f"{run} has a row that makes no sense: {row}")
    with open(os.path.join(folder, "balance.png"), "rb") as picture:
        head = picture.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        fail("balance.png is not a PNG")
    width, height = struct.unpack(">II", head[16:24])
    if (width, height) != (1200, 1440):
        fail(f"balance.png is {width} x {height}")
    print("PASS")


main()
