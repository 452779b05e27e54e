#!/usr/bin/python3
"""Turns the figures of `placer --report DIR` into one HTML page: DIR/report.html.

The page holds its plots as embedded PNG images (resources over time with the unlocks marked, the
time each location took, the stalls) and a summary table; it needs no network to open. The plots
are also written beside it as PNG files. The data format is described in docs/report.md.

usage: /usr/bin/python3 scripts/report.py DIR
"""
import base64
import csv
import html
import io
import json
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

MARK_COLOURS = {"unlock": "tab:green", "tier": "tab:purple", "purchase": "tab:gray", "win": "tab:red"}


class ReportError(Exception):
    pass


def load(folder):
    path = os.path.join(folder, "report.json")
    try:
        with open(path, encoding="utf-8") as f:
            report = json.load(f)
    except OSError as e:
        raise ReportError(f"{path}: cannot read it ({e.strerror})")
    except json.JSONDecodeError as e:
        raise ReportError(f"{path}: not JSON (line {e.lineno}: {e.msg})")
    if not isinstance(report, dict) or report.get("format") != 1:
        raise ReportError(f"{path}: format {report.get('format') if isinstance(report, dict) else '?'!r}, expected 1")
    if not isinstance(report.get("locations"), list):
        raise ReportError(f"{path}: field 'locations' is missing or not a list")
    path = os.path.join(folder, "resources.csv")
    try:
        with open(path, encoding="utf-8", newline="") as f:
            rows = list(csv.reader(f))
    except OSError as e:
        raise ReportError(f"{path}: cannot read it ({e.strerror})")
    if not rows or rows[0][:2] != ["t", "location"]:
        raise ReportError(f"{path}: the header must start with t,location")
    header = rows[0]
    series = {name: [] for name in header}
    for number, row in enumerate(rows[1:], start=2):
        if len(row) != len(header):
            raise ReportError(f"{path}:{number}: {len(row)} values, the header has {len(header)}")
        try:
            for name, value in zip(header, row):
                series[name].append(float(value))
        except ValueError:
            raise ReportError(f"{path}:{number}: a value is not a number")
    return report, header, series


def png(fig):
    buf = io.BytesIO()
    fig.savefig(buf, format="png", dpi=100)
    plt.close(fig)
    return buf.getvalue()


def resources_plot(report, header, series):
    fig, ax = plt.subplots(figsize=(10, 4.5))
    t = series["t"]
    for name in header[2:]:
        if any(series[name]):
            ax.plot(t, series[name], label=name, linewidth=1.4)
    for loc in report["locations"]:
        if loc.get("end") is not None and loc["index"] % 2:
            ax.axvspan(loc["start"], loc["end"], color="0.93", zorder=0)
        for m in loc.get("milestones", []):
            colour = MARK_COLOURS.get(m.get("kind"), "black")
            ax.axvline(m["t"], color=colour, linestyle="--" if m.get("kind") != "purchase" else ":", linewidth=0.9)
            if m.get("kind") == "purchase":
                continue  # many and small: a dotted line each, unlabelled
            ax.annotate(m.get("name", ""), (m["t"], 1), xycoords=("data", "axes fraction"), rotation=90,
                        fontsize=7, va="top", ha="right", color=colour)
    ax.set_xlabel("game seconds")
    ax.set_ylabel("stored amount")
    ax.set_title("Resources over time (dashed: unlocks, tiers, wins; dotted: purchases)")
    if ax.get_legend_handles_labels()[0]:
        ax.legend(loc="upper left", fontsize=8)
    ax.grid(alpha=0.3)
    fig.tight_layout()
    return png(fig)


def locations_plot(report):
    fig, ax = plt.subplots(figsize=(6, 3.5))
    locs = report["locations"]
    names = [f"location {loc['index']}" for loc in locs]
    minutes = [loc["minutes"] if loc.get("minutes") is not None
               else (report.get("game_seconds", 0) - loc["start"]) / 60 for loc in locs]
    colours = ["tab:blue" if loc.get("minutes") is not None else "tab:orange" for loc in locs]
    ax.bar(names, minutes, color=colours)
    for i, m in enumerate(minutes):
        ax.text(i, m, f"{m:.1f}", ha="center", va="bottom", fontsize=8)
    ax.set_ylabel("game minutes")
    ax.set_title("Time per location (orange: not finished)")
    ax.grid(axis="y", alpha=0.3)
    fig.tight_layout()
    return png(fig)


