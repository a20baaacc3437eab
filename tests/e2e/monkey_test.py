#!/usr/bin/env python3
"""The runner's monkey on the whole screen: random taps, drags, several fingers, trips to the
background and the purchases the game asks for answered, seed after seed. Every run must end
normally with no sanitizer report, and the save must keep its invariants after every 1,000
frame steps. Even seeds start from a new installation, odd ones from the evenings' save.

    monkey_test.py TOLVAN [--seeds N] [--first-seed N] [--frames N] [--workers N]
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import threading
import time

from evening_run import EVENING_SAVE
from save_invariants import problems

CHECK_EVERY = 1000
SANITIZER = re.compile(r"ERROR: \w+Sanitizer|runtime error:|LeakSanitizer")
ENTRY = re.compile(r"^([A-Z0-9_]+)=(-?\d+)$")


def play(tolvan, seed, frames, work):
    """Faults of one seed's run, and the slowest frame step it printed."""
    folder = tempfile.mkdtemp(dir=work, prefix=f"monkey-{seed}-")
    script = os.path.join(folder, "monkey.script")
    with open(script, "w") as f:
        for block in range(0, frames, CHECK_EVERY):
            f.write(f"monkey {seed * 1000003 + block} {min(CHECK_EVERY, frames - block)}\n"
                    "dump\nsteps\n")
    command = [tolvan, "--headless", "--script", script, "--seed", str(seed), "--save-dir",
               os.path.join(folder, "save")]
    if seed % 2:
        for preset in EVENING_SAVE:
            command += ["--set", preset]
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    faults, save, checks, slowest = [], {}, 0, 0
    with open(os.path.join(folder, "stderr.txt"), "w") as err:
        game = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=err, cwd=folder,
                                env=env, text=True)
        for line in game.stdout:
            entry = ENTRY.match(line)
            if entry:
                save[entry.group(1)] = int(entry.group(2))
            elif line.startswith("steps "):
                checks += 1
                slowest = max(slowest, int(line.split()[3]))
                for problem in problems(save):
                    faults.append(f"after {checks * CHECK_EVERY} frames: {problem}")
                save = {}
        status = game.wait()
    with open(os.path.join(folder, "stderr.txt")) as err:
        said = err.read()
    if status != 0:
        faults.append(f"ended with {status}: {said[-2000:]}")
    if SANITIZER.search(said):
        faults.append("sanitizer report: " + said[-4000:])
    if checks * CHECK_EVERY < frames:
        faults.append(f"only {checks * CHECK_EVERY} of {frames} frames were played")
    return [f"seed {seed} ({folder}): {fault}" for fault in faults], slowest


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tolvan")
    parser.add_argument("--seeds", type=int, default=2)
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--frames", type=int, default=20000)
    parser.add_argument("--workers", type=int, default=2)
    options = parser.parse_args()
    tolvan = os.path.abspath(options.tolvan)
    work = tempfile.mkdtemp(prefix="tolvan-monkey-")
    seeds = list(range(options.first_seed, options.first_seed + options.seeds))
    faults, slowest, lock = [], [0], threading.Lock()
    started = time.monotonic()

    def worker():
        while True:
            with lock:
                if not seeds:
                    return
                seed = seeds.pop(0)
            found, slow = play(tolvan, seed, options.frames, work)
            with lock:
                faults.extend(found)
                slowest[0] = max(slowest[0], slow)
                print(f"seed {seed}: {options.frames} frames, {len(found)} faults, "
                      f"slowest step {slow} us", flush=True)

    threads = [threading.Thread(target=worker) for _ in range(options.workers)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    print(f"{options.seeds} seeds x {options.frames} frames in "
          f"{time.monotonic() - started:.0f} s, faults {len(faults)}", flush=True)
    for fault in faults[:20]:
        print("FAULT: " + fault)
    if faults:
        print(f"FAIL (the runs are kept in {work})")
        sys.exit(1)
    subprocess.run(["rm", "-rf", work])
    print("PASS")


main()
