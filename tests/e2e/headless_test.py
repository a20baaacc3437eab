#!/usr/bin/env python3
# The headless runner: the same script, seed and fresh save give byte-identical dumps and
# screenshots; a bad line stops it with the line number and a non-zero status.
import filecmp
import os
import shutil
import subprocess
import sys
import tempfile

TOLVAN = sys.argv[1]

SCRIPT = """# Through the title: the first page comes by itself, taps turn pages.
wait 1.5
shot title.png
tap 320 200   # the opening catcher
wait 2
tap 320 200
wait 2
shot pages.png
dump
host
background
frames 30
foreground
frames 30
host
"""


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def run(args, cwd, stdin=None):
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    return subprocess.run([TOLVAN, "--headless"] + args, cwd=cwd, env=env, input=stdin,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)


def play_once(work, name):
    folder = os.path.join(work, name)
    os.makedirs(folder)
    done = run(["--script", "-", "--seed", "42", "--save-dir", os.path.join(folder, "save")],
               folder, SCRIPT.encode())
    if done.returncode != 0:
        fail(f"run {name} ended with {done.returncode}: {done.stderr.decode()}")
    return folder, done.stdout


def main():
    work = tempfile.mkdtemp(prefix="tolvan-e2e-headless-")
    try:
        first, first_out = play_once(work, "first")
        second, second_out = play_once(work, "second")
        if first_out != second_out:
            fail("the two runs printed different dumps:\n" + first_out.decode() + "\n---\n" +
                 second_out.decode())
        if b"=" not in first_out:
            fail("dump printed no KEY=VALUE line:\n" + first_out.decode())
        for shot in ("title.png", "pages.png"):
            if not filecmp.cmp(os.path.join(first, shot), os.path.join(second, shot),
                               shallow=False):
                fail(shot + " differs between the two runs")
        if filecmp.cmp(os.path.join(first, "title.png"), os.path.join(first, "pages.png"),
                       shallow=False):
            fail("tapping through the title changed nothing on the screen")

        bad = os.path.join(work, "bad.txt")
        with open(bad, "w") as f:
            f.write("wait 1\n# fine so far\ntapp 3 4\nquit\n")
        done = run(["--script", bad], work)
        if done.returncode == 0 or b"line 3" not in done.stderr:
            fail(f"a bad command gave status {done.returncode} and said: {done.stderr.decode()}")
        done = run(["--script", os.path.join(work, "missing.txt")], work)
        if done.returncode == 0 or b"missing.txt" not in done.stderr:
            fail("a missing script was not reported")
        print("PASS")
    finally:
        shutil.rmtree(work, ignore_errors=True)


main()