def stalls_plot(report):
    fig, ax = plt.subplots(figsize=(10, 3))
    locs = report["locations"]
    for row, loc in enumerate(locs):
        end = loc["end"] if loc.get("end") is not None else report.get("game_seconds", loc["start"])
        ax.barh(row, end - loc["start"], left=loc["start"], color="tab:blue", alpha=0.25, height=0.6)
        spans = [(s["start"], s["length"]) for s in loc.get("stalls", [])]
        if spans:
            ax.broken_barh(spans, (row - 0.3, 0.6), color="tab:red")
    ax.set_yticks(range(len(locs)))
    ax.set_yticklabels([f"location {loc['index']}" for loc in locs])
    ax.set_xlabel("game seconds")
    ax.set_title("Stalls: spans with nothing on sale affordable (red)")
    ax.grid(axis="x", alpha=0.3)
    fig.tight_layout()
    return png(fig)


def fmt(value, digits=1):
    return "unfinished" if value is None else f"{value:.{digits}f}"


def page(report, images):
    esc = html.escape
    rows = []
    for loc in report["locations"]:
        kinds = {}
        for m in loc.get("milestones", []):
            kinds[m.get("kind")] = kinds.get(m.get("kind"), 0) + 1
        marks = ", ".join(f"{esc(m.get('name', ''))} ({esc(m.get('kind', ''))}) at {m['t']:.0f} s"
                          for m in loc.get("milestones", []) if m.get("kind") != "purchase")
        if kinds.get("purchase"):
            marks += f"; {kinds['purchase']} purchases"

        rows.append(f"<tr><td>{loc['index']}</td><td>{fmt(loc.get('start'))}</td><td>{fmt(loc.get('end'))}</td>"
                    f"<td>{fmt(loc.get('minutes'), 2)}</td><td>{len(loc.get('stalls', []))}</td>"
                    f"<td>{fmt(loc.get('longest_stall'))}</td><td>{marks}</td></tr>")
    counts = "".join(f"<tr><td>{esc(k)}</td><td>{v}</td></tr>"
                     for k, v in sorted(report.get("event_counts", {}).items()))
    figures = "".join(f'<figure><img alt="{esc(title)}" src="data:image/png;base64,'
                      f'{base64.b64encode(data).decode()}"><figcaption>{esc(title)}</figcaption></figure>'
                      for title, data in images)
    run = (f"seed {esc(str(report.get('seed')))}, until {esc(str(report.get('until') or '-'))}: "
           f"{'met' if report.get('met') else 'not met'} (exit status {esc(str(report.get('exit_status')))}); "
           f"{fmt(report.get('game_seconds'))} game seconds in {fmt(report.get('wall_seconds'), 2)} s of wall time, "
           f"{esc(str(report.get('frames')))} frames")
    return f"""<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Placer balance report</title>
<style>body{{font-family:sans-serif;margin:2em;max-width:1100px}}table{{border-collapse:collapse;margin:1em 0}}
td,th{{border:1px solid #bbb;padding:4px 8px;text-align:left;font-size:14px}}img{{max-width:100%}}
figure{{margin:1em 0}}</style></head>
<body><h1>Placer balance report</h1><p>{run}</p>
<h2>Locations</h2><table><tr><th>location</th><th>start (s)</th><th>end (s)</th><th>minutes</th>
<th>stalls</th><th>longest stall (s)</th><th>milestones</th></tr>{''.join(rows)}</table>
{figures}
<h2>Analytics events</h2><table><tr><th>event</th><th>count</th></tr>{counts}</table>
</body></html>
"""


def main(argv):
    if len(argv) != 2:
        print("usage: report.py DIR (a folder written by placer --report)", file=sys.stderr)
        return 2
    folder = argv[1]
    try:
        report, header, series = load(folder)
    except ReportError as e:
        print(f"report.py: {e}", file=sys.stderr)
        return 1
    images = [("Resources over time", resources_plot(report, header, series)),
              ("Time per location", locations_plot(report)),
              ("Stalls", stalls_plot(report))]
    for (title, data), name in zip(images, ("resources.png", "locations.png", "stalls.png")):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    out = os.path.join(folder, "report.html")
    with open(out, "w", encoding="utf-8") as f:
        f.write(page(report, images))
    print(f"report.py: wrote {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
