#!/usr/bin/env python3
"""Power cuts, simulated: the headless game plays with cut_recorder preloaded, which logs every
write, truncation and sync of the save's files. From that log the files are rebuilt as a power
cut at a random moment would have left them: what a sync made durable is kept, each write or
truncation since the file's last sync is kept, dropped, or torn (some of its 512-byte sectors
written, the others not). Every rebuilt save must open (in SQLite, and in the game without being
moved aside), keep the save's invariants, hold exactly the state after one of the game's
commits, and have lost only commits younger than the store's bound: two seconds before the cut.

The bound is one of real time, so some players play in real time (`live` in place of `wait`):
by default the evening; the others run as fast as the runner can.

    powercut_test.py TOLVAN RECORDER [--cuts N] [--players evening,nightwin,...] [--seed N]
                     [--live evening,...] [--runs-per-player N] [--game-opens-one-in N]
                     [--workers N]
"""
import argparse
import os
import random
import shutil
import sqlite3
import struct
import subprocess
import sys
import tempfile
import threading

from kill_test import STORE, players
from save_invariants import problems

NAME, WRITE, SYNC, TRUNCATE, UNLINK = 1, 2, 3, 4, 5
BOUND_NS = 2_000_000_000
SECTOR = 512
WAL = STORE + "-wal"
# What the game says when a save it opens is not as it left it.
ALARMS = ("damaged", "another save", "moved aside", "cannot be")


class Op:
    __slots__ = ("kind", "name", "time", "offset", "data")

    def __init__(self, kind, name, time, offset, data):
        self.kind, self.name, self.time, self.offset, self.data = kind, name, time, offset, data


def read_log(path):
    with open(path, "rb") as f:
        raw = f.read()
    names, ops, at = {}, [], 0
    while at + 40 <= len(raw):
        kind, file, time, offset, length = struct.unpack_from("=5Q", raw, at)
        at += 40
        data = raw[at:at + length]
        at += length
        if kind == NAME:
            names[file] = data.decode()
        else:
            ops.append(Op(kind, names[file], time, offset, data))
    return ops


def commit_frames(ops):
    """The op indices of the WAL's commit frames, in order: a frame header (24 bytes) whose
    database size after commit is not 0. Each is complete with the page write after it."""
    return [i for i, op in enumerate(ops)
            if op.kind == WRITE and op.name == WAL and len(op.data) == 24 and
            struct.unpack(">I", op.data[4:8])[0] != 0]


def traced_states(trace_path):
    """The save after each committed commit of the trace, the first entry before any."""
    states, pending, saved = [{}], {}, {}
    with open(trace_path) as f:
        for line in f:
            words = line.split()
            if not words:
                continue
            if words[0] == "commit":
                pending = dict((k, int(v)) for k, v in (w.split("=") for w in words[2:]))
            elif words[0] == "committed":
                saved = dict(saved, **pending)
                states.append(saved)
            elif words[0] == "failed":
                pending = {}
    return states


def apply(content, op, rng=None):
    """The file's bytes after the op; with rng a write may be torn."""
    if op.kind == TRUNCATE:
        del content[op.offset:]
        return
    data = op.data
    end = op.offset + len(data)
    if len(content) < end:
        content.extend(bytes(end - len(content)))
    if rng is None or len(data) <= SECTOR:
        content[op.offset:end] = data
        return
    for start in range(0, len(data), SECTOR):
        if rng.random() < 0.5:
            content[op.offset + start:op.offset + start + SECTOR] = data[start:start + SECTOR]


class Disk:
    """The files as the disk holds them (durable) and the changes since each file's last sync."""

    def __init__(self):
        self.durable, self.pending = {}, {}

    def step(self, op):
        if op.kind == UNLINK:
            self.durable.pop(op.name, None)
            self.pending.pop(op.name, None)
            return
        self.durable.setdefault(op.name, bytearray())
        if op.kind == SYNC:
            for change in self.pending.pop(op.name, []):
                apply(self.durable[op.name], change)
        else:
            self.pending.setdefault(op.name, []).append(op)

    def after_cut(self, rng, mode):
        """Every file as the cut leaves it: the unsynced changes all kept, all dropped, or each
        kept, dropped or torn."""
        files = {}
        for name, content in self.durable.items():
            content = bytearray(content)
            for change in self.pending.get(name, []):
                fate = mode if mode != "mixed" else rng.choice(("kept", "dropped", "torn"))
                if fate == "kept":
                    apply(content, change)
                elif fate == "torn":
                    apply(content, change, rng)
            files[name] = content
        return files


