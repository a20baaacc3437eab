#!/usr/bin/env python3
"""Kills the headless game with SIGKILL at random frames while a player plays it, and restarts
it on the same save after each kill. After every kill the save must open, hold every change the
game had committed (and at most the one commit in flight besides), and keep the save's
invariants; every restart must continue into the phase the saved status leads to. The save is
read from a copy, so that the restart opens the WAL as the kill left it (hot, not yet folded
into the database); kills land inside a restart's continue curtain as well, and some are aimed
at the commit that enters a status the restarts would rarely meet otherwise (party formation,
the guest call, the paused battle).

The player is a headless script played on from where it was killed (the e2e scripts, each
from the save its own test starts it from), the runner's monkey, or any other headless player
given by its arguments (--player-args).

    kill_test.py TOLVAN [--kills N] [--workers N] [--seed N]
                 [--players evening,day,nightwin,nightpause,ending,newgame,monkey]
                 [--player-args "ARGS"]
                 [--kills-per-episode N]
"""
import argparse
import math
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading

from evening_run import EVENING_SAVE
from save_invariants import continued_status, problems, read_store, value

HERE = os.path.dirname(os.path.abspath(__file__))
STORE = "UserDefault.sqlite"
# Files the game keeps in its save folder; anything else there (a damaged save moved aside)
# is a fault.
OWN_FILES = {STORE, STORE + "-wal", STORE + "-shm", STORE + "-journal", "tolvan.log",
             "tolvan.log.1", "ranking.txt", "screenshot.jpg"}

# A restart goes through the title's continue button and its curtain before playing on.
CONTINUE = ["wait 1", "tap 540 510   # continue", "wait 2"]
CONTINUE_FRAMES = 180
MONKEY_FRAMES = 20000
# The statuses some kills aim at, with the commit that enters them: the first run of an episode
# whose player enters one, every run while one of its statuses has no restart yet, and one later
# run in AIM_ONE_IN.
AIMED = (4, 10, 12)
AIM_ONE_IN = 4


def frames_of(line):
    words = line.split("#")[0].split()
    if not words:
        return 0
    if words[0] == "wait":
        return int(math.floor(float(words[1]) * 60 + 0.5))
    if words[0] == "frames":
        return int(words[1])
    return 0


def playable(lines):
    """The script's commands that play: no screenshots, dumps or prints."""
    keep = ("tap", "wait", "frames", "background", "foreground", "buy", "cancel", "monkey")
    return [line for line in (raw.split("#")[0].strip() for raw in lines)
            if line and line.split()[0] in keep]


def remainder(lines, done):
    """The commands after `done` frame steps, a wait cut short where the kill fell in it. A
    purchase asked for before the kill went with it, so its answer is left out."""
    out, at = [], 0
    for line in lines:
        frames = frames_of(line)
        if at + frames <= done and (frames > 0 or at < done):
            at += frames
            continue
        if at < done:
            out.append(f"frames {at + frames - done}")
        elif line.split()[0] not in ("buy", "cancel"):
            out.append(line)
        at += frames
    return out


class Player:
    """What a player plays in one run of the game on its save; `aims` are the statuses of AIMED
    its play enters."""

    def __init__(self, name, presets, lines=None, args=None, aims=()):
        self.name, self.presets, self.lines, self.args = name, presets, lines, args
        self.aims = aims

    def first(self, rng):
        return self.script_run(self.lines, rng) if self.args is None else (self.args, None)

    def restart(self, save, played, rng):
        """The run after a kill, `played` frame steps into the player's script; and whether it
        starts with the continue button."""
        if self.args is not None:
            return self.args, None
        if value(save, "IS_SELECTRD_GAME_MODE") != 1:
            return self.script_run(self.lines, rng)  # no game under way: the title again
        return self.script_run(CONTINUE + remainder(self.lines, played), rng)

    def script_run(self, lines, rng):
        if self.name == "monkey":
            lines = lines + [f"monkey {rng.randrange(1 << 30)} {MONKEY_FRAMES}"]
        return None, lines


