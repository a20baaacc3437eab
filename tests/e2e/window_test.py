#!/usr/bin/env python3
# The real `tolvan` window on a virtual X display, drawn by SDL's renderer and by the GLES
# renderer (--renderer gles): it shows the title, a click turns the opening page, and closing
# the window ends the game with status 0. The window's own F12 screenshots are compared with
# what the headless runner draws at the same moments, and what the GLES window shows (read from
# the X server) with SDL's window, the overlay's message over the game included. Debug lines go
# to the log file beside the save, not to the terminal. Without a picture the main screen needs,
# the game says so in a message box and ends with a failure status.
import ctypes
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from png_image import mean_difference, read_png

TOLVAN, CLOSE_WINDOW, ASSETS = sys.argv[1], sys.argv[2], sys.argv[3]
SCALE = 0.5
# Design point of the tap: on the title, away from every button.
TAP = (320, 200)
SETTLE = 2.5  # seconds: the first opening page is still by then
WINDOW = (320, 568)  # pixels: the design size times SCALE
# Window rows of the title's lettering, and of the screenshot's message above the banner slots.
TITLE_BAND = (20, 110)
MESSAGE_BAND = (490, 525)


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def start_display(env):
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as f:
        number = f.readline().strip()
    if not number:
        fail("Xvfb did not start")
    env["DISPLAY"] = ":" + number
    return server


def wait_for(predicate, seconds, what):
    deadline = time.time() + seconds
    while time.time() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.1)
    fail("timed out waiting for " + what)


def window_rows(env, window, width, height):
    """RGB rows of what the X server shows of the window: the frame as presented, overlay too."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XGetImage.restype = ctypes.c_void_p
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XGetPixel.restype = ctypes.c_ulong
    x11.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    x11.XDestroyImage.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(env["DISPLAY"].encode())
    if not display:
        fail("cannot open the X display to read the window")
    z_pixmap, all_planes = 2, 0xFFFFFFFF
    image = x11.XGetImage(display, int(window), 0, 0, width, height, all_planes, z_pixmap)
    if not image:
        fail("cannot read the window's pixels")
    rows = [[((pixel >> 16) & 255, (pixel >> 8) & 255, pixel & 255)
             for pixel in (x11.XGetPixel(image, x, y) for x in range(width))]
            for y in range(height)]
    x11.XDestroyImage(image)
    x11.XCloseDisplay(display)
    return rows


def band_difference(rows_a, rows_b, top, bottom):
    """Mean absolute RGB difference (0-255) of two windows' rows from top to bottom."""
    total, count = 0, 0
    for y in range(top, bottom):
        for a, b in zip(rows_a[y], rows_b[y]):
            total += sum(abs(p - q) for p, q in zip(a, b))
            count += 3
    return total / count


def shot_rows(path, scale):
    """A design-size screenshot's rows at the window's size (every 1/scale-th pixel)."""
    width, height, channels, data = read_png(path)
    step = round(1 / scale)
    return [[tuple(data[(y * width + x) * channels:(y * width + x) * channels + 3])
             for x in range(0, width, step)] for y in range(0, height, step)]


