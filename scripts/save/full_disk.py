#!/usr/bin/env python3
"""The save on a disk that fills up, on a small tmpfs mounted for the
purpose (so it needs root; without the right to mount it says so and exits
77, which ctest counts as skipped). Each case plays piloted, on a data
folder that earlier runs made, and checks that everything the run asked its
store to add (coins, finished matches) is in the store file at the end:

  forty-kB-free     the disk holds 40 kB free when the run starts
  filled-and-freed  the disk is filled to the last byte during play and
                    freed half a second later
  ...-no-reserve    the same with the store's reserve gone beforehand and
                    too little room (600 kB) for the run to make it again

  scripts/save/full_disk.py [--binary build/default/spinarena]
"""
import argparse
import os
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(__file__))
from saved_values import asked, read_store, start_game  # noqa: E402

VOLUME = "4m"


def free_bytes(path):
    s = os.statvfs(path)
    return s.f_bavail * s.f_frsize


def fill(mount, leave, name="filler"):
    """Writes a filler file until `leave` bytes or fewer stay free."""
    filler = os.path.join(mount, name)
    with open(filler, "ab", buffering=0) as f:
        while free_bytes(mount) > leave:
            try:
                f.write(b"\0" * min(4096, max(1, free_bytes(mount) - leave)))
                f.flush()
            except OSError:
                break
    return filler


def play(binary, folder, seconds, seed, during=None):
    game = start_game(binary, folder, seconds, seed, debug=True)
    lines = []
    reader = threading.Thread(target=lambda: lines.extend(game.stderr))
    reader.start()
    if during:
        deadline = time.monotonic() + 30
        while not any("saved " in l for l in lines) and time.monotonic() < deadline:
            time.sleep(0.01)  # polled: the run has saved once
        during()
    game.wait()
    reader.join()
    return "".join(lines), game.returncode


def one_case(binary, mount, name):
    folder = os.path.join(mount, name)
    _, status = play(binary, folder, 30, 1)  # the save as earlier runs left it
    if status != 0:
        return "the first run failed"
    before = read_store(folder)
    kept = None
    if name.endswith("no-reserve"):
        os.remove(os.path.join(folder, "store.reserve"))
        kept = fill(mount, 600 * 1024)
    if name == "forty-kB-free":
        filler = fill(mount, 40 * 1024)
        print("  %d bytes free at the start" % free_bytes(mount))
        log, status = play(binary, folder, 300, 2)
        os.remove(filler)
    else:
        def fill_and_free():
            filler = fill(mount, 0, "filler-2")
            time.sleep(0.5)
            os.remove(filler)
        # Long enough in wall time to outlast the full disk: a headless game
        # plays a minute of game time in a fraction of a second.
        log, status = play(binary, folder, 6000, 2, during=fill_and_free)
    if kept:
        os.remove(kept)
    after = read_store(folder)
    lost = {}
    for key in ("STORECOINS", "playedCount"):
        want = asked(log, key)
        got = after.get(key, 0) - before.get(key, 0)
        lost[key] = want - got
        print("  %s: asked %d, saved %d" % (key, want, got))
    for line in log.splitlines():
        if "cannot save" in line or "written again" in line or "cannot open" in line:
            print("  the game said: " + line.split("info: ")[-1][:110])
    trouble = [l for l in log.splitlines() if "could not be saved" in l]
    if status != 0 or any(lost.values()) or trouble:
        return "lost %s, exit %d %s" % (lost, status, trouble)
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", default="build/default/spinarena")
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    failed = False
    for name in ("forty-kB-free", "filled-and-freed", "filled-and-freed-no-reserve"):
        mount = tempfile.mkdtemp(prefix="spin-full-disk-")
        if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=" + VOLUME, "tmpfs", mount],
                          stderr=subprocess.DEVNULL).returncode != 0:
            os.rmdir(mount)
            print("full-disk cases skipped: a tmpfs cannot be mounted here")
            return 77
        try:
            print(name)
            problem = one_case(binary, mount, name)
            if problem:
                print("  FAILED: " + problem)
                failed = True
        finally:
            subprocess.run(["umount", mount])
            os.rmdir(mount)
    return 1 if failed else 0


sys.exit(main())
