"""One seeded bot run, as a task a Dask worker carries out. It runs in a fresh folder on the worker
and returns every file the run wrote, so a worker on another machine needs the build and the
assets but no folder shared with the machine that started the sweep."""

import json
import os
import pathlib
import signal
import subprocess
import tempfile
import time

from . import overrides

# Past this a file is not sent back whole (a run's report is a few hundred kilobytes at most).
MAX_FILE_BYTES = 32 << 20
STDERR_TAIL = 4000


def runner_command(spec, seed, report_dir, data_dir, assets):
    return ([spec["placer"], "--headless", "--autoplay", "--until", spec["until"],
             "--report", str(report_dir), "--seed", str(seed), "--data-dir", str(data_dir),
             "--assets", str(assets)]
            + (["--minutes", repr(spec["minutes"])] if spec.get("minutes") else [])
            + list(spec.get("runner_args", [])) + list(spec.get("seed_args", {}).get(str(seed), [])))


def _read_tree(root):
    files = {}
    for path in sorted(pathlib.Path(root).rglob("*")):
        if path.is_file():
            rel = path.relative_to(root).as_posix()
            size = path.stat().st_size
            if size > MAX_FILE_BYTES:
                files[rel] = f"(not sent: {size} bytes)\n".encode()
            else:
                files[rel] = path.read_bytes()
    return files


def classify(exit_status, timed_out, report):
    """The run's status: met, unmet (the condition never held; the report says so and the runner
    exits 3), timeout (killed past the time limit), or crashed (anything else: a signal, another
    exit status, or no readable report)."""
    if timed_out:
        return "timeout", "killed past the time limit"
    if exit_status < 0:
        try:
            name = signal.Signals(-exit_status).name
        except ValueError:
            name = f"signal {-exit_status}"
        return "crashed", f"killed by {name}"
    if isinstance(report, str):
        return "crashed", f"exit status {exit_status}; {report}"
    if exit_status == 0 and report.get("met") is True:
        return "met", ""
    if exit_status == 3 and report.get("met") is False:
        return "unmet", "the condition did not hold"
    return "crashed", f"exit status {exit_status} with met {report.get('met')!r} in report.json"


def read_report(path):
    """The parsed report.json, or a string saying why there is none."""
    try:
        report = json.loads(pathlib.Path(path).read_text(encoding="utf-8"))
    except FileNotFoundError:
        return "no report.json"
    except (OSError, ValueError) as e:
        return f"report.json unreadable: {e}"
    if not isinstance(report, dict) or report.get("format") != 1:
        return f"report.json: format {report.get('format') if isinstance(report, dict) else '?'!r}, expected 1"
    return report


def run_seed(spec, variant_files, seed):
    """Runs one seed; returns {"seed", "status", "reason", "exit_status", "wall_seconds",
    "command", "stderr", "files": {"report/...": bytes, "data/...": bytes}}."""
    with tempfile.TemporaryDirectory(prefix=f"placer-sweep-{seed}-") as tmp:
        tmp = pathlib.Path(tmp)
        report_dir, data_dir = tmp / "report", tmp / "data"
        data_dir.mkdir()
        assets = spec["assets"]
        if variant_files:
            assets = overrides.materialise(spec["assets"], variant_files, tmp / "assets")
        cmd = runner_command(spec, seed, report_dir, data_dir, assets)
        start = time.monotonic()
        timed_out = False
        with open(tmp / "stderr.txt", "wb") as err, open(tmp / "stdout.txt", "wb") as out:
            try:
                proc = subprocess.Popen(cmd, stdout=out, stderr=err, stdin=subprocess.DEVNULL,
                                        start_new_session=True)
            except OSError as e:
                return {"seed": seed, "status": "crashed", "exit_status": None, "wall_seconds": 0.0,
                        "reason": f"cannot start {cmd[0]}: {e.strerror}", "command": cmd,
                        "stderr": "", "files": {}}
            try:
                exit_status = proc.wait(timeout=spec["time_limit"])
            except subprocess.TimeoutExpired:
                timed_out = True
                os.killpg(proc.pid, signal.SIGKILL)
                exit_status = proc.wait()
        wall = time.monotonic() - start
        report = read_report(report_dir / "report.json")
        status, reason = classify(exit_status, timed_out, report)
        stderr = (tmp / "stderr.txt").read_bytes()[-STDERR_TAIL:].decode("utf-8", "replace")
        files = {}
        for sub in ("report", "data"):
            if (tmp / sub).is_dir():
                files.update({f"{sub}/{k}": v for k, v in _read_tree(tmp / sub).items()})
        files["stdout.txt"] = (tmp / "stdout.txt").read_bytes()[-MAX_FILE_BYTES:]
        files["stderr.txt"] = (tmp / "stderr.txt").read_bytes()[-MAX_FILE_BYTES:]
        return {"seed": seed, "status": status, "reason": reason, "exit_status": exit_status,
                "wall_seconds": round(wall, 3), "command": cmd, "stderr": stderr, "files": files}
