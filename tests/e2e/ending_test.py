#!/usr/bin/env python3
# The last night and the ending in the headless runner: ending.script continues a save in the
# battle of chapter 30, wins it, plays the ending's pages and its climb to the demon lord, and
# leaves by the start button. The clear time must reach ranking.txt beside the save, and the
# campaign's reset must keep what the player earned and start the chapters again.
import os
import re
import shutil
import subprocess
import sys
import tempfile

from evening_run import fail
from png_image import mean_difference, region_difference

TOLVAN = sys.argv[1]
SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "ending.script")

# Chapter 30's night on hard, day 58, everything bought: eight parties of four at level 60 with
# the highest satisfaction, each room furnished, some items, a released special unit and a few
# monsters in the book.
PARTY = [0, 9, 10, 3]  # fighter, fire mage, water mage, knight: partners across the corridor
ENDING_SAVE = ["GAME_STATUS=11", "IS_TUTORIAL=0", "IS_SELECTRD_GAME_MODE=1", "GOLD=20000",
               "CURRENT_STAGE=30", "RELEASE_STAGE=30", "SPOKEN_SOTRY=30", "DAY=58",
               "GAME_LEVEL=1", "DOOR_LEVEL=5", "CANNON_LEVEL=5", "SUMMON_LEVEL=5",
               "TOOL_MAGICIAN_LEVEL=5", "TOOL_SOLDIER_LEVEL=5", "TRAP_LEVEL=5",
               "LIVING_INTERIOR_GRADE=3", "ITEM_COUNT1=2", "ITEM_COUNT4=4", "ITEM_COUNT9=4",
               "ITEM_COUNT10=3", "ITEM_COUNT11=3", "RELEASE_SAGE=1", "CHECK_MONSTER0=1",
               "CHECK_MONSTER35=1"]
for room in range(8):
    ENDING_SAVE += [f"IS_PARTY{room}=1", f"ROOM{room}_RESERVE={room}",
                    f"PARTY{room}_SATISFACTION=99", f"ROOM{room}_INTERIOR0=4",
                    f"ROOM{room}_PRICE_INDEX=3"]
    for member, kind in enumerate(PARTY):
        ENDING_SAVE += [f"PARTY{room}_MEMBER{member}={kind}",
                        f"PARTY{room}_MEMBER{member}_LEVEL=60"]

# What the reset hands back as a new campaign has it, and what it must leave alone.
RESET = {"GAME_STATUS": "2", "CURRENT_STAGE": "1", "RELEASE_STAGE": "1", "SPOKEN_SOTRY": "0",
         "DAY": "1", "IS_GAME_CLEARED": "1", "IS_SELECTRD_GAME_MODE": "0",
         "LIVING_INTERIOR_GRADE": "0"}
for room in range(8):
    RESET.update({f"ROOM{room}_INTERIOR0": "0", f"ROOM{room}_PRICE_INDEX": "1",
                  f"IS_PARTY{room}": "0", f"ROOM{room}_RESERVE": "8",
                  f"PARTY{room}_MEMBER0": "20"})
for key in ("DOOR_LEVEL", "CANNON_LEVEL", "SUMMON_LEVEL", "TOOL_MAGICIAN_LEVEL",
            "TOOL_SOLDIER_LEVEL", "TRAP_LEVEL"):
    RESET[key] = "1"
KEPT = ["GOLD", "ITEM_COUNT1", "ITEM_COUNT10", "ITEM_COUNT11", "RELEASE_SAGE", "CHECK_MONSTER0",
        "CHECK_MONSTER35"]

# Boxes (left, top, right, bottom) in image rows from the top of the 640 x 1136 screen.
DIALOGUE = (60, 590, 580, 760)       # the family's pictures
FINAL_FOE = (240, 80, 400, 260)      # the demon lord at the top as the climb ends
THE_END = (160, 460, 480, 560)       # "The End"
BUTTONS = (200, 780, 440, 1000)      # the review and start pictures


