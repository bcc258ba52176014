"""index.html: one self-contained page (charts inline as data, no script, no
link out), so that it opens from the file system anywhere."""

import base64
import html

from . import charts
from .compare import LEVEL, number, verdict
from .summary import HEADLINE_LABELS

STYLE = """
body { font-family: sans-serif; margin: 2em auto; max-width: 1340px; color: #222;
       padding: 0 1em; }
h1 { font-size: 1.5em; margin-bottom: 0.2em; }
p.command { font-family: monospace; background: #f3f3f3; padding: 0.5em; overflow-x: auto; }
table { border-collapse: collapse; margin: 1em 0; }
td, th { padding: 0.25em 0.8em; border-bottom: 1px solid #ddd; text-align: right; }
td:first-child, th:first-child { text-align: left; }
.charts { display: grid; grid-template-columns: repeat(auto-fill, minmax(640px, 1fr)); gap: 1em; }
.charts img { width: 100%; max-width: 640px; }
.failed { color: #a02020; }
.tables { display: flex; gap: 3em; flex-wrap: wrap; align-items: flex-start; }
"""


def _img(title, png):
    data = base64.b64encode(png).decode("ascii")
    return f'<figure><img alt="{html.escape(title)}" src="data:image/png;base64,{data}"></figure>'


def _table(rows, head):
    out = ["<table>", "<tr>" + "".join(f"<th>{html.escape(h)}</th>" for h in head) + "</tr>"]
    for row in rows:
        out.append("<tr>" + "".join(f"<td>{html.escape(str(c))}</td>" for c in row) + "</tr>")
    out.append("</table>")
    return "\n".join(out)


def _batch_rows(s):
    b = s["batch"]
    per = b.get("game_seconds_per_wall_second")
    return [
        ("seeds", b.get("seeds", "-")),
        ("runs asked for", b.get("runs", "-")),
        ("runs failed", b.get("failed_runs", 0)),
        ("matches finished", len(s["matches"])),
        ("wall time of the batch", f"{b['wall_seconds']:.1f} s" if b.get("wall_seconds") else "-"),
        ("game seconds played", f"{b['game_seconds']:.0f}"),
        ("game seconds per wall second", f"{per:.0f}" if per else "-"),
        ("parallel runs", b.get("jobs", "-")),
    ]


def _failures(s):
    failures = s["batch"].get("failures") or []
    if not failures:
        return ""
    items = "".join(f"<li>{html.escape(str(f.get('seed', f.get('file'))))}: "
                    f"{html.escape(f['reason'])}</li>" for f in failures)
    return f'<h2 class="failed">{len(failures)} failed</h2><ul class="failed">{items}</ul>'


def _page(title, body):
    return ("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
            f"<title>{html.escape(title)}</title><style>{STYLE}</style></head><body>\n"
            f"{body}\n</body></html>\n")


def batch_page(s):
    b = s["batch"]
    h = s["headline"]
    body = [f"<h1>Balance: {html.escape(b.get('name', 'batch'))}</h1>"]
    if b.get("command"):
        body.append(f'<p class="command">{html.escape(b["command"])}</p>')
    body.append('<div class="tables">')
    body.append(_table(_batch_rows(s), ["batch", ""]))
    body.append(_table([(HEADLINE_LABELS.get(k, k), number(v)) for k, v in h.items()],
                       ["headline figure", "value"]))
    body.append("</div>")
    body.append(_failures(s))
    body.append('<div class="charts">')
    body += [_img(t, png) for t, png in charts.all_charts([(b.get("name", "batch"), s)])]
    body.append("</div>")
    return _page("Balance: " + b.get("name", "batch"), "\n".join(body))


def compare_page(name_a, a, name_b, b, changes):
    body = [f"<h1>Balance: {html.escape(name_a)} against {html.escape(name_b)}</h1>"]
    for name, s in ((name_a, a), (name_b, b)):
        if s["batch"].get("command"):
            body.append(f'<p class="command">{html.escape(name)}: '
                        f'{html.escape(s["batch"]["command"])}</p>')
    rows = []
    for k, e in changes.items():
        interval = f"{number(e['low'])} to {number(e['high'])}" if e["low"] is not None else "-"
        rows.append((HEADLINE_LABELS.get(k, k), number(e["a"]), number(e["b"]), number(e["change"]), interval,
                     verdict(k, e)))
    body.append(_table(rows, ["figure", name_a, name_b, "change", f"{LEVEL:.0%} interval",
                              "reading"]))
    body.append("<p>Intervals: bootstrap over matches (each batch's matches drawn again "
                "with replacement).</p>")
    body.append(_table([(r[0], r[1], rb[1]) for r, rb in zip(_batch_rows(a), _batch_rows(b))],
                       ["batch", name_a, name_b]))
    body.append(_failures(a) + _failures(b))
    body.append('<div class="charts">')
    body += [_img(t, png) for t, png in charts.all_charts([(name_a, a), (name_b, b)])]
    body.append("</div>")
    return _page(f"Balance: {name_a} against {name_b}", "\n".join(body))
