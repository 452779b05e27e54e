"""The sweep against the real runner on a local Dask cluster of two worker processes: the figures
it gathers, a crashed and a hung seed kept and reported, resuming, and a variant beside the base.
PLACER_BIN names the runner (ctest passes the build's); the runs are short: location 0 to its win,
on a copy of the assets whose coach's spot opens at level 2 for a few coins, so the bot wins after
the table's first tier, in two or three minutes."""

import json
import os
import statistics

import pytest

from conftest import REPO
from sweeplib import driver, overrides, store

PLACER = os.environ.get("PLACER_BIN", str(REPO / "build" / "debug" / "app" / "placer"))
UNTIL = "level>=1"
# The coach's price: the last and largest payment of location 0.
COACH_PRICE = "Location0.json:StageCoach._stageCoachData._unlockPrice"


# Location 0 shortened: the coach's spot asks for the first tier's level and 5 money.
QUICK_SETS = ["Location0.json:UnlockCoach._unlockData._levelRequired=2",
              "Location0.json:UnlockCoach._unlockData._unlockPrice=5",
              f"{COACH_PRICE}=150"]
ASSETS = None  # set by quick_assets


@pytest.fixture(scope="module", autouse=True)
def quick_assets(tmp_path_factory):
    """The assets folder every sweep here runs on (the repository's own stays as it is)."""
    global ASSETS
    variant = overrides.build_variant("quick", REPO / "assets", QUICK_SETS, [])
    into = tmp_path_factory.mktemp("quick") / "assets"
    ASSETS = overrides.materialise(REPO / "assets", variant.files, into)
    yield ASSETS


@pytest.fixture(scope="module")
def cluster():
    """One local cluster of two worker processes for the tests that submit to a scheduler."""
    from distributed import LocalCluster
    import logging
    c = LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None,
                     scheduler_port=0, silence_logs=logging.ERROR)
    yield c.scheduler_address
    c.close()


def sweep(out, *args, scheduler=None):
    """Runs the sweep's main; returns (exit status, its lines, figures.json)."""
    lines = []
    argv = ["--placer", PLACER, "--assets", str(ASSETS), "--out", str(out), "--until", UNTIL,
            "--minutes", "10", "--time-limit", "120", *args]
    argv += ["--scheduler", scheduler] if scheduler else ["--workers", "2"]
    status = driver.main(argv, log=lines.append)
    fig = out / "figures.json"
    return status, lines, json.loads(fig.read_text()) if fig.exists() else None


def report(out, seed, variant="base"):
    return json.loads((store.seed_dir(out, variant, seed) / "report" / "report.json").read_text())


def test_a_sweep_gathers_the_distributions_and_keeps_a_crashed_seed(tmp_path):
    # Seed 3 is killed (SIGKILL, as a crash would) after its 30th frame; seed 5 stops after half a
    # minute of game time, long before the win: both well before the condition holds.
    status, lines, fig = sweep(tmp_path, "--runs", "5", "--seed-arg", "3:--kill-at-frame=30",
                               "--seed-arg", "5:--minutes=0.5")
    assert status == driver.EXIT_RUNS_FAILED, lines
    base = fig["variants"]["base"]
    assert base["runs"] == 5
    assert base["status_counts"] == {"met": 3, "unmet": 1, "crashed": 1, "timeout": 0}
    crashed, unmet = base["not_met"]
    assert crashed["seed"] == 3 and crashed["status"] == "crashed" and "SIGKILL" in crashed["reason"]
    assert unmet["seed"] == 5 and unmet["status"] == "unmet"
    assert any("seed 3 (base): crashed" in line for line in lines)
    assert any("seed 5 (base): unmet" in line for line in lines)
    result = json.loads((store.seed_dir(tmp_path, "base", 3) / "result.json").read_text())
    assert result["status"] == "crashed" and "data/log.txt" in result["files"]
    html = (tmp_path / "index.html").read_text()
    assert "<td>base</td><td>3</td><td>crashed</td>" in html
    assert "<td>base</td><td>5</td><td>unmet</td>" in html

    # The distribution is the three reports' own figures.
    loc = base["locations"]["0"]
    minutes = [report(tmp_path, s)["locations"][0]["minutes"] for s in (1, 2, 4)]
    finish = loc["finish_minutes"]
    assert finish["n"] == 3 and loc["unfinished"] == 1 and loc["runs"] == 4
    assert finish["median"] == pytest.approx(statistics.median(minutes), abs=1e-3)
    assert finish["p10"] <= finish["median"] <= finish["p90"]
    assert sum(finish["histogram"]["counts"]) == 3
    assert len(finish["histogram"]["edges"]) == len(finish["histogram"]["counts"]) + 1
    # Each milestone counts the runs with a report that reached it, timed from the location's start.
    reached = {}
    for seed in (1, 2, 4, 5):
        here = report(tmp_path, seed)["locations"][0]
        for m in here["milestones"]:
            if m["kind"] != "purchase":
                reached.setdefault(f"{m['kind']} {m['name']}", {}).setdefault(seed, m["t"] - here["start"])
    assert "win StageCoach" in reached and len(reached["win StageCoach"]) == 3
    assert set(loc["milestone_seconds"]) == set(reached)
    for label, times in reached.items():
        got = loc["milestone_seconds"][label]
        assert got["n"] == len(times) and got["missing"] == 4 - len(times), label
        assert got["median"] == pytest.approx(statistics.median(times.values()), abs=1e-3), label
    for s in (loc["stall_seconds"], loc["longest_stall_seconds"]):
        assert sum(s["histogram"]["counts"]) == s["n"]
    money = loc["resources"]["PlayerMoney"]
    assert len(money["t"]) > 10
    assert all(a <= b <= c for a, b, c in zip(money["p10"], money["median"], money["p90"]))
    assert min(money["n"]) >= 2  # the band stops where fewer than half the runs are left
    assert "Location 0" in html and "plots/location0-finish.png" in html
    assert (tmp_path / "plots" / "location0-resources.png").stat().st_size > 1000


