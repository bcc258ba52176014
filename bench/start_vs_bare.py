#!/usr/bin/env python3
"""Start-up and memory of the game's window against a bare SDL program.

Starts one Xvfb, then runs the bare program (bench_bare_start) and the game
(--scene Splash, Menu and InGame, one frame each) in turns, several times,
and prints for each the median and the fastest time from the spawn to the
line it prints at its first frame, and its peak resident memory. The
"paired" ratio is the median of each turn's time over the bare program's
in the same turn: the load of a shared machine drifts over a run, and a
pair started a fraction of a second apart shares it.

    bench/start_vs_bare.py [--runs 7] [--build build/default] [--before OTHER_BUILD]

With --before, the game of another build (the main commit a change is
based on) runs in the same turns, so before and after share the load.
With --paint, the pictures kept in the data folder are deleted before each
start of the game, so that every start paints what it shows, as a player's
first start does (and the first after an update).
"""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import tempfile
import time

LINE = re.compile(rb"first frame shown")


def run(command, env):
    """Milliseconds from the spawn to the first-frame line, and peak KB."""
    start = time.perf_counter()
    child = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE)
    seen = None
    for line in child.stderr:
        if seen is None and LINE.search(line):
            seen = (time.perf_counter() - start) * 1000
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0 or seen is None:
        raise SystemExit(f"{' '.join(command)} failed ({child.returncode})")
    return seen, usage.ru_maxrss


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--build", default="build/default")
    parser.add_argument("--before", help="a build directory whose game runs alongside")
    parser.add_argument("--json", help="also write the ratios to this file, by build and scene")
    parser.add_argument("--paint", action="store_true",
                        help="delete the kept pictures before each start of the game")
    args = parser.parse_args()

    display = ":97"
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    env = dict(os.environ, DISPLAY=display)
    # A data folder for each build: each keeps its pictures under its own
    # key, and one folder would have the two paint over each other's.
    folders = {}

    def game(build, scene):
        data = folders.setdefault(build, tempfile.mkdtemp(prefix="spin-start-"))
        # One seed for every run: each start of a scene shows the same first
        # frame (the same spinner designs among them).
        return [os.path.join(build, "spinarena"), "--window", "1280x720", "--log-level", "debug",
                "--data-dir", data, "--seed", "1", "--seconds", "0.001", "--scene", scene]

    cases = {"bare SDL program": [os.path.join(args.build, "bench", "bench_bare_start")]}
    for label, scene in (("splash", "Splash"), ("menu", "Menu"), ("match", "InGame")):
        if args.before:
            cases[f"before, {label}"] = game(args.before, scene)
        cases[f"game, {label}"] = game(args.build, scene)
    try:
        # The saved progress and the pictures kept from earlier runs exist
        # from here on, as on any start but a player's first.
        for name, command in cases.items():
            if name != "bare SDL program":
                run(command, env)
        results = {name: [] for name in cases}
        for _ in range(args.runs):
            for name, command in cases.items():
                if args.paint:
                    for data in folders.values():
                        shutil.rmtree(os.path.join(data, "pictures"), ignore_errors=True)
                results[name].append(run(command, env))
    finally:
        xvfb.terminate()
    bare_ms = statistics.median(ms for ms, _ in results["bare SDL program"])
    bare_fastest = min(ms for ms, _ in results["bare SDL program"])
    bare_kb = statistics.median(kb for _, kb in results["bare SDL program"])
    # The fastest run is the one the machine's other work disturbed least:
    # on a loaded machine its ratio moves less than the median's.
    bare_rows = results["bare SDL program"]
    print(f"spawn to the first frame, median and fastest of {args.runs}, the median of each "
          f"turn's ratio (paired); peak resident memory")
    for name, rows in results.items():
        ms = statistics.median(r[0] for r in rows)
        fastest = min(r[0] for r in rows)
        paired = statistics.median(r[0] / b[0] for r, b in zip(rows, bare_rows))
        kb = statistics.median(r[1] for r in rows)
        print(f"  {name:18} {ms:7.1f} ms ({ms / bare_ms:4.2f}x)  fastest {fastest:6.1f} ms "
              f"({fastest / bare_fastest:4.2f}x)  paired {paired:4.2f}x   "
              f"{kb / 1024:6.1f} MB ({kb / bare_kb:4.2f}x)")
    if args.json:
        out = {}
        for name, rows in results.items():
            if ", " not in name:
                continue
            build, scene = name.split(", ")
            ms = statistics.median(r[0] for r in rows)
            kb = statistics.median(r[1] for r in rows)
            paired = statistics.median(r[0] / b[0] for r, b in zip(rows, bare_rows))
            out.setdefault(build, {})[scene] = {"ms": ms, "ratio": ms / bare_ms,
                                                "paired_ratio": paired,
                                                "memory_ratio": kb / bare_kb}
        with open(args.json, "w") as f:
            json.dump(out, f, indent=1)


if __name__ == "__main__":
    main()
