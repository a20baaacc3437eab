# What every save must satisfy whatever happened to the game: after a kill and a restart, and
# all through a monkey's play. Values are the store's keys (absent keys read as defaults).
import sqlite3

DEFAULTS = {"GAME_STATUS": 2, "GOLD": 500, "IS_TUTORIAL": 1, "IS_SELECTRD_GAME_MODE": 0,
            "CURRENT_STAGE": 0, "RELEASE_STAGE": 1, "SPOKEN_SOTRY": 0, "GAME_LEVEL": 0,
            "LIVING_INTERIOR_GRADE": 0, "DAY": 0}
TOOL_KEYS = ("DOOR_LEVEL", "CANNON_LEVEL", "SUMMON_LEVEL", "TRAP_LEVEL",
             "TOOL_MAGICIAN_LEVEL", "TOOL_SOLDIER_LEVEL")
FLAG_KEYS = ("IS_FIRST_PLAY", "IS_WRITED_REVIEW", "IS_WRITED_TWIT", "IS_TUTORIAL",
             "IS_FIRST_CHALLENGE", "IS_SELECTRD_GAME_MODE", "RELEASE_BIG_BRAVE", "RELEASE_SAGE",
             "RELEASE_GLADIATOR", "RELEASE_PRINCESS", "IS_GAME_CLEARED")
NO_PARTY = 8
EMPTY_MEMBER = 20


def value(save, key, default=None):
    if default is None:
        default = DEFAULTS.get(key, 0)
    return save.get(key, default)


def read_store(path):
    """Every key of the save file with its value; a value that is no integer stays as read."""
    db = sqlite3.connect(path)
    try:
        return dict(db.execute("SELECT key, value FROM user_default"))
    finally:
        db.close()


def problems(save):
    """What is wrong with the save, one line a fault; empty when nothing is."""
    found = []

    def within(key, low, high, default=None):
        v = value(save, key, default)
        if not isinstance(v, int) or not low <= v <= high:
            found.append(f"{key}={v!r} outside {low}-{high}")

    within("GAME_STATUS", 1, 13)
    within("GOLD", 0, 2**31 - 1)
    within("DAY", 0, 2**31 - 1)
    within("GAME_LEVEL", 0, 2)
    within("CURRENT_STAGE", 0, 31)
    within("RELEASE_STAGE", 1, 31)
    within("SPOKEN_SOTRY", 0, 31)  # 31: the ending has been told
    within("LIVING_INTERIOR_GRADE", 0, 4)
    for key in TOOL_KEYS:
        within(key, 1, 5, 1)
    for key in FLAG_KEYS:
        within(key, 0, 1, 0)
    for item in range(16):
        within(f"ITEM_COUNT{item}", 0, 2**31 - 1)
    for kind in range(36):
        within(f"CHECK_MONSTER{kind}", 0, 1)
    lodged = set()
    occupied = 0
    for room in range(8):
        within(f"ROOM{room}_PRICE_INDEX", 0, 5, 1)
        for slot in range(8):
            within(f"ROOM{room}_INTERIOR{slot}", 0, 4)
        within(f"ROOM{room}_RESERVE", 0, NO_PARTY, NO_PARTY)
        party = value(save, f"ROOM{room}_RESERVE", NO_PARTY)
        if isinstance(party, int) and 0 <= party < NO_PARTY:
            occupied += 1
            lodged.add(party)
            if value(save, f"IS_PARTY{party}") != 1:
                found.append(f"room {room} is reserved for party {party}, which is not formed")
    if len(lodged) != occupied:
        found.append(f"{occupied} rooms are occupied by {len(lodged)} parties")
    for party in range(8):
        within(f"IS_PARTY{party}", 0, 1)
        for member in range(4):
            within(f"PARTY{party}_MEMBER{member}", 0, 25, EMPTY_MEMBER)
            within(f"PARTY{party}_MEMBER{member}_LEVEL", 1, 2**31 - 1, 1)
            within(f"PARTY{party}_MEMBER{member}_EXP", 0, 2**31 - 1)
    return found


# The phase a continue starts for a saved status, as the status that phase saves first.
CONTINUED = {1: 1, 2: 2, 3: 2, 4: 5, 5: 5, 6: 6, 7: 11, 8: 11, 9: 11, 10: 11, 11: 11, 12: 11,
             13: 1}


def continued_status(save):
    """The status the continue button leads to from this save."""
    if value(save, "CURRENT_STAGE") > 30 or value(save, "IS_TUTORIAL") == 1:
        return 2
    return CONTINUED.get(value(save, "GAME_STATUS"), 2)
