"""The sweep's page: index.html with a section per location, its plots as PNG files in plots/,
and figures.json beside it with the same numbers."""

import html
import json
import math
import pathlib

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402  (after the backend choice)

COLOURS = ["#1f5fa8", "#d0621b", "#2e8b57", "#8e44ad"]


def _hist(ax, figs, names, key_fn, xlabel):
    for c, n in enumerate(names):
        s = key_fn(figs["variants"][n])
        if not s or "histogram" not in s:
            continue
        h = s["histogram"]
        colour = COLOURS[c % len(COLOURS)]
        ax.stairs(h["counts"], h["edges"], color=colour, linewidth=1.6,
                  fill=len(names) == 1, alpha=0.35 if len(names) == 1 else 1.0,
                  label=f"{n} (n={s['n']})")
        if s["n"]:
            ax.axvline(s["median"], color=colour, linestyle="--", linewidth=1)
            ax.axvspan(s["p10"], s["p90"], color=colour, alpha=0.08)
    ax.set_xlabel(xlabel)
    ax.set_ylabel("runs")
    ax.legend(fontsize=7, loc="upper right")


def _loc(i):
    return lambda v: v["locations"].get(i)


def _grid(count, width=3.6, height=2.6, cols=3):
    cols = max(1, min(cols, count))
    rows = max(1, math.ceil(count / cols))
    fig, axes = plt.subplots(rows, cols, figsize=(width * cols, height * rows), squeeze=False)
    for ax in axes.flat[count:]:
        ax.set_visible(False)
    return fig, list(axes.flat)


def plot_location(figs, names, i, plots):
    """Writes the location's PNGs; returns their names."""
    made = []
    first = next(figs["variants"][n]["locations"][i] for n in names if i in figs["variants"][n]["locations"])

    fig, ax = plt.subplots(figsize=(7, 3.4))
    _hist(ax, figs, names, lambda v: (_loc(i)(v) or {}).get("finish_minutes"), "minutes to finish")
    ax.set_title(f"Location {i}: time to finish (dashed: median; shaded: p10-p90)", fontsize=10)
    made.append(_save(fig, plots / f"location{i}-finish.png"))

    labels = list(first["milestone_seconds"])
    for n in names:
        for lb in (figs["variants"][n]["locations"].get(i) or {}).get("milestone_seconds", {}):
            if lb not in labels:
                labels.append(lb)
    if labels:
        fig, axes = _grid(len(labels))
        for ax, lb in zip(axes, labels):
            _hist(ax, figs, names, lambda v, lb=lb: (_loc(i)(v) or {}).get("milestone_seconds", {}).get(lb),
                  "seconds from the location's start")
            ax.set_title(lb, fontsize=9)
        fig.suptitle(f"Location {i}: time to each milestone", fontsize=10)
        made.append(_save(fig, plots / f"location{i}-milestones.png"))

    fig, axes = plt.subplots(1, 2, figsize=(10, 3.2))
    _hist(axes[0], figs, names, lambda v: (_loc(i)(v) or {}).get("stall_seconds"), "stall length (s)")
    axes[0].set_title("every stall (nothing affordable to buy)", fontsize=9)
    _hist(axes[1], figs, names, lambda v: (_loc(i)(v) or {}).get("longest_stall_seconds"),
          "longest stall of a run (s)")
    axes[1].set_title("longest stall per run", fontsize=9)
    fig.suptitle(f"Location {i}: stalls", fontsize=10)
    made.append(_save(fig, plots / f"location{i}-stalls.png"))

    keys = sorted({k for n in names for k in (_loc(i)(figs["variants"][n]) or {}).get("resources", {})})
    if keys:
        fig, axes = _grid(len(keys))
        for ax, k in zip(axes, keys):
            for c, n in enumerate(names):
                b = (_loc(i)(figs["variants"][n]) or {}).get("resources", {}).get(k)
                if not b or not b["t"]:
                    continue
                colour = COLOURS[c % len(COLOURS)]
                ax.fill_between(b["t"], b["p10"], b["p90"], color=colour, alpha=0.2, linewidth=0)
                ax.plot(b["t"], b["median"], color=colour, linewidth=1.4, label=n)
            ax.set_title(k, fontsize=9)
            ax.set_xlabel("seconds from the location's start")
            if len(names) > 1:
                ax.legend(fontsize=7)
        fig.suptitle(f"Location {i}: resources (line: median; band: p10-p90)", fontsize=10)
        made.append(_save(fig, plots / f"location{i}-resources.png"))
    return made


def _save(fig, path):
    fig.tight_layout()
    fig.savefig(path, dpi=90)
    plt.close(fig)
    return path.name


def _fmt(x):
    return "–" if x is None else (f"{x:.2f}" if isinstance(x, float) else str(x))


def _dist_rows(figs, names, i, pick, unit):
    rows = []
    for n in names:
        s = pick((_loc(i)(figs["variants"][n]) or {}))
        if not s:
            continue
        rows.append(f"<tr><td>{html.escape(n)}</td><td>{s['n']}</td><td>{_fmt(s.get('median'))}</td>"
                    f"<td>{_fmt(s.get('p10'))}</td><td>{_fmt(s.get('p90'))}</td>"
                    f"<td>{_fmt(s.get('missing', ''))}</td><td>{unit}</td></tr>")
    return rows