def test_a_run_past_its_time_limit_is_killed_and_kept(tmp_path, cluster):
    status, lines, fig = sweep(tmp_path, "--runs", "1", "--time-limit", "0.3", scheduler=cluster)
    assert status == driver.EXIT_RUNS_FAILED
    assert fig["variants"]["base"]["status_counts"]["timeout"] == 1
    assert fig["variants"]["base"]["not_met"][0]["reason"] == "killed past the time limit"


def test_a_resumed_sweep_runs_only_the_seeds_it_lacks(tmp_path, cluster):
    status, lines, _ = sweep(tmp_path, "--runs", "2", scheduler=cluster)
    assert status == 0, lines
    kept = {s: (store.seed_dir(tmp_path, "base", s) / "result.json").stat().st_mtime_ns for s in (1, 2)}
    # An interrupted sweep: seed 2's folder is there, its result.json (written last) is not.
    (store.seed_dir(tmp_path, "base", 2) / "result.json").unlink()
    status, lines, fig = sweep(tmp_path, "--runs", "4", scheduler=cluster)
    assert status == 0, lines
    assert "sweep: 1 runs already in" in lines[0] and "running the 3 missing" in lines[0]
    assert (store.seed_dir(tmp_path, "base", 1) / "result.json").stat().st_mtime_ns == kept[1]
    assert store.done_seeds(tmp_path, "base") == {1, 2, 3, 4}
    assert fig["variants"]["base"]["locations"]["0"]["finish_minutes"]["n"] == 4
    # Nothing left to run: no cluster is needed, the page is written again from what is kept.
    status, lines, _ = sweep(tmp_path, "--runs", "4", scheduler="tcp://127.0.0.1:1")
    assert status == 0 and "running the 0 missing" in lines[0]
    # Another question in the same folder is refused rather than mixed in.
    status, lines, _ = sweep(tmp_path, "--runs", "4", "--set", f"{COACH_PRICE}=50", scheduler=cluster)
    assert status == 2 and "holds a sweep with another variants" in lines[-1]


def test_a_variant_is_swept_beside_the_base_and_compared(tmp_path, cluster):
    scene = ASSETS / "scenes" / "Location0.json"
    before = scene.read_text()
    status, lines, fig = sweep(tmp_path, "--runs", "3", "--set", f"{COACH_PRICE}=40",
                               "--variant-name", "cheap-coach", scheduler=cluster)
    assert status == 0, lines
    assert set(fig["variants"]) == {"base", "cheap-coach"}
    base = fig["variants"]["base"]["locations"]["0"]["finish_minutes"]
    cheap = fig["variants"]["cheap-coach"]["locations"]["0"]["finish_minutes"]
    assert base["n"] == cheap["n"] == 3
    assert base["histogram"]["edges"] == cheap["histogram"]["edges"]  # the same axes
    cmp = fig["comparison"]["cheap-coach"]["0"]["finish_minutes"]
    # A cheaper coach is won sooner, by every seed.
    for seed in (1, 2, 3):
        assert (report(tmp_path, seed, "cheap-coach")["locations"][0]["end"]
                < report(tmp_path, seed)["locations"][0]["end"])
    assert cmp["median_diff"] == pytest.approx(cheap["median"] - base["median"], abs=1e-3)
    assert cmp["median_diff"] < 0
    assert cmp["ci95"][0] <= cmp["median_diff"] <= cmp["ci95"][1]
    assert fig["sweep"]["variants"][1]["changes"] == [
        "scenes/Location0.json: StageCoach._stageCoachData._unlockPrice = 40"]
    html = (tmp_path / "index.html").read_text()
    assert "cheap-coach minus base" in html and "<td>cheap-coach</td><td>3</td>" in html
    assert scene.read_text() == before  # the variant ran on a copy


def test_a_worker_started_apart_needs_only_the_runner_and_the_assets(tmp_path):
    """As on another machine: a dask-worker process of its own, started in an empty folder with no
    sweeplib on its path, joins the scheduler; the sweep's code travels with its tasks."""
    import logging
    import subprocess
    from distributed import Client, LocalCluster
    with LocalCluster(n_workers=0, processes=True, dashboard_address=None, scheduler_port=0,
                      silence_logs=logging.ERROR) as c:
        env = {k: v for k, v in os.environ.items() if k != "PYTHONPATH"}
        worker = subprocess.Popen(["/usr/bin/dask-worker", c.scheduler_address, "--nworkers", "1",
                                   "--nthreads", "1", "--no-dashboard"], cwd=tmp_path, env=env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            with Client(c.scheduler_address) as client:
                client.wait_for_workers(1, timeout=60)
            status, lines, fig = sweep(tmp_path / "out", "--runs", "2", "--placer", PLACER,
                                       scheduler=c.scheduler_address)
        finally:
            worker.terminate()
            worker.wait(timeout=30)
    assert status == 0, lines
    assert fig["variants"]["base"]["status_counts"]["met"] == 2
