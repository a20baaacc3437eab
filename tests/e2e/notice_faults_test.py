#!/usr/bin/env python3
"""The notice fetch against a local server that misbehaves: it never answers, answers 10 MB,
answers garbage (no HTTP at all, or a page of noise), answers a byte at a time, or resets the
connection. Each game runs 12 s of real time on the title (the fetch at start and a second one
at a return from the background) and must give every fetch up within its time-outs, never take
longer than 2 ms for a frame step, show no advertisement change, and play on as before.

A step's time is counted on the main thread without the time it stood waiting for a processor,
so a busy machine does not count; the game's own file writes (its log, the save) can still
wait on a loaded disk, so the runs keep their files in memory where the system offers it, and
a case whose slowest step passes the limit is played once more: a stall the fault causes comes
back every time.
"""
import os
import random
import re
import socket
import socketserver
import struct
import subprocess
import sys
import tempfile
import threading
import time

from evening_run import EVENING_SAVE

TOLVAN = os.path.abspath(sys.argv[1])
LIVE_SECONDS = 12       # above the fetch's whole time-out of 10 s
SLOWEST_STEP_US = 2000
GOOD_PAGE = b'[{"x":100,"f0":true}]'
SCRIPT = f"""wait 1
steps
background
frames 2
foreground
live {LIVE_SECONDS}
steps
log
host
tap 540 510   # continue
wait 2
dump
"""
stopping = threading.Event()


def page(body, status=b"200 OK"):
    return (b"HTTP/1.1 " + status + b"\r\nContent-Type: application/json\r\nContent-Length: " +
            str(len(body)).encode() + b"\r\nConnection: close\r\n\r\n" + body)


class Notice(socketserver.BaseRequestHandler):
    def handle(self):
        request = b""
        while b"\r\n\r\n" not in request:
            got = self.request.recv(4096)
            if not got:
                return
            request += got
        fault = request.split(b" ")[1].split(b"/")[1].decode()
        try:
            getattr(self, fault.replace("-", "_"))()
        except OSError:
            pass  # the game gave up and closed

    def good(self):
        self.request.sendall(page(GOOD_PAGE))

    def never(self):
        stopping.wait()

    def huge(self):
        self.request.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 10485760\r\n\r\n")
        chunk = b"[" * 65536
        for _ in range(160):
            self.request.sendall(chunk)

    def garbage_http(self):
        self.request.sendall(random.Random(1).randbytes(4096))

    def garbage_page(self):
        self.request.sendall(page(random.Random(2).randbytes(4096)))

    def slow(self):
        for byte in page(GOOD_PAGE):
            if stopping.wait(0.25):
                return
            self.request.sendall(bytes([byte]))

    def reset(self):
        self.request.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        self.request.close()


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def play(port, fault, work):
    folder = tempfile.mkdtemp(dir=work, prefix=fault + "-")
    script = os.path.join(folder, "faults.script")
    with open(script, "w") as f:
        f.write(SCRIPT)
    command = [TOLVAN, "--headless", "--script", script, "--save-dir",
               os.path.join(folder, "save"), "--notice-url",
               f"http://127.0.0.1:{port}/{fault}/test/test_tolvan.htm"]
    for preset in EVENING_SAVE:
        command += ["--set", preset]
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    started = time.monotonic()
    done = subprocess.run(command, cwd=folder, env=env, capture_output=True, text=True,
                          timeout=120)
    return done, time.monotonic() - started


def slowest_step(done):
    """The slowest frame step while the fetches ran, None when it was not printed."""
    steps = [int(m) for m in re.findall(r"^steps \d+ slowest (\d+) us$", done.stdout, re.M)]
    return steps[1] if len(steps) == 2 else None


def check(fault, done, took):
    out = done.stdout
    faults = []
    if done.returncode != 0:
        faults.append(f"ended with {done.returncode}: {done.stderr}")
    slowest = slowest_step(done)
    if slowest is None:
        faults.append("no step times printed")
    elif slowest > SLOWEST_STEP_US:
        faults.append(f"a frame step took {slowest} us while the fetch ran, twice")
    given_up = len(re.findall(r"error buffer: |error : ", out))
    ads = re.findall(r"^(?:showAd|hideAd|showOtherAd|hideOtherAd)\(\)$", out, re.M)
    if fault == "good":
        if given_up or ads != ["hideAd()", "showOtherAd()"] * 2:
            faults.append(f"the good page was not used: {given_up} failures, calls {ads}")
    else:
        if given_up != 2:
            faults.append(f"{given_up} of the 2 fetches were given up within {LIVE_SECONDS} s")
        if ads:
            faults.append(f"a failed fetch changed the advertisements: {ads}")
    if "GAME_STATUS=6" not in out.split():
        faults.append("the game did not continue into its preparation afterwards")
    return [f"{fault}: {text}" for text in faults]


def main():
    server = Server(("127.0.0.1", 0), Notice)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    port = server.server_address[1]
    memory = "/dev/shm" if os.access("/dev/shm", os.W_OK) else None
    work = tempfile.mkdtemp(prefix="tolvan-notice-faults-", dir=memory)
    faults_found = []
    results = {}

    def run(fault):
        results[fault] = play(port, fault, work)
        first = slowest_step(results[fault][0])
        if first is not None and first > SLOWEST_STEP_US:
            print(f"{fault}: a step took {first} us; played once more", flush=True)
            results[fault] = play(port, fault, work)

    names = ["good", "never", "huge", "garbage-http", "garbage-page", "slow", "reset"]
    threads = [threading.Thread(target=run, args=(name,)) for name in names]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    stopping.set()
    server.shutdown()
    for name in names:
        done, took = results[name]
        print(f"{name}: {took:.1f} s, slowest step while fetching {slowest_step(done)} us")
        faults_found += check(name, done, took)
    for fault in faults_found:
        print("FAULT: " + fault)
    if faults_found:
        print(f"FAIL (the runs are kept in {work})")
        sys.exit(1)
    subprocess.run(["rm", "-rf", work])
    print("PASS")


main()
