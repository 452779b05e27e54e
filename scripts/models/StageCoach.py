# The stage coach: a red body on four spoked wheels with the driver's bench, two horses in harness
# before it, kept short so it fits beside a river bank. The horses' legs are nodes, stepping in place in a "trot" clip.
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from lowpoly import clip, empty, gnode, gpart, model  # noqa: E402


def wheel(x, z):
    parts = [gpart("cylinder", (x, 0.55, z), (1.1, 0.1, 1.1), "wood_dark", rot=(0, 0, 90), segments=10),
             gpart("cylinder", (x * 1.07, 0.55, z), (0.25, 0.08, 0.25), "iron", rot=(0, 0, 90), segments=6)]
    for angle in (0, 60, 120):
        parts.append(gpart("box", (x * 1.03, 0.55, z), (0.04, 0.95, 0.06), "wood", rot=(angle, 0, 0)))
    return parts


def horse(root, name, x):
    body = gnode(name, [gpart("box", (x, 1.15, 2.75), (0.5, 0.55, 1.2), "horse"),
                        gpart("box", (x, 1.6, 3.35), (0.3, 0.6, 0.32), "horse", rot=(-30, 0, 0)),
                        gpart("box", (x, 1.85, 3.6), (0.26, 0.28, 0.5), "horse"),
                        gpart("box", (x, 1.75, 3.28), (0.08, 0.55, 0.36), "horse_dark", rot=(-30, 0, 0)),
                        gpart("box", (x, 1.1, 2.15), (0.1, 0.5, 0.12), "horse_dark", rot=(30, 0, 0)),
                        gpart("box", (x, 1.24, 2.75), (0.55, 0.12, 0.3), "hatband")], (x, 1.15, 2.75), root)
    legs = []
    for i, (dx, dz) in enumerate(((0.16, 3.2), (-0.16, 3.2), (0.16, 2.3), (-0.16, 2.3))):
        legs.append(gnode(name + "Leg" + str(i), [gpart("box", (x + dx, 0.5, dz), (0.13, 0.85, 0.15), "horse"),
                                                    gpart("box", (x + dx, 0.06, dz), (0.16, 0.12, 0.18), "horse_dark")],
                          (x + dx, 0.9, dz), body))
    return body, legs


def stage_coach():
    root = empty("StageCoach")
    parts = [gpart("box", (0, 1.25, 0), (1.6, 1.2, 2.6), "red"),
             gpart("box", (0, 1.9, 0), (1.8, 0.12, 2.8), "wood_dark"),
             gpart("box", (0, 2.1, -0.3), (1.2, 0.3, 1.2), "canvas"),
             gpart("box", (0.81, 1.35, 0), (0.02, 0.5, 0.8), "iron"),
             gpart("box", (-0.81, 1.35, 0), (0.02, 0.5, 0.8), "iron"),
             gpart("box", (0, 1.05, 1.65), (1.4, 0.15, 0.6), "wood"),
             gpart("box", (0, 1.4, 1.9), (1.4, 0.5, 0.08), "wood"),
             gpart("box", (0, 0.55, 0), (1.3, 0.12, 2.9), "wood_dark"),
             gpart("box", (0, 0.8, 2.3), (0.1, 0.1, 1.4), "wood_dark"),
             gpart("box", (0, 1.3, 0.0), (1.62, 0.08, 2.62), "gold")]
    for x, z in ((0.9, 0.95), (-0.9, 0.95), (0.9, -0.95), (-0.9, -0.95)):
        parts += wheel(x, z)
    gnode("Coach", parts, (0, 0, 0), root)
    legs = []
    for name, x in (("HorseL", 0.45), ("HorseR", -0.45)):
        legs += horse(root, name, x)[1]
    keys = {}
    for i, leg in enumerate(legs):
        a = 14 if i % 3 == 0 else -14
        keys[leg] = [(1, {"rot": (a, 0, 0)}), (7, {"rot": (-a, 0, 0)}), (13, {"rot": (a, 0, 0)})]
    clip("trot", 12, keys)


model("StageCoach.glb", stage_coach)
