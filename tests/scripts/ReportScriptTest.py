#!/usr/bin/python3
"""scripts/report.py end to end: a small report folder in the runner's format becomes a page whose
embedded plots are real pictures (not blank), which opens with no network; bad data is named.

usage: ReportScriptTest.py SOURCE_DIR
"""
import base64
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

import matplotlib.image
import numpy

SOURCE = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
SCRIPT = os.path.join(SOURCE, "scripts", "report.py")
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL:", what)


def write_fixture(folder):
    report = {
        "format": 1, "seed": 1, "until": "level>=2", "met": True, "exit_status": 0,
        "wall_seconds": 1.5, "game_seconds": 40.0, "frames": 2400,
        "locations": [
            {"index": 0, "start": 0.0, "end": 25.0, "minutes": 25 / 60,
             "milestones": [{"t": 10.0, "kind": "tier", "name": "TechTable 1"},
                            {"t": 18.0, "kind": "unlock", "name": "AutoMelter"},
                            {"t": 25.0, "kind": "win", "name": "StageCoach"}],
             "stalls": [{"start": 0.0, "length": 9.0}, {"start": 11.0, "length": 4.0}], "longest_stall": 9.0},
            {"index": 1, "start": 25.0, "end": None, "minutes": None, "milestones": [],
             "stalls": [{"start": 25.0, "length": 15.0}], "longest_stall": 15.0}],
        "event_counts": {"custom_location_start": 2, "custom_MG_start": 3},
    }
    with open(os.path.join(folder, "report.json"), "w") as f:
        json.dump(report, f)
    with open(os.path.join(folder, "resources.csv"), "w") as f:
        f.write("t,location,PlayerNuggets,PlayerGolds,PlayerMoney,PlayerJewelry,PlayerPan,PlayerLevel\n")
        for t in range(41):
            f.write(f"{t},{0 if t < 25 else 1},{t % 7},{t // 10},{3 * t if t < 25 else t},0,0,{1 + t // 10}\n")


def not_blank(pixels, what):
    rgb = pixels[..., :3].astype(float)
    check(rgb.std() > 0.02, f"{what} is blank (pixel spread {rgb.std():.4f})")
    colours = len(numpy.unique(rgb.reshape(-1, 3), axis=0))
    check(colours > 8, f"{what} has only {colours} colours")


def run(args):
    return subprocess.run(["/usr/bin/python3", SCRIPT] + args, capture_output=True, text=True)


def main():
    tmp = tempfile.mkdtemp(prefix="placer-report-")
    try:
        folder = os.path.join(tmp, "rep")
        os.makedirs(folder)
        write_fixture(folder)
        r = run([folder])
        check(r.returncode == 0, f"report.py exits 0, got {r.returncode}: {r.stderr}")
        page_path = os.path.join(folder, "report.html")
        check(os.path.isfile(page_path), "the page is written")
        page = open(page_path, encoding="utf-8").read()
        check(not re.search(r"(src|href)=\"(https?:)?//", page), "the page loads nothing from the network")
        images = re.findall(r'src="data:image/png;base64,([A-Za-z0-9+/=]+)"', page)
        check(len(images) == 3, f"three embedded plots, found {len(images)}")
        for i, data in enumerate(images):
            not_blank(matplotlib.image.imread(io.BytesIO(base64.b64decode(data)), format="png"), f"plot {i + 1}")
        check("TechTable 1" in page and "unfinished" in page, "the summary table names milestones and the open location")
        for name in ("resources.png", "locations.png", "stalls.png"):
            check(os.path.isfile(os.path.join(folder, name)), f"{name} is written beside the page")
        browser = shutil.which("chromium") or shutil.which("chromium-browser")
        if browser:
            shot = os.path.join(tmp, "page.png")
            subprocess.run([browser, "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                            f"--user-data-dir={os.path.join(tmp, 'profile')}", "--window-size=1100,1600",
                            f"--screenshot={shot}", "file://" + page_path],
                           capture_output=True, timeout=120)
            check(os.path.isfile(shot), "chromium renders the page")
            if os.path.isfile(shot):
                not_blank(matplotlib.image.imread(shot), "the rendered page")
        else:
            print("note: no chromium here; the page is not rendered in a browser")

        # Bad data: named by file and field, exit 1, and nothing half written over the folder.
        bad = os.path.join(tmp, "bad")
        os.makedirs(bad)
        r = run([bad])
        check(r.returncode == 1 and "report.json" in r.stderr, f"a missing report.json is named: {r.stderr}")
        write_fixture(bad)
        with open(os.path.join(bad, "report.json"), "w") as f:
            json.dump({"format": 1}, f)
        r = run([bad])
        check(r.returncode == 1 and "'locations'" in r.stderr, f"a missing field is named: {r.stderr}")
        write_fixture(bad)
        with open(os.path.join(bad, "resources.csv"), "a") as f:
            f.write("41,1,2\n")
        r = run([bad])
        check(r.returncode == 1 and "resources.csv:43" in r.stderr, f"a short row is named by line: {r.stderr}")
        check(not os.path.exists(os.path.join(bad, "report.html")), "no page is written from bad data")
        check(run([]).returncode == 2, "no folder is a usage error")
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    if failures:
        print(f"{len(failures)} failed")
        return 1
    print("all passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
