"""The sweep's command line: which runs to make, the cluster that makes them, and the page."""

import argparse
import logging
import os
import pathlib
import sys
import time

from . import figures as figs_mod
from . import overrides, page, runs, store

REPO = pathlib.Path(__file__).resolve().parents[2]
# A run that crashed or hung makes the sweep's own exit status this (after the page is written).
EXIT_RUNS_FAILED = 4


def default_placer():
    for preset in ("release", "debug"):
        p = REPO / "build" / preset / "app" / "placer"
        if p.is_file():
            return str(p)
    return str(REPO / "build" / "release" / "app" / "placer")


def parse_args(argv):
    p = argparse.ArgumentParser(
        prog="sweep.py",
        description="Runs many seeded bot runs of the game (placer --headless --autoplay) on a "
                    "Dask cluster and writes the distribution of their times as a page and a JSON.")
    p.add_argument("--runs", type=int, default=100, help="seeds to run per variant (default 100)")
    p.add_argument("--first-seed", type=int, default=1, help="the first seed (default 1)")
    p.add_argument("--until", default="level>=1", help='the condition each run plays to (default "level>=1")')
    p.add_argument("--out", default=str(REPO / "build" / "sweep"),
                   help="the sweep's folder (default build/sweep); an interrupted sweep resumes there")
    p.add_argument("--placer", default=None, help="the runner (default build/release/app/placer, "
                   "else build/debug/app/placer); on a cluster, its path on every worker")
    p.add_argument("--assets", default=str(REPO / "assets"),
                   help="the assets folder (default the repository's); on a cluster, its path on every worker")
    p.add_argument("--workers", type=int, default=os.cpu_count(),
                   help="worker processes of the local cluster (default one per core)")
    p.add_argument("--scheduler", metavar="tcp://HOST:PORT",
                   help="submit to this running Dask scheduler instead of starting a local cluster")
    p.add_argument("--minutes", type=float, default=None,
                   help="game minutes a run may play before it stops with the condition unmet "
                        "(default the runner's own limit)")
    p.add_argument("--time-limit", type=float, default=300.0,
                   help="wall seconds a run may take before it is killed and reported (default 300)")
    p.add_argument("--set", dest="sets", action="append", default=[], metavar="FILE:OBJECT.FIELD=VALUE",
                   help="a variant's change, e.g. Location0.json:StageCoach._stageCoachData._unlockPrice=150 "
                        "(repeatable; the sweep then runs the assets as they are and the variant)")
    p.add_argument("--scene-file", action="append", default=[], metavar="TARGET=PATH",
                   help="a variant's replacement file, e.g. Location0.json=my/Location0.json (repeatable)")
    p.add_argument("--variant-name", default="variant", help="the variant's name on the page")
    p.add_argument("--runner-arg", action="append", default=[], metavar="ARG",
                   help="one more flag for every run, e.g. --runner-arg=--fps=30 (repeatable)")
    p.add_argument("--seed-arg", action="append", default=[], metavar="SEED:ARG",
                   help="one more flag for one seed's runs, e.g. 3:--kill-at-frame=600 to see how a "
                        "crash is reported (repeatable)")
    a = p.parse_args(argv)
    if a.runs < 1:
        p.error("--runs must be at least 1")
    if a.first_seed < 0:
        p.error("--first-seed must not be negative")
    if a.workers is None or a.workers < 1:
        p.error("--workers must be at least 1")
    if a.minutes is not None and a.minutes <= 0:
        p.error("--minutes must be positive")
    if a.time_limit <= 0:
        p.error("--time-limit must be positive")
    if a.variant_name in ("", "base") or "/" in a.variant_name:
        p.error("--variant-name must be a non-empty name other than 'base', without '/'")
    seed_args = {}
    for s in a.seed_arg:
        seed, colon, arg = s.partition(":")
        if not colon or not seed.isdigit() or not arg:
            p.error(f"--seed-arg {s}: expected SEED:ARG, e.g. 3:--kill-at-frame=600")
        seed_args.setdefault(str(int(seed)), []).append(arg)
    a.seed_args = seed_args
    a.placer = a.placer or default_placer()
    return a


def start_client(args, log):
    from distributed import Client, LocalCluster

    if args.scheduler:
        log(f"sweep: submitting to the Dask scheduler at {args.scheduler}")
        return Client(args.scheduler, timeout=30), None
    cluster = LocalCluster(n_workers=args.workers, threads_per_worker=1, processes=True,
                           dashboard_address=None, scheduler_port=0, silence_logs=logging.CRITICAL)
    log(f"sweep: a local Dask cluster of {args.workers} worker processes")
    return Client(cluster), cluster


def _worker_check(placer, assets):
    import os as _os
    import socket as _socket
    problems = []
    if not _os.access(placer, _os.X_OK):
        problems.append(f"no runnable {placer}")
    if not _os.path.isdir(assets):
        problems.append(f"no assets folder {assets}")
    return _socket.gethostname(), problems


def check_workers(client, args):
    answers = client.run(_worker_check, args.placer, args.assets)
    if not answers:
        raise SystemExit("sweep: the cluster has no workers")
    bad = [f"{addr} ({host}): {', '.join(p)}" for addr, (host, p) in answers.items() if p]
    if bad:
        raise SystemExit("sweep: workers that cannot run the game:\n  " + "\n  ".join(bad))
    return len(answers)


