# The props: a saguaro, a boulder, a tent, a run of fence and a mine mouth. One mesh each.
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from lowpoly import gnode, gpart, model  # noqa: E402


def cactus():
    gnode("Cactus", [gpart("cylinder", (0, 1.1, 0), (0.6, 2.2, 0.6), "cactus", segments=6),
                     gpart("sphere", (0, 2.2, 0), (0.6, 0.4, 0.6), "cactus", segments=6),
                     gpart("cylinder", (0.42, 1.0, 0), (0.5, 0.18, 0.34), "cactus_dark", rot=(0, 0, 90), segments=6),
                     gpart("cylinder", (0.62, 1.45, 0), (0.34, 0.9, 0.34), "cactus", segments=6),
                     gpart("cylinder", (-0.38, 0.8, 0), (0.42, 0.16, 0.3), "cactus_dark", rot=(0, 0, 90), segments=6),
                     gpart("cylinder", (-0.55, 1.1, 0), (0.3, 0.7, 0.3), "cactus", segments=6)])


def rock():
    gnode("Rock", [gpart("ico", (0, 0.3, 0), (1.4, 0.8, 1.1), "rock"),
                   gpart("ico", (0.5, 0.2, 0.3), (0.7, 0.5, 0.6), "rock_dark"),
                   gpart("ico", (-0.45, 0.12, -0.3), (0.45, 0.3, 0.4), "rock_dark")])


def tent():
    gnode("Tent", [gpart("cone", (0, 0.8, 0), (2, 1.6, 2), "canvas", segments=6),
                   gpart("box", (0, 0.45, -0.86), (0.5, 0.9, 0.02), "wood_dark", rot=(-28, 0, 0)),
                   gpart("cylinder", (0, 1.7, 0), (0.06, 0.4, 0.06), "wood_dark", segments=4)])


def fence():
    parts = []
    for x in (-1.5, 0, 1.5):
        parts.append(gpart("box", (x, 0.5, 0), (0.12, 1.0, 0.12), "wood_dark"))
    parts += [gpart("box", (0, 0.78, 0), (3.1, 0.09, 0.06), "wood", rot=(0, 0, 2)),
              gpart("box", (0, 0.4, 0), (3.1, 0.09, 0.06), "wood", rot=(0, 0, -2))]
    gnode("Fence", parts)


def mine_entrance():
    gnode("MineEntrance", [gpart("box", (0, 1.5, 0.5), (5, 3, 1.5), "rock"),
                           gpart("ico", (-1.8, 2.6, 0.6), (2.2, 1.6, 1.8), "rock_dark"),
                           gpart("ico", (1.7, 2.8, 0.7), (2.4, 1.8, 1.8), "rock"),
                           gpart("box", (0, 1.0, -0.26), (1.6, 2, 0.02), "black"),
                           gpart("box", (-0.9, 1.05, -0.3), (0.2, 2.1, 0.2), "wood_dark"),
                           gpart("box", (0.9, 1.05, -0.3), (0.2, 2.1, 0.2), "wood_dark"),
                           gpart("box", (0, 2.15, -0.3), (2.1, 0.22, 0.22), "wood"),
                           gpart("box", (-0.35, 0.05, -1.0), (0.08, 0.06, 2.0), "iron"),
                           gpart("box", (0.35, 0.05, -1.0), (0.08, 0.06, 2.0), "iron"),
                           gpart("box", (0, 0.35, -1.2), (0.8, 0.4, 0.6), "wood")])


for name, build in (("Cactus", cactus), ("Rock", rock), ("Tent", tent), ("Fence", fence),
                    ("MineEntrance", mine_entrance)):
    model(name + ".glb", build)