def dumps(lines):
    """The save as each `dump` printed it: runs of KEY=VALUE lines in ascending key order."""
    found, current, previous = [], None, None
    for line in lines:
        m = re.fullmatch(r"([A-Z0-9_]+)=(-?\d+)", line)
        if not m:
            current = None
            continue
        if current is None or m.group(1) < previous:
            current = {}
            found.append(current)
        current[m.group(1)] = m.group(2)
        previous = m.group(1)
    return found


def main():
    work = tempfile.mkdtemp(prefix="tolvan-e2e-ending-")
    try:
        save = os.path.join(work, "save")
        args = [TOLVAN, "--headless", "--script", SCRIPT, "--seed", "5", "--save-dir", save]
        for value in ENDING_SAVE:
            args += ["--set", value]
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        done = subprocess.run(args, cwd=work, env=env, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=150)
        if done.returncode != 0:
            fail(f"ending.script ended with {done.returncode}: {done.stderr.decode()}")
        lines = done.stdout.decode().splitlines()
        found = dumps(lines)
        if len(found) != 3:
            fail(f"expected three dumps, found {len(found)}")
        story, climb, reset = found

        if "reward gold 3000" not in lines:
            fail("the last night did not pay chapter 30's 3000 gold")
        if (story.get("CURRENT_STAGE"), story.get("GAME_STATUS")) != ("31", "2"):
            fail(f"the won last night did not lead to the final story: stage "
                 f"{story.get('CURRENT_STAGE')}, status {story.get('GAME_STATUS')}")
        if story.get("DAY") != "59":
            fail(f"the last night counts its day: DAY is {story.get('DAY')}")
        if climb.get("GAME_STATUS") != "3":
            fail(f"the climb runs in the ending scroll status, not {climb.get('GAME_STATUS')}")

        ranking = os.path.join(save, "ranking.txt")
        if not os.path.exists(ranking):
            fail("no ranking.txt beside the save")
        with open(ranking) as f:
            board = f.read()
        # The clear time is the day count minus one, on the played difficulty's board only.
        if board != "hard 58\n":
            fail(f"ranking.txt holds {board!r}, not the hard clear time of 58 days")

        for key, value in RESET.items():
            if reset.get(key) != value:
                fail(f"after the reset {key} is {reset.get(key)}, not {value}")
        for key in KEPT:
            if reset.get(key) != story.get(key):
                fail(f"the reset changed {key}: {story.get(key)} became {reset.get(key)}")

        shot = {name: os.path.join(work, name + ".png") for name in
                ("title", "night", "fight", "last_wave", "reward", "five_years", "page1",
                 "page2", "page3", "page4", "climb_start", "column", "inscription",
                 "tower_top", "final_foe", "finale", "the_end", "buttons", "back_to_title")}
        for name, path in shot.items():
            if not os.path.exists(path):
                fail(name + ".png was not written")
        for before, after in (("page1", "page2"), ("page2", "page3"), ("page3", "page4")):
            if region_difference(shot[before], shot[after], DIALOGUE) < 3.0:
                fail(f"tapping on from {before}.png turned no page")
        if region_difference(shot["tower_top"], shot["final_foe"], FINAL_FOE) < 5.0:
            fail("the demon lord does not come into view at the top of the climb")
        if region_difference(shot["finale"], shot["the_end"], THE_END) < 5.0:
            fail("the closing words do not come after the finale")
        if region_difference(shot["the_end"], shot["buttons"], BUTTONS) < 5.0:
            fail("the review and start buttons do not show when the ending finishes")
        if mean_difference(shot["title"], shot["back_to_title"]) > 40.0 or \
                mean_difference(shot["buttons"], shot["back_to_title"]) < 20.0:
            fail("the start button did not lead back to the title")
        print("PASS")
    finally:
        shutil.rmtree(work, ignore_errors=True)


main()