def save_of(test, name):
    """The save (--set values) another e2e test plays its script from, read from that test's
    own constants (the part of it before its first function) so that the two cannot drift."""
    with open(os.path.join(HERE, test)) as f:
        source = f.read()
    constants = {"__file__": os.path.join(HERE, test)}
    argv, sys.argv = sys.argv, [test, ""]
    try:
        exec(compile(source[:source.index("\ndef ")], test, "exec"), constants)
    finally:
        sys.argv = argv
    return constants[name]


def players(names, player_args):
    def script(*names):
        lines = []
        for name in names:
            with open(os.path.join(HERE, name)) as f:
                lines += playable(f)
        return lines

    def paused_night():
        """The won night with the battle paused for two seconds before the first warrior, and on
        into the next day's party formation."""
        lines = script("nightwin.script")
        at = next(i for i, line in enumerate(lines) if line.startswith("tap 440 128"))
        return (lines[:at] + ["tap 57 915", "wait 2", "tap 57 915"] + lines[at:] +
                ["tap 320 470", "wait 10"])

    made = {
        "evening": lambda: Player("evening", EVENING_SAVE, script("evening.script"),
                                  aims=(10,)),
        "day": lambda: Player("day", EVENING_SAVE, script("night.script", "morning.script"),
                              aims=(10,)),
        "nightwin": lambda: Player("nightwin", save_of("nightwin_test.py", "NIGHTWIN_SAVE"),
                                   script("nightwin.script"), aims=(10,)),
        "nightpause": lambda: Player("nightpause", save_of("nightwin_test.py", "NIGHTWIN_SAVE"),
                                     paused_night(), aims=(4, 12)),
        "ending": lambda: Player("ending", save_of("ending_test.py", "ENDING_SAVE"),
                                 script("ending.script")),
        "newgame": lambda: Player("newgame", [], script("newgame.script")),
        "monkey": lambda: Player("monkey", EVENING_SAVE, CONTINUE[:2]),
    }
    if player_args:
        return [Player("player", [], args=player_args.split())]
    return [made[name]() for name in names]


class Outcome:
    def __init__(self):
        self.lock = threading.Lock()
        self.kills = 0
        self.by_player = {}
        self.restarts = 0
        self.continued = {}  # saved status -> restarts that continued from it
        self.faults = []

    def fault(self, text):
        with self.lock:
            self.faults.append(text)
            print("FAULT: " + text, flush=True)


def run_game(tolvan, folder, player, script, args, presets, seed, kill_frame, aim=None):
    """One run of the game, killed at frame `kill_frame` (0: never), or as soon as the commit
    that saves the status `aim` is made; its trace lines, its exit status and its errors."""
    save = os.path.join(folder, "save")
    command = [tolvan, "--headless", "--seed", str(seed), "--save-dir", save]
    if script is not None:
        path = os.path.join(folder, "run.script")
        with open(path, "w") as f:
            f.write("\n".join(script) + "\n")
        command += ["--script", path]
    command += args or []
    for preset in presets:
        command += ["--set", preset]
    read_end, write_end = os.pipe()
    command += ["--trace", f"/dev/fd/{write_end}"]
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    with open(os.path.join(folder, "stderr.txt"), "w") as err:
        game = subprocess.Popen(command, pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                                stderr=err, cwd=folder, env=env)
    os.close(write_end)
    lines, killed, aimed = [], False, None
    mark = f"frame {kill_frame}\n"
    with os.fdopen(read_end) as trace:
        for line in trace:
            lines.append(line)
            if aim is not None and line.startswith("commit ") and \
                    f" GAME_STATUS={aim} " in line.rstrip("\n") + " ":
                aimed = "committed " + line.split()[1] + "\n"
            if not killed and (line == mark or line == aimed):
                game.send_signal(signal.SIGKILL)
                killed = True
    status = game.wait()
    with open(os.path.join(folder, "stderr.txt")) as err:
        said = err.read()
    return lines, status, said


