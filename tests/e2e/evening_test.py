#!/usr/bin/env python3
# A whole evening in the headless runner: the script in evening.script lodges parties, meets
# the no-room bubble and opens the merchant's window at closing time; the save it leaves and
# its screenshots must show that evening.
import os
import shutil
import sys
import tempfile

from evening_run import fail, play
from png_image import mean_difference

TOLVAN = sys.argv[1]
SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "evening.script")


def main():
    work = tempfile.mkdtemp(prefix="tolvan-e2e-evening-")
    try:
        saved = play(TOLVAN, SCRIPT, work, 120)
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
