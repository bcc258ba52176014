"""The figures of a batch, from its run reports: plain numbers only, so that
they can be written to summary.json, compared and tested without a chart."""

import math
import statistics

# Mass bands of the bot that ate the player's last body. The last band has
# no upper end.
EATER_BANDS = [(0, 25), (25, 50), (50, 100), (100, 200), (200, None)]

# Game seconds at which the survival curve's share is a headline figure.
SURVIVAL_MARK = 60


def band_name(low, high):
    return f"{low}+" if high is None else f"{low}-{high - 1}"


def eater_band(mass):
    for low, high in EATER_BANDS:
        if mass >= low and (high is None or mass < high):
            return band_name(low, high)
    return band_name(*EATER_BANDS[0])  # a negative mass is no band of its own


def matches_of(reports):
    """Every match record of the reports, each with the seed of its run."""
    out = []
    for report in reports:
        for record in report.get("matches", []):
            out.append(dict(record, seed=report.get("seed")))
    return out


def duration(match):
    return max(0.0, match["end_seconds"] - match["start_seconds"])


def survival_curve(matches):
    """Share of matches still alive against game time since the match began,
    as steps [(t, share)] starting at (0, 1). A quit is not a death: the
    match leaves the count alive (a censored time, as in Kaplan and Meier's
    estimate), so the share falls only at deaths."""
    events = sorted((duration(m), m["end"] == "eaten") for m in matches)
    curve = [(0.0, 1.0)]
    at_risk = len(events)
    share = 1.0
    i = 0
    while i < len(events):
        t = events[i][0]
        deaths = leaving = 0
        while i < len(events) and events[i][0] == t:
            deaths += events[i][1]
            leaving += 1
            i += 1
        if deaths:
            share *= 1 - deaths / at_risk
            curve.append((t, share))
        at_risk -= leaving
    return curve


def share_alive_at(curve, t):
    share = 1.0
    for when, s in curve:
        if when > t:
            break
        share = s
    return share


def median_survival(curve):
    """The first time the share alive is at or below one half, or None when
    it never gets there."""
    for when, s in curve:
        if s <= 0.5:
            return when
    return None


def describe(values):
    if not values:
        return {"count": 0, "mean": None, "median": None, "p10": None, "p90": None,
                "min": None, "max": None}
    ordered = sorted(values)

    def quantile(q):
        # Nearest rank: a value that was seen, which reads better for counts.
        return ordered[min(len(ordered) - 1, max(0, math.ceil(q * len(ordered)) - 1))]

    return {"count": len(values), "mean": statistics.fmean(values),
            "median": statistics.median(values), "p10": quantile(0.1), "p90": quantile(0.9),
            "min": ordered[0], "max": ordered[-1]}


def endings(matches):
    """How matches ended: "quit", "eaten by <band>", or "eaten (bot not
    known)"; every key present, in a fixed order."""
    out = {"quit": 0}
    for low, high in EATER_BANDS:
        out["eaten by " + band_name(low, high)] = 0
    out["eaten (bot not known)"] = 0
    for m in matches:
        if m["end"] != "eaten":
            out["quit"] += 1
        elif m.get("eater"):
            out["eaten by " + eater_band(m["eater"]["mass"])] += 1
        else:
            out["eaten (bot not known)"] += 1
    return out


def coins_per_minute(match):
    minutes = duration(match) / 60
    return match["coins_collected"] / minutes if minutes > 0 else 0.0


def headline(matches):
    """The few figures a tuning change is judged by, from match records
    alone (so that they can be recomputed on resampled matches)."""
    n = len(matches)
    curve = survival_curve(matches)
    total_minutes = sum(duration(m) for m in matches) / 60
    first_bot = [m["first_bot_seconds"] for m in matches if m.get("first_bot_seconds") is not None]
    return {
        "matches": n,
        f"alive_at_{SURVIVAL_MARK}s": share_alive_at(curve, SURVIVAL_MARK) if n else None,
        "median_survival_seconds": median_survival(curve),
        "share_eaten": sum(m["end"] == "eaten" for m in matches) / n if n else None,
        "final_size_mean": statistics.fmean(m["final_size"] for m in matches) if n else None,
        "peak_mass_mean": statistics.fmean(m["peak_mass"] for m in matches) if n else None,
        "bots_eaten_mean": statistics.fmean(m["bots_eaten"] for m in matches) if n else None,
        # Pooled over all match time: short matches do not swing it.
        "coins_per_minute": (sum(m["coins_collected"] for m in matches) / total_minutes
                             if total_minutes > 0 else None),
        "first_bot_seconds_median": statistics.median(first_bot) if first_bot else None,
    }


# What the page calls each headline figure.
HEADLINE_LABELS = {
    "matches": "matches finished",
    f"alive_at_{SURVIVAL_MARK}s": f"share alive {SURVIVAL_MARK} s into a match",
    "median_survival_seconds": "median survival (game s)",
    "share_eaten": "share of matches ended by being eaten",
    "final_size_mean": "mean final size",
    "peak_mass_mean": "mean peak mass",
    "bots_eaten_mean": "mean bots eaten per match",
    "coins_per_minute": "coins per minute of match",
    "first_bot_seconds_median": "median game s to the first bot eaten",
}

# Which way is better for a player, for the terminal's arrows; None: neither.
HEADLINE_BETTER = {
    "matches": None, f"alive_at_{SURVIVAL_MARK}s": 1, "median_survival_seconds": 1,
    "share_eaten": -1, "final_size_mean": 1, "peak_mass_mean": 1, "bots_eaten_mean": 1,
    "coins_per_minute": 1, "first_bot_seconds_median": -1,
}


def summarize(reports, batch):
    """summary.json of a batch: `batch` tells how it was run (options, wall
    time, failures); the rest comes from the reports."""
    matches = matches_of(reports)
    game_seconds = sum(r.get("game_seconds", 0) for r in reports)
    wall = batch.get("wall_seconds")
    bots = [m["bots_eaten"] for m in matches]
    return {
        "batch": dict(batch, runs_read=len(reports), game_seconds=game_seconds,
                      game_seconds_per_wall_second=(game_seconds / wall if wall else None)),
        "headline": headline(matches),
        "survival_curve": [[t, s] for t, s in survival_curve(matches)],
        "final_size": describe([m["final_size"] for m in matches]),
        "peak_mass": describe([m["peak_mass"] for m in matches]),
        "endings": endings(matches),
        "coins_per_minute": describe([coins_per_minute(m) for m in matches]),
        "bots_eaten": dict(describe(bots),
                           counts={str(k): bots.count(k) for k in sorted(set(bots))}),
        "match_seconds": describe([duration(m) for m in matches]),
        "matches": matches,
    }
