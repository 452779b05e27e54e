#!/usr/bin/python3
"""Writes the input scripts that play each location through to its win (LocationN.txt).

The autoplay bot plays each location the way a player who knows the game does: the gold chain,
every spot and tier as soon as it can pay for them, then the coach's spot and the coach. Its
input is recorded (`placer --record`), and the recording is the script: replaying it gives the
same run, frame for frame.

Each location starts from an empty store at the player level the earlier locations end on, so a
script plays its location with nothing brought along. Run it after changing a location, then
check the runs (ctest -R LocationRun):

    /usr/bin/python3 tests/e2e/scripts/make_location_scripts.py build/release/app/placer
"""
import pathlib
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent

# The player level each location starts at: location 0's table ends on level 6, location 1's on 17.
START_LEVEL = {0: 1, 1: 6, 2: 17}
SEED = 1
START_TIME = "2026-01-01T09:00:00Z"
MINUTES = 30


def record(placer, n):
    with tempfile.TemporaryDirectory() as tmp:
        out = pathlib.Path(tmp) / "script.txt"
        cmd = [placer, "--headless", "--autoplay", "--seed", str(SEED), "--start-time", START_TIME,
               "--data-dir", str(pathlib.Path(tmp) / "data"), "--record", str(out),
               "--pref", f"Level=int:{n}", "--pref", f"PlayerLevel=int:{START_LEVEL[n]}",
               "--until", f"Level>={n + 1}", "--minutes", str(MINUTES)]
        run = subprocess.run(cmd, capture_output=True, text=True)
        if run.returncode != 0:
            sys.exit(f"location {n}: the bot did not win within {MINUTES} minutes "
                     f"(exit {run.returncode}):\n{run.stdout}{run.stderr}")
        lines = out.read_text().splitlines()
    head = [f"# Location {n} the intended way, played by the autoplay bot from player level "
            f"{START_LEVEL[n]} with nothing brought along.",
            "# Written by make_location_scripts.py; run that again, do not edit this."]
    (HERE / f"Location{n}.txt").write_text("\n".join(head + lines) + "\n")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    for n in START_LEVEL:
        record(sys.argv[1], n)


if __name__ == "__main__":
    main()
