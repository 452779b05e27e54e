"""The sweep's folder: what it was asked (sweep.json), and a folder per variant and seed with the
run's files and its result.json, written last, so a seed counts as done only once all of it is
there. Resuming reads which seeds have a result and runs the others."""

import json
import os
import pathlib
import shutil


class StoreError(Exception):
    pass


def seed_dir(out, variant, seed):
    return pathlib.Path(out) / "runs" / variant / f"seed-{seed:06d}"


def _write_atomic(path, text):
    tmp = path.with_name(path.name + ".tmp")
    tmp.write_text(text, encoding="utf-8")
    os.replace(tmp, path)


def open_sweep(out, identity):
    """Creates OUT or checks that the sweep in it was asked the same (condition, runner flags,
    variants): mixing runs of two different questions would give figures that answer neither."""
    out = pathlib.Path(out)
    out.mkdir(parents=True, exist_ok=True)
    path = out / "sweep.json"
    if path.exists():
        try:
            old = json.loads(path.read_text(encoding="utf-8"))
        except ValueError as e:
            raise StoreError(f"{path}: unreadable ({e}); remove it or pick another --out") from None
        for key in sorted(set(old) | set(identity)):
            if old.get(key) != identity.get(key):
                raise StoreError(
                    f"{out} holds a sweep with another {key} ({json.dumps(old.get(key))}, now "
                    f"{json.dumps(identity.get(key))}); pick another --out or ask the same")
    else:
        _write_atomic(path, json.dumps(identity, indent=1) + "\n")
    return out


def done_seeds(out, variant):
    root = pathlib.Path(out) / "runs" / variant
    seeds = set()
    if root.is_dir():
        for d in root.iterdir():
            if d.name.startswith("seed-") and (d / "result.json").is_file():
                seeds.add(int(d.name[5:]))
    return seeds


def save_result(out, variant, result):
    """Writes a finished run's files, then its result.json. A half-written seed folder from an
    interrupted sweep is replaced."""
    d = seed_dir(out, variant, result["seed"])
    if d.exists():
        shutil.rmtree(d)
    d.mkdir(parents=True)
    files = result.pop("files", {})
    root = d.resolve()
    for rel, data in files.items():
        path = (root / rel).resolve()
        if root not in path.parents:  # names come from the worker; keep them inside this run's folder
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
    result["files"] = sorted(files)
    _write_atomic(d / "result.json", json.dumps(result, indent=1) + "\n")
    return d


def load_results(out, variant, seeds):
    """The result of each seed in SEEDS that has one, in seed order, with its report parsed (None
    when the run left none) and the path of its resources.csv."""
    results = []
    for seed in sorted(seeds):
        d = seed_dir(out, variant, seed)
        try:
            result = json.loads((d / "result.json").read_text(encoding="utf-8"))
        except FileNotFoundError:
            continue
        except ValueError as e:
            raise StoreError(f"{d / 'result.json'}: unreadable ({e}); remove the folder to rerun it")
        report = None
        if result.get("status") in ("met", "unmet"):
            report = json.loads((d / "report" / "report.json").read_text(encoding="utf-8"))
        result["report"] = report
        csv = d / "report" / "resources.csv"
        result["resources_csv"] = str(csv) if csv.is_file() else None
        result["dir"] = str(d)
        results.append(result)
    return results
