#!/usr/bin/env python3
# A won night in the headless runner: nightwin.script plays chapter 1's evening and its night
# from the close button to the battle-end menu, sending parties out, powering a fighter up and
# firing every defence. The save, the game's log lines and the screenshots must show that night.
import os
import re
import shutil
import sys
import tempfile

from evening_run import fail, play
from png_image import mean_difference, region_difference

TOLVAN = sys.argv[1]
SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "nightwin.script")

# Chapter 1 past the tutorial with every defence bought: the door at level 5 (150 hit points,
# the torii strikes for 800), the placed fighters and the trap at 5, the cannon and the summon
# at 1 so that they leave some of the last wave to the others. The items that shorten the
# charges are held as the merchant sells them; with five of item 9 the summon comes at 95 s,
# while the last wave is still in the hall.
NIGHTWIN_SAVE = ["GAME_STATUS=6", "IS_TUTORIAL=0", "IS_SELECTRD_GAME_MODE=1", "GOLD=3000",
                 "CURRENT_STAGE=1", "DOOR_LEVEL=5", "CANNON_LEVEL=1", "SUMMON_LEVEL=1",
                 "TOOL_MAGICIAN_LEVEL=5", "TOOL_SOLDIER_LEVEL=5", "TRAP_LEVEL=5",
                 "ITEM_COUNT4=4", "ITEM_COUNT5=4", "ITEM_COUNT6=4", "ITEM_COUNT7=4",
                 "ITEM_COUNT9=5"]

# Every blow a monster takes logs its attribute and power. The torii strikes neutral for 800,
# the cannon ball is fire with 400, a placed warrior hits neutral for 96 and the lancer out of
# room 3 (level 1, 12) for 18 while powered up. The summon at level 1 hits for 100, or its
# neutral fourth creature for 200.
BLOWS = {"torii": {(3, 800)}, "cannon": {(0, 400)}, "placed warrior": {(3, 96)},
         "powered-up fighter": {(3, 18)}, "summon": {(0, 100), (1, 100), (2, 100), (3, 200)}}

# Boxes (left, top, right, bottom) in image rows from the top of the 640 x 1136 screen.
ROOM4_FRONT_SPOT = (170, 790, 230, 870)  # the first placed warrior
ROOM4_BACK_SPOT = (90, 790, 150, 870)    # the first placed magician
FIFTH_TRAP_PLACE = (290, 590, 350, 626)  # where the first trap is laid
ROOM3_FIGHTER = (170, 710, 230, 790)     # the lancer sent out of room 3
POWER_UP_CHIP = (175, 675, 225, 720)     # the chip over him
MAIN_DOOR = (260, 980, 380, 1040)        # where the cannon stands when it fires
LOW_HALL = (270, 860, 370, 960)          # the summoned creature rising from the main door
TORII = (250, 175, 390, 240)             # the torii at the outer door
REWARD_WINDOW = (220, 600, 420, 720)


def blows(lines):
    """The (attribute, power) pairs of the logged blows."""
    found, attribute = set(), None
    for line in lines:
        if m := re.fullmatch(r"attackAttribute (-?\d+)", line):
            attribute = int(m.group(1))
        elif (m := re.fullmatch(r"attackPoint (-?\d+)", line)) and attribute is not None:
            found.add((attribute, int(m.group(1))))
    return found


def main():
    work = tempfile.mkdtemp(prefix="tolvan-e2e-nightwin-")
    try:
        lines = []
        saved = play(TOLVAN, SCRIPT, work, 150, NIGHTWIN_SAVE, lines)
        if saved.get("GAME_STATUS") != "13":
            fail(f"the night did not end: status {saved.get('GAME_STATUS')}")
        if saved.get("CURRENT_STAGE") != "2" or saved.get("RELEASE_STAGE") != "2":
            fail(f"a won chapter 1 opens chapter 2: CURRENT_STAGE {saved.get('CURRENT_STAGE')}, "
                 f"RELEASE_STAGE {saved.get('RELEASE_STAGE')}")
        if saved.get("DAY") != "1":
            fail(f"a won night counts the day: DAY is {saved.get('DAY')}")
        # Chapter 1, first challenge, newest stage, the main door never hit: 4 + 2 + 2.
        for expected in ("currentWave 3", "reward exp 8", "reward gold 200"):
            if expected not in lines:
                fail(f"the log has no line \"{expected}\"")
        fought = [key for key, value in saved.items() if key.endswith("_EXP") and value == "8"]
        if len(fought) < 2:
            fail(f"only {fought} earned the night's experience; two parties went out")
        logged = blows(lines)
        for name, marks in BLOWS.items():
            if not logged & marks:
                fail(f"no blow of the {name} was logged; blows: {sorted(logged)}")

        shot = {name: os.path.join(work, name + ".png") for name in
                ("night", "warrior_spots", "placed_strike", "trap_places", "trap_laid",
                 "trapped", "sortie_offer", "sortie", "powerup_offer", "powerup", "cannon",
                 "trapped_queue", "summon", "torii", "cleared", "reward", "walk_home", "menu")}
        for name, path in shot.items():
            if not os.path.exists(path):
                fail(name + ".png was not written")
        shown = [("the placed warrior", "night", "placed_strike", ROOM4_FRONT_SPOT),
                 ("the placed magician", "night", "placed_strike", ROOM4_BACK_SPOT),
                 ("the laid trap", "placed_strike", "trap_laid", FIFTH_TRAP_PLACE),
                 ("the fighter sent out", "night", "powerup", ROOM3_FIGHTER),
                 ("the power-up chip", "sortie", "powerup_offer", POWER_UP_CHIP),
                 ("the cannon", "night", "cannon", MAIN_DOOR),
                 ("the summoned creature", "night", "summon", LOW_HALL),
                 ("the torii's strike", "summon", "torii", TORII),
                 ("the reward window", "cleared", "reward", REWARD_WINDOW)]
        for what, before, after, box in shown:
            if region_difference(shot[before], shot[after], box) < 5.0:
                fail(f"{what} does not show in {after}.png")
        if mean_difference(shot["walk_home"], shot["menu"]) < 5.0:
            fail("the battle-end menu did not come")
        print("PASS")
    finally:
        shutil.rmtree(work, ignore_errors=True)


main()
