# Plays a headless runner script from the evenings' save and reads the store it leaves, for the
# e2e tests of a whole evening and a whole night.
import os
import re
import subprocess
import sys

# A save in the preparation of chapter 4, past the tutorial, with the last three rooms at the
# dearest price so that some newcomers find no room good enough. Chapter 4's first wave is six
# kind-5 monsters.
EVENING_SAVE = ["GAME_STATUS=6", "IS_TUTORIAL=0", "IS_SELECTRD_GAME_MODE=1", "GOLD=3000",
                "CURRENT_STAGE=4", "ROOM5_PRICE_INDEX=5", "ROOM6_PRICE_INDEX=5",
                "ROOM7_PRICE_INDEX=5"]


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def play(tolvan, script, work, timeout, save=EVENING_SAVE, output=None):
    """Runs the script with seed 5 in work from the save; the saved keys its closing dump
    prints. With output (a list), the printed lines are appended to it as well."""
    args = [tolvan, "--headless", "--script", script, "--seed", "5", "--save-dir",
            os.path.join(work, "save")]
    for value in save:
        args += ["--set", value]
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    done = subprocess.run(args, cwd=work, env=env, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, timeout=timeout)
    if done.returncode != 0:
        fail(f"{os.path.basename(script)} ended with {done.returncode}: {done.stderr.decode()}")
    printed = done.stdout.decode()
    if output is not None:
        output.extend(printed.splitlines())
    return dict(re.findall(r"^([A-Z0-9_]+)=(-?\d+)$", printed, re.M))
