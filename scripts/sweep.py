#!/usr/bin/python3
"""The balance sweep: N seeded `placer --headless --autoplay` runs on a Dask cluster (a local one of
one worker process per core, or --scheduler tcp://HOST:PORT), gathered into a page and a JSON of
their distributions. `python3 scripts/sweep.py --help`; docs/sweep.md."""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from sweeplib.driver import main  # noqa: E402

if __name__ == "__main__":
    sys.exit(main())