def headless_references(work, env):
    script = os.path.join(work, "reference.txt")
    with open(script, "w") as f:
        f.write(f"wait {SETTLE}\nshot {work}/ref-title.png\n"
                f"tap {TAP[0]} {TAP[1]}\nwait {SETTLE}\nshot {work}/ref-after-tap.png\n")
    done = subprocess.run([TOLVAN, "--headless", "--script", script, "--seed", "7"], env=env,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
    if done.returncode != 0:
        fail("headless reference run failed: " + done.stderr.decode())
    return os.path.join(work, "ref-title.png"), os.path.join(work, "ref-after-tap.png")


def missing_picture(work, env):
    assets = os.path.join(work, "assets-without-title")
    os.makedirs(assets)
    for name in os.listdir(ASSETS):
        if name != "title.png":
            os.symlink(os.path.join(ASSETS, name), os.path.join(assets, name))
    game = subprocess.Popen([TOLVAN, "--scale", str(SCALE), "--assets", assets, "--save-dir",
                             os.path.join(work, "save-without-title")],
                            env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        def find_box():
            tree = subprocess.run(["xwininfo", "-root", "-tree"], env=env,
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
            found = re.search(rb'(0x[0-9a-f]+) "Tolvan cannot start"', tree)
            return found.group(1).decode() if found else None

        box = wait_for(find_box, 20, "the message box about the missing picture")
        subprocess.run([CLOSE_WINDOW, box], env=env, check=True)
        try:
            status = game.wait(timeout=15)
        except subprocess.TimeoutExpired:
            fail("the game did not end when its message box was closed")
        said = game.stderr.read().decode()
        if status == 0:
            fail("a missing title picture ended the game with status 0")
        if "tolvan: the game did not start: picture not found: title.png" not in said:
            fail("the terminal was not told which picture was missing:\n" + said)
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()


def play(work, env, renderer, ref_title, ref_tap):
    """The window drawn by `renderer` (sdl, gles) from the title through a click, then closed."""
    env = dict(env, XDG_DATA_HOME=os.path.join(work, "data-" + renderer),
               XDG_PICTURES_DIR=os.path.join(work, "pictures-" + renderer))
    shots = os.path.join(env["XDG_PICTURES_DIR"], "tolvan")
    # Nothing listens on the discard port: the notice fetch fails at once, as offline.
    game = subprocess.Popen([TOLVAN, "--scale", str(SCALE), "--seed", "7", "--no-ads",
                             "--renderer", renderer, "--notice-url", "http://127.0.0.1:9/notice"],
                            env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    try:
        def find_window():
            found = subprocess.run(["xdotool", "search", "--name", "^Tolvan$"], env=env,
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            return found.stdout.split()[0].decode() if found.stdout.split() else None

        window = wait_for(find_window, 20, "the window")
        subprocess.run(["xdotool", "windowfocus", window], env=env)
        started = time.time()

        def screenshot(name):
            before = set(os.listdir(shots)) if os.path.isdir(shots) else set()
            subprocess.run(["xdotool", "key", "--window", window, "F12"], env=env, check=True)
            new = wait_for(lambda: (set(os.listdir(shots)) - before) if os.path.isdir(shots)
                           else None, 10, "the " + name + " screenshot")
            path = os.path.join(shots, new.pop())
            time.sleep(0.3)  # the file is complete once the game has printed its line
            return path

        time.sleep(max(0.0, SETTLE - (time.time() - started)))
        title = screenshot("title")
        # The screenshot's message is on screen now, drawn by the overlay over the game.
        shown = window_rows(env, window, WINDOW[0], WINDOW[1])
        x, y = int(TAP[0] * SCALE), int((1136 - TAP[1]) * SCALE)
        subprocess.run(["xdotool", "mousemove", "--window", window, str(x), str(y),
                        "click", "1"], env=env, check=True)
        time.sleep(SETTLE)
        after = screenshot("after-click")

        near, far = mean_difference(title, ref_title), mean_difference(title, ref_tap)
        print(f"{renderer}: title shot: {near:.2f} from the headless title, "
              f"{far:.2f} from after the tap")
        if not near < far:
            fail(f"the window ({renderer}) does not show the title as the headless runner draws it")
        near, far = mean_difference(after, ref_tap), mean_difference(after, ref_title)
        print(f"{renderer}: after the click: {near:.2f} from headless after the tap, "
              f"{far:.2f} from the title")
        if not near < far:
            fail(f"the click on the title ({renderer}) changed nothing")

        subprocess.run([CLOSE_WINDOW, window], env=env, check=True)
        try:
            status = game.wait(timeout=15)
        except subprocess.TimeoutExpired:
            fail(f"the game ({renderer}) did not quit when its window was closed")
        output = game.stdout.read().decode()
        print(output)
        if status != 0:
            fail(f"closing the window ({renderer}) ended the game with status {status}")
        if "screenshot saved to " + shots not in output:
            fail("the screenshot key did not say where the picture went")
        with open(os.path.join(env["XDG_DATA_HOME"], "tolvan", "tolvan.log")) as f:
            log = f.read()
        for line in ("STATUS_GAME 2", "error buffer: "):
            if line not in log:
                fail(f"the log file lacks the debug line {line!r}:\n{log}")
            if line in output:
                fail(f"the debug line {line!r} reached the terminal without --verbose")
        if "GL error" in log:
            fail(f"the {renderer} renderer reported a GL error:\n{log}")
        return shown, title
    finally:
        if game.poll() is None:
            game.kill()


def main():
    work = tempfile.mkdtemp(prefix="tolvan-e2e-window-")
    env = dict(os.environ)
    env.pop("WAYLAND_DISPLAY", None)
    env.update(HOME=os.path.join(work, "home"), XDG_DATA_HOME=os.path.join(work, "data"),
               XDG_CONFIG_HOME=os.path.join(work, "config"),
               XDG_PICTURES_DIR=os.path.join(work, "pictures"), SDL_AUDIODRIVER="dummy")
    env.pop("SDL_VIDEODRIVER", None)
    server = start_display(env)
    try:
        ref_title, ref_tap = headless_references(work, env)
        if mean_difference(ref_title, ref_tap) < 0.5:
            fail("the title does not react to a tap even headless; nothing to compare")
        # SDL's renderer (the default) and the phone's GLES renderer in the window's GL context.
        shown = {renderer: play(work, env, renderer, ref_title, ref_tap)
                 for renderer in ("sdl", "gles")}
        # What the GLES window showed is SDL's window, the overlay's message included, and not
        # the game's picture alone: the title above, then the band the message covers.
        sdl_window, _ = shown["sdl"]
        gles_window, gles_shot = shown["gles"]
        game_alone = shot_rows(gles_shot, SCALE)
        for what, band in (("the title", TITLE_BAND), ("the message", MESSAGE_BAND)):
            near = band_difference(gles_window, sdl_window, *band)
            far = band_difference(gles_window, game_alone, *band)
            print(f"gles window, {what}: {near:.2f} from SDL's window, {far:.2f} from the game's "
                  "picture alone")
            if what == "the title" and not (near < 10 and far < 10):
                fail("the GLES window does not show the title as SDL's window does")
            if what == "the message" and not near < far:
                fail("the GLES window does not show the overlay's message over the game")
        missing_picture(work, env)
        print("PASS")
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)

main()