def run_missing(client, spec, todo, out, log):
    """Submits every (variant, seed) in TODO and stores each result as it comes back."""
    from distributed import as_completed

    futures = {}
    for variant, seed in todo:
        f = client.submit(runs.run_seed, spec, variant.files, seed, pure=False,
                          key=f"placer-{variant.name}-{variant.digest()}-{seed}-{time.time_ns()}")
        futures[f] = (variant, seed)
    failed = done = 0
    start = time.monotonic()
    step = max(1, len(todo) // 10)
    for f in as_completed(futures):
        variant, seed = futures[f]
        try:
            result = f.result()
        except Exception as e:  # the worker itself died or the task could not run
            result = {"seed": seed, "status": "crashed", "reason": f"the task failed: {e!r}",
                      "exit_status": None, "wall_seconds": 0.0, "command": [], "stderr": "", "files": {}}
        d = store.save_result(out, variant.name, result)
        done += 1
        if result["status"] in ("crashed", "timeout"):
            failed += 1
        if result["status"] != "met":
            log(f"sweep: seed {seed} ({variant.name}): {result['status']}: {result['reason']} (kept in {d})")
        if done % step == 0 or done == len(todo):
            log(f"sweep: {done}/{len(todo)} runs done in {time.monotonic() - start:.1f} s")
    return time.monotonic() - start


def summary_lines(figures, names):
    lines = []
    for n in names:
        v = figures["variants"][n]
        c = v["status_counts"]
        lines.append(f"{n}: {v['runs']} runs: {c['met']} met, {c['unmet']} unmet, "
                     f"{c['crashed']} crashed, {c['timeout']} timed out")
        for i, loc in sorted(v["locations"].items(), key=lambda kv: int(kv[0])):
            lines.append(f"  location {i}: {loc['runs']} runs, {loc['unfinished']} unfinished")
            rows = [("finish (min)", loc["finish_minutes"])]
            rows += [(f"{lb} (s)", s) for lb, s in loc["milestone_seconds"].items()]
            if loc["longest_stall_seconds"].get("max"):
                rows.append(("longest stall (s)", loc["longest_stall_seconds"]))
            for label, s in rows:
                if s["n"]:
                    lines.append(f"    {label:<34} n {s['n']:4d}  median {s['median']:8.2f}  "
                                 f"p10 {s['p10']:8.2f}  p90 {s['p90']:8.2f}")
    for n, per in figures["comparison"].items():
        for i, cmp in sorted(per.items(), key=lambda kv: int(kv[0])):
            d = cmp["finish_minutes"]
            if d["median_diff"] is not None:
                lines.append(f"location {i}: {n} - {names[0]} finish median {d['median_diff']:+.2f} min "
                             f"(95% interval {d['ci95'][0]:+.2f} .. {d['ci95'][1]:+.2f})")
    return lines


def main(argv=None, log=print):
    args = parse_args(sys.argv[1:] if argv is None else argv)
    try:
        variants = [overrides.Variant("base")]
        if args.sets or args.scene_file:
            variants.append(overrides.build_variant(args.variant_name, args.assets, args.sets, args.scene_file))
    except overrides.OverrideError as e:
        log(f"sweep: {e}")
        return 2
    identity = {"format": 1, "until": args.until, "minutes": args.minutes, "runner_args": args.runner_arg,
                "seed_args": args.seed_args, "variants": [v.identity() for v in variants]}
    try:
        out = store.open_sweep(args.out, identity)
    except store.StoreError as e:
        log(f"sweep: {e}")
        return 2
    seeds = range(args.first_seed, args.first_seed + args.runs)
    done = {v.name: store.done_seeds(out, v.name) for v in variants}
    todo = [(v, s) for v in variants for s in seeds if s not in done[v.name]]
    kept = len(variants) * len(seeds) - len(todo)
    if kept:
        log(f"sweep: {kept} runs already in {out}; running the {len(todo)} missing")
    spec = {"placer": args.placer, "assets": args.assets, "until": args.until, "minutes": args.minutes,
            "time_limit": args.time_limit, "runner_args": args.runner_arg, "seed_args": args.seed_args}
    wall = None
    if todo:
        import cloudpickle
        # Workers need no copy of sweeplib: its code travels with each task. Dask looks the
        # function's own module up in this registry, so each module is named, not the package.
        for name in sorted(m for m in sys.modules if m == __package__ or m.startswith(__package__ + ".")):
            if name not in cloudpickle.list_registry_pickle_by_value():
                cloudpickle.register_pickle_by_value(sys.modules[name])
        client, cluster = start_client(args, log)
        try:
            workers = check_workers(client, args)
            log(f"sweep: {len(todo)} runs of {args.placer} on {workers} workers, until {args.until}")
            wall = run_missing(client, spec, todo, out, log)
        except KeyboardInterrupt:
            log(f"sweep: interrupted; the finished runs are kept in {out}: the same command resumes")
            return 130
        finally:
            client.close()
            if cluster is not None:
                cluster.close()
        log(f"sweep: {len(todo)} runs in {wall:.1f} s ({len(todo) / wall:.2f} runs/s)")
    names = [v.name for v in variants]
    try:
        results = {v.name: store.load_results(out, v.name, seeds) for v in variants}
        figures = figs_mod.compute(results)
    except (store.StoreError, figs_mod.ReportError, OSError, ValueError) as e:
        log(f"sweep: {e}")
        return 1
    figures["wall_seconds"] = None if wall is None else round(wall, 2)
    index = page.write_page(out, figures, identity)
    for line in summary_lines(figures, names):
        log(line)
    log(f"sweep: the page: {index}; the figures: {out / 'figures.json'}")
    bad = sum(figures["variants"][n]["status_counts"][s] for n in names for s in ("crashed", "timeout"))
    return EXIT_RUNS_FAILED if bad else 0
