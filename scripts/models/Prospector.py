# The hero: a prospector in a red shirt and a brown hat, the pan in his right hand; idle, walk,
# carry and dig clips.
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from lowpoly import export, reset  # noqa: E402
from people import all_clips, person  # noqa: E402

reset()
all_clips(person("Prospector", "shirt", "pan"))
export("Prospector.glb")
