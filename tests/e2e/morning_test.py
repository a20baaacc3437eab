#!/usr/bin/env python3
# A whole day in the headless runner: night.script's evening and lost night, then
# morning.script's battle-end menu, morning and departure, ending in the next day's
# preparation with the night's spending given back.
import os
import shutil
import sys
import tempfile

from evening_run import fail, play

TOLVAN = sys.argv[1]
HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    work = tempfile.mkdtemp(prefix="tolvan-e2e-morning-")
    try:
        script = os.path.join(work, "day.script")
        with open(script, "w") as day:
            for part in ("night.script", "morning.script"):
                with open(os.path.join(HERE, part)) as f:
                    # The night's own closing dump would be read as the day's.
                    day.writelines(line for line in f if line.strip() != "dump")
            day.write("dump\n")
        saved = play(TOLVAN, script, work, 180)
        if saved.get("GAME_STATUS") != "6":
            fail(f"the day did not come round to the preparation: {saved.get('GAME_STATUS')}")
        if saved.get("DAY") != "1":
            fail(f"the lost night should count one day: DAY is {saved.get('DAY')}")
        if int(saved.get("GOLD", "0")) <= 3000:
            fail("the evening's takings were not kept through the lost night")
        for shot in ("menu", "morning", "gameover", "departure", "nextday"):
            if not os.path.exists(os.path.join(work, shot + ".png")):
                fail(shot + ".png was not written")
        print("PASS")
    finally:
        shutil.rmtree(work, ignore_errors=True)


main()
