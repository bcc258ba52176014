#!/usr/bin/env python3
"""Writes the "where it stands" table of docs/performance.md.

Reads what bench/side_by_side.sh left in its results folder (Google
Benchmark JSON files, /usr/bin/time lines and the start-up script's JSON,
one set per build) and prints a markdown table: one row per measure, one
column per build, and the goal. With --doc FILE the table also replaces the
one between the two marker comments in FILE.

    bench/where_it_stands.py RESULTS_DIR [--doc docs/performance.md]
"""
import argparse
import json
import os
import re
import sys

BEGIN = "<!-- where-it-stands: written by bench/side_by_side.sh -->"
END = "<!-- end of where-it-stands -->"
DOTS = (500, 5000, 50000)
SCALES = (1, 4, 16, 64)
SPRITES = (500, 2000, 10000)


def medians(path):
    """run name -> the median's record, from a Google Benchmark JSON file."""
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        data = json.load(f)
    out = {}
    for b in data.get("benchmarks", []):
        if b.get("aggregate_name", "median") == "median":
            out[b.get("run_name", b["name"])] = b
    return out


def micros(record):
    scale = {"ns": 1e-3, "us": 1, "ms": 1e3, "s": 1e6}[record.get("time_unit", "ns")]
    return record["cpu_time"] * scale


def find(results, prefix):
    for name, record in results.items():
        if name.startswith(prefix):
            return record
    return None


def joined(values, fmt):
    if all(v is None for v in values):
        return "—"
    return " / ".join("—" if v is None else fmt(v) for v in values)


def build_column(folder, start):
    """measure key -> text for one build's results; `start` its start-up ratios."""
    physics = medians(os.path.join(folder, "physics_step.json"))
    floor = medians(os.path.join(folder, "match_floor.json"))
    step = medians(os.path.join(folder, "match_step.json"))
    render = medians(os.path.join(folder, "render_frame.json"))
    col = {}

    def ratio(dots, queries):
        layer = find(physics, f"BM_PhysicsLayer/dots:{dots}/queries:{queries}")
        tree = find(physics, f"BM_TreeFloor/dots:{dots}/queries:{queries}")
        return micros(layer) / micros(tree) if layer and tree else None

    for queries in (0, 1, 60):
        col[f"physics/{queries}"] = joined([ratio(d, queries) for d in DOTS], "{:.2f}".format)
    col["physics/us"] = joined(
        [micros(r) if (r := find(physics, f"BM_PhysicsLayer/dots:{d}/queries:1")) else None
         for d in DOTS], "{:.1f} µs".format)

    bare = find(floor, "BM_BareMatchFloor")
    for key, name in (("piloted", "BM_HeadlessPiloted"), ("match", "BM_HeadlessMatch")):
        r = find(floor, name)
        if not r:
            col[key] = "—"
            continue
        text = f"{micros(r) / 1e3:.0f} ms ({r.get('x_real_time', 0):,.0f}×)"
        if bare:
            text += f", {micros(r) / micros(bare):.2f}× the bare match"
        if "player_bodies" in r:
            text += f", {r['player_bodies']:.2f} player bodies"
        col[key] = text
    col["bare"] = f"{micros(bare) / 1e3:.0f} ms ({bare.get('x_real_time', 0):,.0f}×)" if bare else "—"
    stepped = find(floor, "BM_SteppedMatchFloor")
    col["stepped"] = f"{micros(stepped) / 1e3:.0f} ms" if stepped else "—"

    for arena in ("grown_arena", "fixed_arena"):
        col[arena] = joined(
            [micros(r) if (r := step.get(f"BM_MatchFixedStep/{arena}/{s}")) else None
             for s in SCALES], lambda v: f"{v:,.1f}" if v < 100 else f"{v:,.0f}")
        if col[arena] != "—":
            col[arena] += " µs"
    warm = step.get("BM_MatchFixedStep/grown_arena/1")
    piloted = find(step, "BM_PilotedHeadlessFrame")
    col["allocs"] = joined([warm.get("allocs_per_step") if warm else None,
                            piloted.get("allocs_per_frame") if piloted else None], "{:.2g}".format)

    col["render"] = joined(
        [r.get("ratio") if (r := find(render, f"BM_FrameAgainstBare/sprites:{s}/")) else None
         for s in SPRITES], "{:.2f}".format)

    col["start"] = joined([start.get(s, {}).get("ratio") for s in ("splash", "menu", "match")],
                          "{:.2f}".format)
    col["window_memory"] = joined(
        [start.get(s, {}).get("memory_ratio") for s in ("splash", "menu", "match")], "{:.2f}".format)

    memory = []
    for run in ("piloted", "match"):
        path = os.path.join(folder, f"headless_{run}.time")
        kb = None
        if os.path.exists(path):
            m = re.search(r"(\d+) KB", open(path).read())
            kb = int(m.group(1)) if m else None
        memory.append(kb / 1024 if kb else None)
    col["headless_memory"] = joined(memory, "{:.1f} MB".format)
    return col