def write_page(out, figs, identity):
    out = pathlib.Path(out)
    plots = out / "plots"
    plots.mkdir(exist_ok=True)
    names = list(figs["variants"])
    (out / "figures.json").write_text(json.dumps({"sweep": identity, **figs}, indent=1) + "\n",
                                      encoding="utf-8")
    indices = sorted({i for n in names for i in figs["variants"][n]["locations"]}, key=int)
    parts = [f"<!doctype html><meta charset='utf-8'><title>Balance sweep: {html.escape(identity['until'])}</title>",
             "<style>body{font:14px sans-serif;margin:2em;max-width:1100px}table{border-collapse:collapse;"
             "margin:.5em 0}td,th{border:1px solid #ccc;padding:2px 8px;text-align:right}"
             "td:first-child,th:first-child{text-align:left}img{max-width:100%}</style>",
             f"<h1>Balance sweep until <code>{html.escape(identity['until'])}</code></h1>",
             "<p>Figures: <a href='figures.json'>figures.json</a>. Distributions use the runs that "
             "wrote a report; crashed and timed-out runs are listed below and nowhere else.</p>",
             "<h2>Runs</h2><table><tr><th>variant</th><th>runs</th><th>met</th><th>unmet</th>"
             "<th>crashed</th><th>timeout</th><th>median run wall s</th><th>changes</th></tr>"]
    for n in names:
        v = figs["variants"][n]
        c = v["status_counts"]
        changes = next((x["changes"] for x in identity["variants"] if x["name"] == n), [])
        parts.append(f"<tr><td>{html.escape(n)}</td><td>{v['runs']}</td><td>{c['met']}</td>"
                     f"<td>{c['unmet']}</td><td>{c['crashed']}</td><td>{c['timeout']}</td>"
                     f"<td>{_fmt(v['run_wall_seconds'].get('median'))}</td>"
                     f"<td>{html.escape('; '.join(changes)) or 'as the assets are'}</td></tr>")
    parts.append("</table>")
    for i in indices:
        parts.append(f"<h2>Location {i}</h2>")
        parts.append("<table><tr><th>variant</th><th>n</th><th>median</th><th>p10</th><th>p90</th>"
                     "<th>missing</th><th>unit</th></tr>")
        parts.append("<tr><th colspan=7>time to finish</th></tr>")
        parts += _dist_rows(figs, names, i, lambda loc: loc.get("finish_minutes") and
                            dict(loc["finish_minutes"], missing=loc["unfinished"]), "min")
        labels = []
        for n in names:
            for lb in (_loc(i)(figs["variants"][n]) or {}).get("milestone_seconds", {}):
                if lb not in labels:
                    labels.append(lb)
        for lb in labels:
            parts.append(f"<tr><th colspan=7>{html.escape(lb)}</th></tr>")
            parts += _dist_rows(figs, names, i, lambda loc, lb=lb: loc.get("milestone_seconds", {}).get(lb), "s")
        parts.append("<tr><th colspan=7>longest stall</th></tr>")
        parts += _dist_rows(figs, names, i, lambda loc: loc.get("longest_stall_seconds"), "s")
        parts.append("</table>")
        for n, per in figs["comparison"].items():
            cmp = per.get(i)
            if not cmp:
                continue
            parts.append(f"<h3>{html.escape(n)} minus {html.escape(names[0])}: median difference "
                         "(95% bootstrap interval)</h3><table><tr><th>figure</th><th>difference</th>"
                         "<th>interval</th><th>n</th></tr>")
            rows = [("time to finish (min)", cmp["finish_minutes"]),
                    ("longest stall (s)", cmp["longest_stall_seconds"])]
            rows += [(f"{lb} (s)", d) for lb, d in cmp["milestone_seconds"].items()]
            for label, d in rows:
                ci = "–" if d["ci95"] is None else f"{d['ci95'][0]:+.2f} … {d['ci95'][1]:+.2f}"
                diff = "–" if d["median_diff"] is None else f"{d['median_diff']:+.2f}"
                parts.append(f"<tr><td>{html.escape(label)}</td><td>{diff}</td><td>{ci}</td>"
                             f"<td>{d['n_base']} / {d['n_variant']}</td></tr>")
            parts.append("</table>")
        for img in plot_location(figs, names, i, plots):
            parts.append(f"<p><img src='plots/{img}' alt='{html.escape(img)}'></p>")
    parts.append("<h2>Runs that did not meet the condition</h2>")
    rows = [(n, f) for n in names for f in figs["variants"][n]["not_met"]]
    if not rows:
        parts.append("<p>None.</p>")
    else:
        parts.append("<table><tr><th>variant</th><th>seed</th><th>status</th><th>why</th>"
                     "<th>folder</th></tr>")
        for n, f in rows:
            parts.append(f"<tr><td>{html.escape(n)}</td><td>{f['seed']}</td><td>{f['status']}</td>"
                         f"<td>{html.escape(f['reason'])}</td><td>{html.escape(f['dir'])}</td></tr>")
        parts.append("</table>")
    (out / "index.html").write_text("\n".join(parts) + "\n", encoding="utf-8")
    return out / "index.html"
