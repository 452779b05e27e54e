"""The sweep's figures from the runs' reports: per variant and location the time to finish and to
each milestone, stall lengths and resources over time; between two variants the median difference
with a bootstrap interval. The same figures go to the JSON and to the page."""

import csv
import math

import numpy as np

BINS = 20
BOOTSTRAP_RESAMPLES = 2000
BOOTSTRAP_SEED = 29  # fixed: the same runs give the same interval
# Milestones timed from the location's start; a purchase repeats, so it is counted, not timed.
TIMED_KINDS = ("unlock", "tier", "win")


class ReportError(Exception):
    pass


def _num(v, where):
    if isinstance(v, bool) or not isinstance(v, (int, float)) or not math.isfinite(v):
        raise ReportError(f"{where}: expected a number, found {v!r}")
    return float(v)


def _list(v, where):
    if not isinstance(v, list):
        raise ReportError(f"{where}: expected a list, found {type(v).__name__}")
    return v


def location_samples(report, where):
    """{index: {"finish": minutes or None, "milestones": {label: seconds}, "stalls": [lengths],
    "longest": seconds, "start": s}} from one report.json."""
    out = {}
    for i, loc in enumerate(_list(report.get("locations"), f"{where}: locations")):
        w = f"{where}: locations[{i}]"
        if not isinstance(loc, dict):
            raise ReportError(f"{w}: expected an object")
        index = int(_num(loc.get("index"), f"{w}.index"))
        start = _num(loc.get("start"), f"{w}.start")
        end = loc.get("end")
        finish = None if end is None else (_num(end, f"{w}.end") - start) / 60.0
        milestones = {}
        for j, m in enumerate(_list(loc.get("milestones", []), f"{w}.milestones")):
            if not isinstance(m, dict) or m.get("kind") not in TIMED_KINDS + ("purchase",):
                raise ReportError(f"{w}.milestones[{j}]: kind {m.get('kind') if isinstance(m, dict) else m!r}"
                                  f" is not one of unlock, tier, purchase, win")
            if m["kind"] in TIMED_KINDS:
                label = f"{m['kind']} {m.get('name', '')}".strip()
                milestones.setdefault(label, _num(m.get("t"), f"{w}.milestones[{j}].t") - start)
        stalls = [_num(s.get("length") if isinstance(s, dict) else s, f"{w}.stalls[{j}].length")
                  for j, s in enumerate(_list(loc.get("stalls", []), f"{w}.stalls"))]
        longest = loc.get("longest_stall")
        longest = max(stalls, default=0.0) if longest is None else _num(longest, f"{w}.longest_stall")
        out[index] = {"finish": finish, "milestones": milestones, "stalls": stalls,
                      "longest": longest, "start": start}
    return out


def read_resources(path, starts):
    """{location: {key: [value at second 0, 1, ...]}} from resources.csv, each series from the
    location's start (STARTS: index -> start in game seconds)."""
    series = {}
    with open(path, newline="", encoding="utf-8") as f:
        rows = csv.reader(f)
        header = next(rows, None)
        if not header or header[:2] != ["t", "location"]:
            raise ReportError(f"{path}: the header must start with t,location (found {header})")
        keys = header[2:]
        for line, row in enumerate(rows, start=2):
            if not row:
                continue
            if len(row) != len(header):
                raise ReportError(f"{path}: line {line} has {len(row)} fields, the header {len(header)}")
            try:
                t, loc = float(row[0]), int(float(row[1]))
                values = [float(v) if v != "" else math.nan for v in row[2:]]
            except ValueError as e:
                raise ReportError(f"{path}: line {line}: {e}") from None
            first = starts.get(loc)
            per = series.setdefault(loc, {"_t0": t if first is None else first, **{k: [] for k in keys}})
            sec = int(round(t - per["_t0"]))
            if sec < 0:
                continue
            for k, v in zip(keys, values):
                col = per.setdefault(k, [])
                while len(col) < sec:  # a missing second repeats the one before
                    col.append(col[-1] if col else math.nan)
                if len(col) == sec:
                    col.append(v)
    for per in series.values():
        per.pop("_t0", None)
    return series


def stats(values, edges=None):
    v = np.asarray([x for x in values if x is not None], dtype=float)
    out = {"n": int(v.size)}
    if v.size:
        p10, p50, p90 = np.percentile(v, [10, 50, 90])
        out.update(median=round(float(p50), 4), p10=round(float(p10), 4), p90=round(float(p90), 4),
                   mean=round(float(v.mean()), 4), min=round(float(v.min()), 4),
                   max=round(float(v.max()), 4))
    if edges is not None:
        counts, _ = np.histogram(v, bins=edges)
        out["histogram"] = {"edges": [round(float(e), 4) for e in edges],
                            "counts": [int(c) for c in counts]}
    return out


def shared_edges(*groups):
    """Histogram bin edges common to every group, so that variants share their axes."""
    allv = np.asarray([x for g in groups for x in g if x is not None], dtype=float)
    if allv.size == 0:
        return np.array([0.0, 1.0])
    lo, hi = float(allv.min()), float(allv.max())
    if hi - lo < 1e-9:
        return np.array([lo - 0.5, hi + 0.5])
    return np.linspace(lo, hi, BINS + 1)