def read_rebuilt(folder):
    """The keys of a rebuilt save, read from a copy; a database with no schema yet is the new
    store it was before its first commit reached the disk."""
    copy = tempfile.mkdtemp(prefix="tolvan-read-")
    try:
        for name in os.listdir(folder):
            shutil.copyfile(os.path.join(folder, name), os.path.join(copy, name))
        db = sqlite3.connect(os.path.join(copy, STORE))
        try:
            if db.execute("SELECT count(*) FROM sqlite_schema").fetchone()[0] == 0:
                return {}
            return dict(db.execute("SELECT key, value FROM user_default"))
        finally:
            db.close()
    finally:
        shutil.rmtree(copy, ignore_errors=True)


def game_opens(tolvan, folder):
    """What the game said when it opened the save in `folder`, if anything was amiss."""
    script = os.path.join(os.path.dirname(folder), "open.script")
    with open(script, "w") as f:
        f.write("frames 2\n")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    done = subprocess.run([tolvan, "--headless", "--save-dir", folder, "--script", script],
                          env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                          timeout=120)
    said = [line for line in done.stderr.splitlines() if any(a in line for a in ALARMS)]
    if done.returncode != 0 or said:
        return f"the game ended with {done.returncode}: {' / '.join(said) or done.stderr[-300:]}"
    return None


class Outcome:
    def __init__(self):
        self.lock = threading.Lock()
        self.cuts = self.game_opens = self.runs = 0
        self.longest_commits = 0
        self.longest_ns = 0
        self.faults = []

    def fault(self, text):
        with self.lock:
            self.faults.append(text)
            print("FAULT: " + text, flush=True)


def in_real_time(lines):
    """The script's waits paced at 60 frame steps a second of real time."""
    out = []
    for line in lines:
        words = line.split()
        if words and words[0] == "wait":
            out.append(f"live {words[1]}")
        elif words and words[0] == "frames":
            out.append(f"live {int(words[1]) / 60:.4f}")
        else:
            out.append(line)
    return out