def replay(start, lines):
    """The save as the trace's committed changes leave it, the commit in flight, the status
    first saved, and the frame steps done."""
    saved, pending, first_status, frames = dict(start), {}, None, 0
    for line in lines:
        words = line.split()
        if not words:
            continue
        if words[0] == "frame":
            frames = int(words[1])
        elif words[0] == "commit":
            pending = dict((k, int(v)) for k, v in (w.split("=") for w in words[2:]))
            if first_status is None and "GAME_STATUS" in pending:
                first_status = pending["GAME_STATUS"]
        elif words[0] == "committed":
            saved.update(pending)
            pending = {}
        elif words[0] == "failed":
            pending = {}
    return saved, pending, first_status, frames


def read_copy(store):
    """The save as a restart will find it, read from a copy: Python's connection folds the WAL
    into the database when it closes, and the restart must meet the WAL as the kill left it."""
    folder = tempfile.mkdtemp(prefix="tolvan-read-")
    try:
        copy = os.path.join(folder, STORE)
        for suffix in ("", "-wal", "-journal"):
            if os.path.exists(store + suffix):
                shutil.copyfile(store + suffix, copy + suffix)
        return read_store(copy)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def episode(tolvan, work, player, rng, kills_wanted, outcome):
    """Plays from a fresh save with `kills_wanted` kills, then on to the player's end (a player
    given by its arguments, which may play for hours, is stopped by one more kill after its last
    checked restart); the kills made."""
    folder = tempfile.mkdtemp(dir=work, prefix=player.name + "-")
    save_dir = os.path.join(folder, "save")
    store = os.path.join(save_dir, STORE)
    args, script = player.first(rng)
    presets, start, kills, restart = player.presets, {}, 0, False
    played, continued = 0, False  # frame steps of the player's script done; run began so
    while True:
        length = sum(frames_of(line) for line in script) if script is not None else 10**9
        # Inside a restart's continue curtain too.
        kill_frame = rng.randint(1, length + 30) if kills < kills_wanted else 0
        last = args is not None and kills == kills_wanted
        if args is not None:
            kill_frame = rng.randint(1, 20000)
        aim = None
        # A kill lands a little after the commit it aims at, and on a loaded machine the game may
        # have left the status by then: a status no restart has come from yet is aimed at again.
        unreached = [s for s in player.aims if not outcome.continued.get(s)]
        if kills < kills_wanted and player.aims and \
                (kills == 0 or unreached or rng.randrange(AIM_ONE_IN) == 0):
            aim, kill_frame = rng.choice(unreached or player.aims), 0
        lines, status, said = run_game(tolvan, folder, player, script, args, presets,
                                       rng.randrange(1 << 30), kill_frame, aim)
        where = f"{player.name} run {kills} in {folder}"
        if status not in (0, -signal.SIGKILL):
            outcome.fault(f"{where}: the game ended with {status}: {said.strip()}")
            return kills
        if not os.path.exists(store):
            outcome.fault(f"{where}: no save was written")
            return kills
        saved, pending, first_status, frames = replay(start, lines)
        if restart:
            with outcome.lock:
                outcome.restarts += 1
                key = value(start, "GAME_STATUS")
                outcome.continued[key] = outcome.continued.get(key, 0) + 1
            wanted = continued_status(start)
            # A kill inside the curtain may come before the continue saves any status.
            reached = first_status is not None or frames > CONTINUE_FRAMES
            if value(start, "IS_SELECTRD_GAME_MODE") == 1 and reached and \
                    first_status != wanted:
                outcome.fault(f"{where}: continued from status {value(start, 'GAME_STATUS')} "
                              f"into status {first_status}, not {wanted}")
        try:
            found = read_copy(store)
        except Exception as error:  # a save Python cannot read is one the game may not open
            outcome.fault(f"{where}: the save does not open: {error}")
            return kills
        if found != saved and found != dict(saved, **pending):
            lost = sorted(k for k in set(saved) | set(found)
                          if found.get(k) != saved.get(k) and k not in pending)
            outcome.fault(f"{where}: the save differs from the committed changes in {lost}")
        for problem in problems(found):
            outcome.fault(f"{where}: {problem}")
        strays = sorted(set(os.listdir(save_dir)) - OWN_FILES)
        if strays:
            outcome.fault(f"{where}: files beside the save: {strays}")
        if status == 0 or last:
            shutil.rmtree(folder, ignore_errors=True)
            return kills
        kills += 1
        with outcome.lock:
            outcome.kills += 1
            outcome.by_player[player.name] = outcome.by_player.get(player.name, 0) + 1
        start, presets, restart = found, [], True
        if script is not None:
            played = played + max(0, frames - CONTINUE_FRAMES) if continued else frames
        continued = value(found, "IS_SELECTRD_GAME_MODE") == 1
        if not continued:
            played = 0
        args, script = player.restart(found, played, rng)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tolvan")
    parser.add_argument("--kills", type=int, default=240)
    parser.add_argument("--workers", type=int, default=4)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--players",
                        default="evening,day,nightwin,nightpause,ending,newgame,monkey")
    parser.add_argument("--player-args", default="")
    # A few kills an episode, so that many first runs are killed all through their scripts.
    parser.add_argument("--kills-per-episode", type=int, default=3)
    options = parser.parse_args()
    seed = options.seed if options.seed is not None else random.randrange(1 << 30)
    print(f"seed {seed}", flush=True)
    names = [n for n in options.players.split(",") if n]
    if "newgame" in names and not os.path.exists(os.path.join(HERE, "newgame.script")):
        print("newgame.script is not here; its player is left out", flush=True)
        names.remove("newgame")
    chosen = players(names, options.player_args)
    tolvan = os.path.abspath(options.tolvan)
    work = tempfile.mkdtemp(prefix="tolvan-kill-")
    outcome = Outcome()
    # Every player gets its share of the kills, split among the threads that play it.
    count = max(options.workers, len(chosen))
    thread_player = [index % len(chosen) for index in range(count)]
    share = [options.kills // len(chosen) + (p < options.kills % len(chosen))
             for p in range(len(chosen))]
    quota = []
    for index, p in enumerate(thread_player):
        mates = thread_player.count(p)
        rank = thread_player[:index].count(p)
        quota.append(share[p] // mates + (rank < share[p] % mates))

    def worker(index):
        rng = random.Random(seed * 1000 + index)
        player = chosen[thread_player[index]]
        made = 0
        try:
            while made < quota[index] and len(outcome.faults) < 20:
                made += episode(tolvan, work, player, rng,
                                min(quota[index] - made, options.kills_per_episode), outcome)
        except Exception as error:
            outcome.fault(f"{player.name}: the harness failed: {error!r}")

    threads = [threading.Thread(target=worker, args=(i,)) for i in range(count)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    if outcome.kills < options.kills and not outcome.faults:
        outcome.fault(f"only {outcome.kills} of the {options.kills} kills were made")
    for aim in AIMED:
        if any(aim in player.aims for player in chosen) and not outcome.continued.get(aim):
            outcome.fault(f"no restart continued from status {aim}, which kills aim at")
    print(f"kills {outcome.kills}, restarts {outcome.restarts}, faults {len(outcome.faults)}",
          flush=True)
    print("kills by player: " + ", ".join(f"{k}: {n}" for k, n in sorted(outcome.by_player.items())),
          flush=True)
    print("restarts by saved status: " +
          ", ".join(f"{k}: {n}" for k, n in sorted(outcome.continued.items())), flush=True)
    if outcome.faults:
        print(f"FAIL (the runs are kept in {work})")
        sys.exit(1)
    shutil.rmtree(work, ignore_errors=True)
    print("PASS")


if __name__ == "__main__":
    main()
