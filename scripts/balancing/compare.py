"""Two batches side by side: the change of each headline figure from A to B,
with a bootstrap confidence interval over matches."""

import json
import os
import random

from . import summary

RESAMPLES = 2000
LEVEL = 0.95


class NotABatch(Exception):
    pass


def load_summary(folder):
    path = os.path.join(folder, "summary.json")
    if not os.path.isdir(folder):
        raise NotABatch(f"{folder} is not a folder")
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except FileNotFoundError:
        raise NotABatch(f"{folder} holds no summary.json: give a folder written by a batch")
    except (OSError, ValueError) as e:
        raise NotABatch(f"{path} cannot be read: {e}")
    if not isinstance(data, dict) or not isinstance(data.get("matches"), list):
        raise NotABatch(f"{path} has no match list: was it written by this tool?")
    return data


def bootstrap_change(a, b, resamples=RESAMPLES, seed=1):
    """For each headline figure: its value in A and in B, the change B - A
    and the interval holding the middle LEVEL of the changes seen when the
    matches of each batch are drawn again with replacement. A figure that
    some resamples leave undefined (a median survival never reached) keeps
    the interval of the resamples that define it, and says how many did."""
    rng = random.Random(seed)  # the same folders give the same page
    base_a, base_b = summary.headline(a), summary.headline(b)
    changes = {k: [] for k in base_a if k != "matches"}
    for _ in range(resamples if a and b else 0):
        ha = summary.headline(rng.choices(a, k=len(a)))
        hb = summary.headline(rng.choices(b, k=len(b)))
        for k in changes:
            if ha[k] is not None and hb[k] is not None:
                changes[k].append(hb[k] - ha[k])
    out = {}
    tail = (1 - LEVEL) / 2
    for k, seen in changes.items():
        va, vb = base_a[k], base_b[k]
        entry = {"a": va, "b": vb, "change": vb - va if va is not None and vb is not None else None,
                 "low": None, "high": None, "resamples": len(seen)}
        if seen:
            seen.sort()
            entry["low"] = seen[int(tail * (len(seen) - 1))]
            entry["high"] = seen[int((1 - tail) * (len(seen) - 1))]
        out[k] = entry
    return out


def verdict(key, entry):
    """Whether the interval leaves out zero, and which way that is for a player."""
    if entry["low"] is None or entry["change"] is None:
        return "not known"
    if entry["low"] <= 0 <= entry["high"]:
        return "no clear change"
    better = summary.HEADLINE_BETTER.get(key)
    up = entry["low"] > 0
    if better is None:
        return "up" if up else "down"
    return ("up" if up else "down") + (", better for the player" if (better > 0) == up
                                       else ", worse for the player")


def number(v):
    if v is None:
        return "-"
    if isinstance(v, int):
        return str(v)
    return f"{v:.3g}" if abs(v) < 10 else f"{v:.1f}"


def change_lines(changes, name_a, name_b):
    rows = [("figure", name_a, name_b, "change", f"{LEVEL:.0%} interval", "")]
    for k, e in changes.items():
        interval = (f"[{number(e['low'])}, {number(e['high'])}]" if e["low"] is not None
                    else "-")
        rows.append((k, number(e["a"]), number(e["b"]), number(e["change"]), interval,
                     verdict(k, e)))
    widths = [max(len(r[i]) for r in rows) for i in range(len(rows[0]))]
    return ["  ".join(c.ljust(w) for c, w in zip(r, widths)).rstrip() for r in rows]