def play_and_cut(tolvan, recorder, work, player, live, rng, cuts, opens_one_in, outcome):
    folder = tempfile.mkdtemp(dir=work, prefix=player.name + "-")
    save = os.path.join(folder, "save")
    os.mkdir(save)
    args, script = player.first(rng)
    if live and script is not None:
        script = in_real_time(script)
    command = [tolvan, "--headless", "--seed", str(rng.randrange(1 << 30)), "--save-dir", save,
               "--trace", os.path.join(folder, "trace.txt")]
    if script is not None:
        with open(os.path.join(folder, "run.script"), "w") as f:
            f.write("\n".join(script) + "\n")
        command += ["--script", os.path.join(folder, "run.script")]
    command += args or []
    for preset in player.presets:
        command += ["--set", preset]
    log = os.path.join(folder, "cut.log")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", LD_PRELOAD=recorder,
               CUT_RECORDER_LOG=log, CUT_RECORDER_DIR=save)
    done = subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                          text=True, timeout=1800)
    where = f"{player.name}{' live' if live else ''} in {folder}"
    if done.returncode != 0:
        outcome.fault(f"{where}: the game ended with {done.returncode}: {done.stderr[-300:]}")
        return
    ops = read_log(log)
    frames = commit_frames(ops)
    states = traced_states(os.path.join(folder, "trace.txt"))
    # Commits the trace does not show come first: the new store's table.
    untraced = len(frames) - (len(states) - 1)
    if not ops or not 0 <= untraced <= 2:
        outcome.fault(f"{where}: {len(frames)} commits in the WAL, {len(states) - 1} traced")
        return

    def state(commits):
        return states[max(0, commits - untraced)]

    points = sorted(rng.randrange(1, len(ops) + 1) for _ in range(cuts))
    disk, done_ops, made = Disk(), 0, 0
    rebuilt = os.path.join(folder, "rebuilt")
    for number, point in enumerate(points):
        while done_ops < point:
            disk.step(ops[done_ops])
            done_ops += 1
        while made < len(frames) and frames[made] + 1 < point:
            made += 1
        cut_time = ops[point].time if point < len(ops) else ops[-1].time
        # Every commit made more than the bound before the cut must be there.
        required = sum(1 for i in frames[:made] if ops[i].time <= cut_time - BOUND_NS)
        mode = rng.choice(("kept", "dropped", "mixed", "mixed"))
        shutil.rmtree(rebuilt, ignore_errors=True)
        os.mkdir(rebuilt)
        for name, content in disk.after_cut(rng, mode).items():
            with open(os.path.join(rebuilt, name), "wb") as f:
                f.write(content)
        at = f"{where}: cut {number} after op {point} of {len(ops)} ({mode})"
        with outcome.lock:
            outcome.cuts += 1
        try:
            found = read_rebuilt(rebuilt)
        except Exception as error:
            outcome.fault(f"{at}: the save does not open: {error}")
            continue
        for problem in problems(found):
            outcome.fault(f"{at}: {problem}")
        kept = next((j for j in range(made, required - 1, -1) if state(j) == found), None)
        if kept is None:
            older = next((j for j in range(required - 1, -1, -1) if state(j) == found), None)
            outcome.fault(f"{at}: the save is no commit's state" if older is None else
                          f"{at}: it lost {made - older} commits, some older than the bound "
                          f"({(cut_time - ops[frames[older]].time) / 1e9:.2f} s before the cut)")
            continue
        if kept < made:
            age = cut_time - ops[frames[kept]].time
            with outcome.lock:
                outcome.longest_commits = max(outcome.longest_commits, made - kept)
                outcome.longest_ns = max(outcome.longest_ns, age)
        if opens_one_in and rng.randrange(opens_one_in) == 0:
            with outcome.lock:
                outcome.game_opens += 1
            said = game_opens(tolvan, rebuilt)
            if said:
                outcome.fault(f"{at}: {said}")
    with outcome.lock:
        outcome.runs += 1
    shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tolvan")
    parser.add_argument("recorder")
    parser.add_argument("--cuts", type=int, default=200)
    parser.add_argument("--players", default="evening,day,nightwin,ending,newgame,monkey")
    parser.add_argument("--runs-per-player", type=int, default=1)
    parser.add_argument("--live", default="evening")
    parser.add_argument("--game-opens-one-in", type=int, default=10)
    parser.add_argument("--workers", type=int, default=4)
    parser.add_argument("--seed", type=int, default=None)
    options = parser.parse_args()
    seed = options.seed if options.seed is not None else random.randrange(1 << 30)
    print(f"seed {seed}", flush=True)
    chosen = players([n for n in options.players.split(",") if n], "")
    live = set(n for n in options.live.split(",") if n)
    # The slow (live) runs first, so that the fast ones fill the other workers meanwhile.
    jobs = sorted(((p, p.name in live) for p in chosen for _ in range(options.runs_per_player)),
                  key=lambda job: not job[1])
    per_run = max(1, options.cuts // len(jobs))
    work = tempfile.mkdtemp(prefix="tolvan-cut-")
    tolvan, recorder = os.path.abspath(options.tolvan), os.path.abspath(options.recorder)
    outcome = Outcome()
    queue = list(enumerate(jobs))
    queue_lock = threading.Lock()

    def worker():
        while True:
            with queue_lock:
                if not queue:
                    return
                index, (player, paced) = queue.pop(0)
            try:
                play_and_cut(tolvan, recorder, work, player, paced,
                             random.Random(seed * 1000 + index), per_run,
                             options.game_opens_one_in, outcome)
            except Exception as error:
                outcome.fault(f"{player.name}: the harness failed: {error!r}")

    threads = [threading.Thread(target=worker) for _ in range(options.workers)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    print(f"runs {outcome.runs}, power cuts {outcome.cuts}, opened by the game "
          f"{outcome.game_opens}, faults {len(outcome.faults)}", flush=True)
    print(f"longest loss: {outcome.longest_commits} commits, the oldest "
          f"{outcome.longest_ns / 1e9:.2f} s before the cut", flush=True)
    if outcome.faults:
        print(f"FAIL (the runs are kept in {work})")
        sys.exit(1)
    shutil.rmtree(work, ignore_errors=True)
    print("PASS")


if __name__ == "__main__":
    main()
