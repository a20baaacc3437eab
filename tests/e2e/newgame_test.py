#!/usr/bin/env python3
# A brand-new game by taps alone (newgame.script): through the guided first day into chapter 1
# and two whole days after it, on a fresh save with no --set. The store it leaves and the
# screenshots it writes show that every phase was reached.
import os
import re
import shutil
import subprocess
import sys
import tempfile

from evening_run import fail
from png_image import mean_difference

TOLVAN = sys.argv[1]
SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "newgame.script")
SHOTS = ["title", "levels", "tutorial1", "tutorial-room", "tutorial-counter", "tutorial-noroom",
         "tutorial-battle", "tutorial-end", "tutorial-morning", "story", "breakfast"] + [
    f"day{n}-{phase}" for n in (1, 2)
    for phase in ("departure", "prep", "closing", "battle", "menu", "morning")] + ["day3-prep"]


def main():
    work = tempfile.mkdtemp(prefix="tolvan-e2e-newgame-")
    try:
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        done = subprocess.run([TOLVAN, "--headless", "--script", SCRIPT, "--seed", "1",
                               "--save-dir", os.path.join(work, "save")], cwd=work, env=env,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=300)
        if done.returncode != 0:
            fail(f"newgame.script ended with {done.returncode}: {done.stderr.decode()}")
        saved = dict(re.findall(r"^([A-Z0-9_]+)=(-?\d+)$", done.stdout.decode(), re.M))
        expected = {"IS_TUTORIAL": "0", "CURRENT_STAGE": "1", "DAY": "3", "GAME_STATUS": "6",
                    "IS_SELECTRD_GAME_MODE": "1"}
        for key, value in expected.items():
            if saved.get(key) != value:
                fail(f"after two days {key} is {saved.get(key)}, not {value}")
        # The guided day lends room 3 a sofa and takes it back.
        if saved.get("ROOM2_INTERIOR1") != "0":
            fail("room 3's sofa was not taken back when the guided day ended")
        for shot in SHOTS:
            if not os.path.exists(os.path.join(work, shot + ".png")):
                fail(shot + ".png was not written")
        # Each phase looks different from the one before it: nothing stalled on one picture.
        for before, after in (("tutorial-counter", "tutorial-battle"),
                              ("tutorial-end", "tutorial-morning"), ("story", "breakfast"),
                              ("day1-prep", "day1-closing"), ("day1-closing", "day1-battle")):
            if mean_difference(os.path.join(work, before + ".png"),
                               os.path.join(work, after + ".png")) < 1.0:
                fail(f"{after}.png looks like {before}.png")
        print("PASS")
    finally:
        shutil.rmtree(work, ignore_errors=True)


main()
