# A hired hand: the prospector's rig in a blue shirt with a pick; the same four clips.
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from lowpoly import export, reset  # noqa: E402
from people import all_clips, person  # noqa: E402

reset()
all_clips(person("Worker", "shirt_blue", "pick"))
export("Worker.glb")