ROWS = [
    ("physics/0", "physics step ÷ Box2D floor, no queries, 500 / 5,000 / 50,000 dots", "≤ 1.0"),
    ("physics/1", "the same, the game's 1.35 queries per step", "≤ 1.0"),
    ("physics/60", "the same, 60 queries per step", "≤ 1.0"),
    ("physics/us", "physics step with the game's queries, CPU time", ""),
    ("piloted", "headless 600 s with the pilot, from the splash", "≥ 1,500×, ≤ 1.25×"),
    ("match", "headless 600 s match, no pilot (timed while a body of the player's lives)", "≥ 2,000×, ≤ 0.7×"),
    ("bare", "the bare match (`BM_BareMatchFloor`)", ""),
    ("stepped", "the first bare match, stepped (`BM_SteppedMatchFloor`)", ""),
    ("grown_arena", "one fixed step at 1 / 4 / 16 / 64×, arena grown", "≤ n^1.25"),
    ("fixed_arena", "the same, fixed 55 × 56 arena", "64× ≤ 2 ms"),
    ("allocs", "heap allocations, warm fixed step / piloted frame", "0"),
    ("render", "rendered frame ÷ bare SDL program, 500 / 2,000 / 10,000 sprites", "≤ 1.1"),
    ("start", "spawn to first frame ÷ bare SDL program: splash / menu / match", "≤ 1.15 / 1.3 / 1.3"),
    ("window_memory", "peak memory, window: splash / menu / match ÷ bare", "≤ 1.25"),
    ("headless_memory", "peak memory, headless 600 s, pilot / match", "≤ 15 MB"),
]


def table(results):
    with open(os.path.join(results, "builds.json")) as f:
        meta = json.load(f)
    start_path = os.path.join(results, "start.json")
    start = json.load(open(start_path)) if os.path.exists(start_path) else {}
    columns = [build_column(os.path.join(results, b["folder"]), start.get(b["start"], {}))
               for b in meta["builds"]]
    lines = [f"Measured {meta['date']}, load average {meta['load']} on {meta['cores']} cores; "
             "medians, each build pinned to the same core.", ""]
    names = [b["label"] for b in meta["builds"]]
    lines.append("| measure | " + " | ".join(names) + " | goal |")
    lines.append("|---|" + "---:|" * len(names) + "---|")
    for key, label, goal in ROWS:
        lines.append(f"| {label} | " + " | ".join(c.get(key, "—") for c in columns) + f" | {goal} |")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("results")
    parser.add_argument("--doc", help="a markdown file whose marked table to replace")
    args = parser.parse_args()
    text = table(args.results)
    sys.stdout.write(text)
    if args.doc:
        with open(args.doc) as f:
            doc = f.read()
        if BEGIN not in doc or END not in doc:
            raise SystemExit(f"{args.doc} has no where-it-stands markers")
        head, rest = doc.split(BEGIN, 1)
        _, tail = rest.split(END, 1)
        with open(args.doc, "w") as f:
            f.write(head + BEGIN + "\n" + text + END + tail)


if __name__ == "__main__":
    main()
