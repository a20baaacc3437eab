#!/usr/bin/env python3
# A whole evening in the headless runner: the script in evening.script lodges parties, meets
# the no-room bubble and opens the merchant's window at closing time; the save it leaves and
# its screenshots must show that evening.
import os
import re
import shutil
import subprocess
import sys
import tempfile

from png_image import mean_difference

TOLVAN = sys.argv[1]
SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "evening.script")
# A save in the preparation of chapter 4, past the tutorial, with the last three rooms at the
# dearest price so that some newcomers find no room good enough.
SAVE = ["GAME_STATUS=6", "IS_TUTORIAL=0", "IS_SELECTRD_GAME_MODE=1", "GOLD=3000",
        "CURRENT_STAGE=4", "ROOM5_PRICE_INDEX=5", "ROOM6_PRICE_INDEX=5", "ROOM7_PRICE_INDEX=5"]


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def main():
    work = tempfile.mkdtemp(prefix="tolvan-e2e-evening-")
    try:
        args = [TOLVAN, "--headless", "--script", SCRIPT, "--seed", "5", "--save-dir",
                os.path.join(work, "save")]
        for value in SAVE:
            args += ["--set", value]
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        done = subprocess.run(args, cwd=work, env=env, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=120)
        if done.returncode != 0:
            fail(f"the evening ended with {done.returncode}: {done.stderr.decode()}")
        saved = dict(re.findall(r"^([A-Z0-9_]+)=(-?\d+)$", done.stdout.decode(), re.M))
        if saved.get("GAME_STATUS") != "9":
            fail(f"the evening did not reach closing time: status {saved.get('GAME_STATUS')}")
        lodged = [room for room in range(8) if saved.get(f"ROOM{room}_RESERVE", "8") != "8"]
        if len(lodged) < 3:
            fail(f"only rooms {lodged} were lodged")
        if int(saved.get("GOLD", "0")) <= 3000:
            fail("the lodgings paid nothing")
        for shot in ("counter.png", "walk1.png", "next5.png", "closing.png", "merchant.png"):
            if not os.path.exists(os.path.join(work, shot)):
                fail(shot + " was not written")
        if mean_difference(os.path.join(work, "closing2.png"),
                           os.path.join(work, "merchant.png")) < 1.0:
            fail("tapping the merchant's door opened no window")
        print("PASS")
    finally:
        shutil.rmtree(work, ignore_errors=True)


main()
