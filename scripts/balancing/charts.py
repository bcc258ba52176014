"""The pictures of a batch, or of two on the same axes, as PNG bytes. Each
chart takes [(name, summary), ...]; a second batch is drawn over the first."""

import io

import matplotlib

matplotlib.use("Agg")  # files only: no display is needed or wanted

import matplotlib.pyplot as plt  # noqa: E402  (after the backend is chosen)

from .summary import coins_per_minute as _rate  # noqa: E402

COLOURS = ["#2f6db5", "#d9622b"]
plt.rcParams.update({
    "figure.dpi": 100, "font.size": 10, "axes.spines.top": False, "axes.spines.right": False,
    "axes.grid": True, "grid.alpha": 0.3, "legend.frameon": False,
})


def _png(fig):
    out = io.BytesIO()
    fig.tight_layout()
    fig.savefig(out, format="png")
    plt.close(fig)
    return out.getvalue()


def _shares(values):
    """Histogram weights that make bars shares of the batch's matches, so
    that batches of different sizes compare."""
    return [1 / len(values)] * len(values)


def _figure():
    return plt.subplots(figsize=(6.4, 3.6))


def survival(batches):
    fig, ax = _figure()
    for i, (name, s) in enumerate(batches):
        curve = s["survival_curve"]
        xs = [t for t, _ in curve]
        ys = [share for _, share in curve]
        # Held level after the last death, out to the longest match.
        longest = s["match_seconds"]["max"] or 0
        if longest > xs[-1]:
            xs.append(longest)
            ys.append(ys[-1])
        ax.step(xs, ys, where="post", color=COLOURS[i], label=f"{name} ({len(s['matches'])})",
                linewidth=2)
    ax.set_ylim(0, 1.02)
    ax.set_xlabel("game seconds since the match began")
    ax.set_ylabel("share of matches still alive")
    ax.set_title("Survival (a quit leaves the count alive)")
    ax.legend()
    return _png(fig)


def distribution(batches, key, title, xlabel):
    fig, ax = _figure()
    values = [[m[key] for m in s["matches"]] for _, s in batches]
    top = max((max(v) for v in values if v), default=1)
    step = max(1, round(top / 30))
    bins = list(range(0, top + 2 * step, step))
    for i, ((name, _), v) in enumerate(zip(batches, values)):
        if not v:
            continue
        ax.hist(v, bins=bins, weights=_shares(v), color=COLOURS[i],
                alpha=0.45 if len(batches) > 1 else 0.8,
                label=f"{name}: mean {sum(v) / len(v):.1f}", edgecolor="white", linewidth=0.5)
    ax.set_title(title)
    ax.set_xlabel(xlabel)
    ax.set_ylabel("share of matches")
    ax.legend()
    return _png(fig)


def _grouped_bars(ax, batches, categories, share_of):
    width = 0.8 / len(batches)
    for i, (name, s) in enumerate(batches):
        xs = [j + (i - (len(batches) - 1) / 2) * width for j in range(len(categories))]
        ax.bar(xs, [share_of(s, c) for c in categories], width=width, color=COLOURS[i],
               label=name)
    ax.set_xticks(range(len(categories)))
    ax.set_xticklabels(categories)


def endings(batches):
    fig, ax = _figure()
    categories = [c for c in batches[0][1]["endings"]
                  if any(s["endings"].get(c) for _, s in batches)]

    def share(s, c):
        total = sum(s["endings"].values())
        return s["endings"].get(c, 0) / total if total else 0

    _grouped_bars(ax, batches, categories, share)
    ax.set_xticklabels([c.replace("eaten by ", "eaten by\n").replace(" (", "\n(")
                        for c in categories], fontsize=8)
    ax.set_ylabel("share of matches")
    ax.set_title("How matches ended (eaten: by a bot of this mass)")
    if len(batches) > 1:
        ax.legend()
    return _png(fig)


def coins_per_minute(batches):
    fig, ax = _figure()
    values = [[_rate(m) for m in s["matches"]] for _, s in batches]
    # A match of a few seconds with one coin in it would stretch the axis
    # far out; the last bar holds everything from the 99th percentile on.
    everything = sorted(v for vs in values for v in vs)
    top = everything[int(0.99 * (len(everything) - 1))] if everything else 1
    top = top or 1
    bins = [top * k / 25 for k in range(26)]
    for i, ((name, s), v) in enumerate(zip(batches, values)):
        if not v:
            continue
        pooled = s["headline"]["coins_per_minute"]
        label = f"{name}: {pooled:.0f} a minute overall" if pooled is not None else name
        ax.hist([min(x, top) for x in v], bins=bins, weights=_shares(v), color=COLOURS[i],
                alpha=0.45 if len(batches) > 1 else 0.8, label=label, edgecolor="white",
                linewidth=0.5)
    ax.set_title("Coins per minute of match (25 a coin)")
    ax.set_xlabel(f"coins per minute (the last bar: {top:.0f} or more)")
    ax.set_ylabel("share of matches")
    ax.legend()
    return _png(fig)


def bots_eaten(batches):
    fig, ax = _figure()
    top = max((max(map(int, s["bots_eaten"]["counts"]), default=0) for _, s in batches),
              default=0)
    categories = [str(k) for k in range(top + 1)]

    def share(s, c):
        n = len(s["matches"])
        return s["bots_eaten"]["counts"].get(c, 0) / n if n else 0

    _grouped_bars(ax, batches, categories, share)
    if top > 20:
        ax.set_xticks(range(0, top + 1, 5))
        ax.set_xticklabels([str(k) for k in range(0, top + 1, 5)])
    ax.set_xlabel("bots eaten in the match")
    ax.set_ylabel("share of matches")
    ax.set_title("Bots eaten per match")
    if len(batches) > 1:
        ax.legend()
    return _png(fig)


def all_charts(batches):
    """(title, png) of every chart, in the page's order."""
    return [
        ("Survival", survival(batches)),
        ("Final size", distribution(batches, "final_size", "Final size on the result page",
                                    "final size")),
        ("Peak mass", distribution(batches, "peak_mass", "Peak mass of the player's bodies",
                                   "peak mass")),
        ("Endings", endings(batches)),
        ("Coins per minute", coins_per_minute(batches)),
        ("Bots eaten", bots_eaten(batches)),
    ]
