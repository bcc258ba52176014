#!/usr/bin/env python3
"""Two copies of the game on one save, as a player who starts the game twice
has them: both play at once, piloted, on one data folder; the second one
outlives the first. Nothing either earned may be lost: at the end the store
file holds the coins and the finished matches of both runs (as their reports
asked their stores to add, said on their debug lines) on top of what it
held before, and the second copy said once that the save was in use.

  scripts/save/two_copies.py [--runs 5] [--binary build/default/spinarena]
"""
import argparse
import os
import shutil
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(__file__))
from saved_values import asked, read_store, start_game  # noqa: E402


def wait_for_lock(folder, pid, seconds=60):
    """Waits until process `pid` holds the save's lock, read from the
    kernel's lock table so that looking does not take the lock itself."""
    lock = os.path.join(folder, "store.lock")
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if os.path.exists(lock):
            inode = ":%d " % os.stat(lock).st_ino
            with open("/proc/locks") as table:
                if any(" %d " % pid in line and inode in line + " " for line in table):
                    return
        time.sleep(0.02)
    raise SystemExit("two_copies: the first copy never took the save's lock")


def errors_of(processes):
    """Every process's standard error, read at once: a debug log fills a
    pipe, and a copy blocked on writing it would stop playing."""
    logs = [""] * len(processes)

    def read(i):
        logs[i] = processes[i].communicate()[1]

    readers = [threading.Thread(target=read, args=(i,)) for i in range(len(processes))]
    for r in readers:
        r.start()
    for r in readers:
        r.join()
    return logs


def one_run(binary, seed):
    folder = tempfile.mkdtemp(prefix="spin-two-copies-")
    try:
        first = start_game(binary, folder, 60, seed)
        first.communicate()
        before = read_store(folder)
        # The first copy holds the save before the second starts, so that
        # the second is the one that finds it in use and outlives it.
        a = start_game(binary, folder, 300, seed + 1, debug=True)
        wait_for_lock(folder, a.pid)
        b = start_game(binary, folder, 600, seed + 2, debug=True)
        a_err, b_err = errors_of([a, b])
        got = [(asked(e, "STORECOINS"), asked(e, "playedCount")) for e in (a_err, b_err)]
        after = read_store(folder)
        coins = after.get("STORECOINS", 0) - before.get("STORECOINS", 0)
        matches = after.get("playedCount", 0) - before.get("playedCount", 0)
        want_coins = got[0][0] + got[1][0]
        want_matches = got[0][1] + got[1][1]
        said = (a_err + b_err).count("in use by another running copy")
        print("run seed %d: earned %d + %d coins, %d + %d matches; the save gained %d coins, "
              "%d matches; %d line(s) said the save was in use"
              % (seed, got[0][0], got[1][0], got[0][1], got[1][1], coins, matches, said))
        return want_coins - coins, want_matches - matches, said
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--binary", default="build/default/spinarena")
    args = parser.parse_args()
    lost_coins = lost_matches = 0
    bad = False
    for run in range(args.runs):
        coins, matches, said = one_run(args.binary, 100 * (run + 1))
        lost_coins += coins
        lost_matches += matches
        bad = bad or coins != 0 or matches != 0 or said != 1
    print("%d two-copy runs: coins lost %d, matches lost %d" % (args.runs, lost_coins, lost_matches))
    return 1 if bad else 0


sys.exit(main())
