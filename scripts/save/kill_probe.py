#!/usr/bin/env python3
"""Kills the game with SIGKILL at random moments of piloted play and checks
that the save lost nothing: after every kill, the coins and the match count
in the store file are at least the last values the killed run said it had
saved (its "saved KEY VALUE" debug lines, written after each commit), and
the next start plays its log back without setting anything aside.

  scripts/save/kill_probe.py [--kills 300] [--binary build/default/spinarena]
"""
import argparse
import os
import random
import re
import shutil
import signal
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(__file__))
from saved_values import read_store, start_game  # noqa: E402

SAVED = re.compile(r"saved (STORECOINS|playedCount) (-?\d+)")
TROUBLE = re.compile(r"older than the file|damaged|did not fit|could not be saved|cannot save")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--kills", type=int, default=300)
    parser.add_argument("--binary", default="build/default/spinarena")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    folder = tempfile.mkdtemp(prefix="spin-kill-probe-")
    lost_coins = lost_matches = troubles = sets = 0
    try:
        for k in range(args.kills):
            game = start_game(args.binary, folder, 100000, args.seed + k, debug=True)
            lines = []
            reader = threading.Thread(target=lambda: lines.extend(game.stderr))
            reader.start()
            time.sleep(rng.uniform(0.2, 1.5))  # the moment of the kill, at random
            game.send_signal(signal.SIGKILL)
            game.wait()
            reader.join()
            last = {}
            for line in lines:
                m = SAVED.search(line)
                if m:
                    last[m.group(1)] = int(m.group(2))
                    sets += 1
                if TROUBLE.search(line):
                    troubles += 1
                    print("kill %d: %s" % (k, line.strip()), file=sys.stderr)
            if not os.path.exists(os.path.join(folder, "store.sqlite3")):
                continue
            held = read_store(folder)
            lost_coins += max(0, last.get("STORECOINS", 0) - held.get("STORECOINS", 0))
            lost_matches += max(0, last.get("playedCount", 0) - held.get("playedCount", 0))
        held = read_store(folder)
        print("kills %d, values saved by the killed runs %d, coins lost %d, matches lost %d, "
              "lines of trouble %d; the save ends at %d coins, %d matches"
              % (args.kills, sets, lost_coins, lost_matches, troubles,
                 held.get("STORECOINS", 0), held.get("playedCount", 0)))
        return 1 if lost_coins or lost_matches or troubles else 0
    finally:
        shutil.rmtree(folder, ignore_errors=True)


sys.exit(main())
