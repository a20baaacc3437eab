#!/usr/bin/env python3
# A night in the headless runner: after the evening of evening.script the close button starts
# the battle; night.script lets the first wave queue at the outer door, opens it, and lets the
# monsters walk the corridor and through the main door. The save it leaves and its screenshots
# must show that night.
import os
import shutil
import sys
import tempfile

from evening_run import fail, play
from png_image import region_difference

TOLVAN = sys.argv[1]
SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "night.script")

# Image rows run from the top of the 640 x 1136 design screen; the stage stands at y = 88.
ABOVE_THE_INN = (270, 0, 370, 200)   # the sky over the outer door, where the queue waits
OUTER_DOOR = (240, 170, 400, 250)    # the outer door and its gauge
CORRIDOR = (270, 300, 370, 950)      # the corridor between the floors


def main():
    work = tempfile.mkdtemp(prefix="tolvan-e2e-night-")
    try:
        saved = play(TOLVAN, SCRIPT, work, 150)
        if saved.get("GAME_STATUS") != "13":
            fail(f"the night did not end: status {saved.get('GAME_STATUS')}")
        if saved.get("DAY") != "1":
            fail(f"a lost night counts the day: DAY is {saved.get('DAY')}")
        if saved.get("CHECK_MONSTER5") != "1":
            fail("the first wave's kind was not marked as met")
        shots = {name: os.path.join(work, name + ".png")
                 for name in ("night", "queue", "opened", "corridor", "lost")}
        for name, path in shots.items():
            if not os.path.exists(path):
                fail(name + ".png was not written")
        if region_difference(shots["night"], shots["queue"], ABOVE_THE_INN) < 5.0:
            fail("no monster queues over the outer door")
        if region_difference(shots["queue"], shots["opened"], OUTER_DOOR) < 5.0:
            fail("tapping the outer door did not open it")
        if region_difference(shots["opened"], shots["corridor"], CORRIDOR) < 5.0:
            fail("no monster walks the corridor")
        print("PASS")
    finally:
        shutil.rmtree(work, ignore_errors=True)


main()