def bootstrap_median_diff(base, variant, resamples=BOOTSTRAP_RESAMPLES, seed=BOOTSTRAP_SEED):
    """median(variant) - median(base) and its 95% percentile-bootstrap interval."""
    b = np.asarray(base, dtype=float)
    v = np.asarray(variant, dtype=float)
    if b.size == 0 or v.size == 0:
        return {"n_base": int(b.size), "n_variant": int(v.size), "median_diff": None, "ci95": None}
    rng = np.random.default_rng(seed)
    mb = np.median(rng.choice(b, size=(resamples, b.size), replace=True), axis=1)
    mv = np.median(rng.choice(v, size=(resamples, v.size), replace=True), axis=1)
    lo, hi = np.percentile(mv - mb, [2.5, 97.5])
    return {"n_base": int(b.size), "n_variant": int(v.size),
            "median_diff": round(float(np.median(v) - np.median(b)), 4),
            "ci95": [round(float(lo), 4), round(float(hi), 4)]}


def band(runs_series, keep_fraction=0.5):
    """Per second, the median and p10-p90 across runs of one resource, while at least KEEP_FRACTION
    of the runs are still in the location (past that the few slow runs left would set the line)."""
    if not runs_series:
        return {"t": [], "median": [], "p10": [], "p90": [], "n": []}
    need = max(1, math.ceil(keep_fraction * len(runs_series)))
    length = max(len(s) for s in runs_series)
    out = {"t": [], "median": [], "p10": [], "p90": [], "n": []}
    for sec in range(length):
        vals = [s[sec] for s in runs_series if sec < len(s) and not math.isnan(s[sec])]
        if len(vals) < need:
            break
        p10, p50, p90 = np.percentile(vals, [10, 50, 90])
        out["t"].append(sec)
        out["median"].append(round(float(p50), 3))
        out["p10"].append(round(float(p10), 3))
        out["p90"].append(round(float(p90), 3))
        out["n"].append(len(vals))
    return out


STATUSES = ("met", "unmet", "crashed", "timeout")


def collect(results):
    """Per location the raw samples of one variant's runs with a report."""
    locs = {}
    for r in results:
        if r["report"] is None:
            continue
        where = f"{r['dir']}/report/report.json"
        samples = location_samples(r["report"], where)
        resources = read_resources(r["resources_csv"], {i: s["start"] for i, s in samples.items()}) \
            if r["resources_csv"] else {}
        for index, s in samples.items():
            loc = locs.setdefault(index, {"finish": [], "unfinished": 0, "milestones": {},
                                          "stalls": [], "longest": [], "stall_counts": [],
                                          "resources": {}, "runs": 0})
            loc["runs"] += 1
            if s["finish"] is None:
                loc["unfinished"] += 1
            else:
                loc["finish"].append(s["finish"])
            for label, t in s["milestones"].items():
                loc["milestones"].setdefault(label, []).append(t)
            loc["stalls"].extend(s["stalls"])
            loc["longest"].append(s["longest"])
            loc["stall_counts"].append(len(s["stalls"]))
            for key, col in resources.get(index, {}).items():
                loc["resources"].setdefault(key, []).append(col)
    return locs


def compute(variants_results):
    """VARIANTS_RESULTS: {name: [result, ...]} (first the base). Returns the figures."""
    names = list(variants_results)
    raw = {n: collect(rs) for n, rs in variants_results.items()}
    figures = {"variants": {}, "comparison": {}}
    indices = sorted({i for n in names for i in raw[n]})
    for n in names:
        rs = variants_results[n]
        counts = {s: sum(1 for r in rs if r["status"] == s) for s in STATUSES}
        failures = [{"seed": r["seed"], "status": r["status"], "reason": r.get("reason", ""),
                     "exit_status": r.get("exit_status"), "dir": r["dir"],
                     "stderr": r.get("stderr", "")[-600:]}
                    for r in rs if r["status"] != "met"]
        walls = [r["wall_seconds"] for r in rs if r["status"] in ("met", "unmet")]
        figures["variants"][n] = {"runs": len(rs), "status_counts": counts, "not_met": failures,
                                  "run_wall_seconds": stats(walls), "locations": {}}
    for i in indices:
        per = {n: raw[n].get(i) for n in names}
        present = [p for p in per.values() if p]
        fin_edges = shared_edges(*[p["finish"] for p in present])
        stall_edges = shared_edges(*[p["stalls"] + p["longest"] for p in present])
        labels = sorted({label for p in present for label in p["milestones"]},
                        key=lambda lb: min(np.median(p["milestones"][lb]) for p in present
                                           if lb in p["milestones"]))
        ms_edges = {lb: shared_edges(*[p["milestones"].get(lb, []) for p in present]) for lb in labels}
        keys = sorted({k for p in present for k in p["resources"]})
        for n in names:
            p = per[n]
            if not p:
                continue
            figures["variants"][n]["locations"][str(i)] = {
                "runs": p["runs"], "unfinished": p["unfinished"],
                "finish_minutes": stats(p["finish"], fin_edges),
                "milestone_seconds": {lb: dict(stats(p["milestones"].get(lb, []), ms_edges[lb]),
                                               missing=p["runs"] - len(p["milestones"].get(lb, [])))
                                      for lb in labels},
                "stall_seconds": stats(p["stalls"], stall_edges),
                "longest_stall_seconds": stats(p["longest"], stall_edges),
                "stalls_per_run": stats(p["stall_counts"]),
                "resources": {k: band(p["resources"].get(k, [])) for k in keys},
            }
        if len(names) > 1 and per[names[0]]:
            base = per[names[0]]
            for n in names[1:]:
                other = per[n]
                if not other:
                    continue
                cmp = {"finish_minutes": bootstrap_median_diff(base["finish"], other["finish"]),
                       "longest_stall_seconds": bootstrap_median_diff(base["longest"], other["longest"]),
                       "milestone_seconds": {lb: bootstrap_median_diff(base["milestones"].get(lb, []),
                                                                       other["milestones"].get(lb, []))
                                             for lb in labels}}
                figures["comparison"].setdefault(n, {})[str(i)] = cmp
    return figures
