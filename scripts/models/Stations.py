# The stations: the sieve tub and its sieve (the heap of dirt on it washing away, a morph target), the
# crucible (the gold in it running molten, a morph target) and the furnace shed, the convert stall, the unlock pad, the technology
# table and the pay pad. One mesh each, in the game's axes.
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from lowpoly import gnode, gpart, model, shape_key  # noqa: E402


def sieve_tub():
    parts = [gpart("cylinder", (0, 0.35, 0), (1.6, 0.7, 1.6), "wood", segments=10),
             gpart("cylinder", (0, 0.62, 0), (1.45, 0.04, 1.45), "water", segments=10),
             gpart("cylinder", (0, 0.2, 0), (1.65, 0.08, 1.65), "iron", segments=10),
             gpart("cylinder", (0, 0.55, 0), (1.65, 0.08, 1.65), "iron", segments=10)]
    gnode("SieveTub", parts)


def sieve():
    frame = [gpart("cylinder", (0, 0.06, 0), (1.2, 0.12, 1.2), "wood", segments=10),
             gpart("cylinder", (0, 0.02, 0), (1.1, 0.02, 1.1), "iron", segments=10)]
    gnode("Sieve", frame)
    heap = gnode("SieveDirt", [gpart("sphere", (0, 0.12, 0), (1.0, 0.3, 1.0), "mud", segments=10)])
    # Washed: the heap sinks to a thin film on the mesh.
    shape_key(heap, "Washed", lambda v: (0, 0, (0.02 + (v.z - 0.12) * 0.1) - v.z))


def crucible():
    gnode("Crucible", [gpart("cylinder", (0, 0.3, 0), (0.9, 0.6, 0.9), "stone_dark", segments=8),
                       gpart("cylinder", (0, 0.62, 0), (1.0, 0.06, 1.0), "iron", segments=8),
                       gpart("box", (0.55, 0.5, 0), (0.25, 0.08, 0.1), "iron")])
    melt = gnode("Melt", [gpart("sphere", (0, 0.55, 0), (0.6, 0.22, 0.6), "gold", segments=8)])
    # Molten: the lumps run flat into a pool at the rim.
    shape_key(melt, "Molten", lambda v: (v.x * 0.15, v.y * 0.15, (0.6 + (v.z - 0.55) * 0.15) - v.z))


def furnace():
    parts = [gpart("box", (0, 0.05, 0), (3, 0.1, 3), "plank"),
             gpart("box", (-0.9, 0.55, 0.9), (1.1, 1.0, 1.1), "stone"),
             gpart("box", (-0.9, 1.08, 0.9), (1.2, 0.08, 1.2), "stone_dark"),
             gpart("box", (-0.9, 0.45, 0.34), (0.5, 0.4, 0.04), "fire"),
             gpart("cylinder", (-1.1, 1.6, 1.1), (0.32, 1.1, 0.32), "stone_dark", segments=6),
             gpart("box", (0, 2.3, 1.0), (3.2, 0.1, 1.3), "wood_dark", rot=(-15, 0, 0)),
             gpart("box", (0.5, 0.35, 1.0), (0.9, 0.5, 0.6), "wood")]
    for x, z in ((1.4, 1.4), (-1.4, -1.4), (1.4, -1.4), (-1.4, 1.4)):
        parts.append(gpart("cylinder", (x, 1.1, z), (0.14, 2.2, 0.14), "wood_dark", segments=6))
    gnode("Furnace", parts)


def convert_stall():
    parts = [gpart("box", (0, 0.05, 0), (3, 0.1, 3), "plank")]
    for z in (-0.75, 0, 0.75):
        parts.append(gpart("box", (0, 0.11, z), (2.8, 0.02, 0.05), "wood_dark"))
    for x in (-1.2, 1.2):
        parts.append(gpart("cylinder", (x, 1.1, 1.3), (0.12, 2.2, 0.12), "wood_dark", segments=6))
    parts += [gpart("box", (0, 0.5, 1.3), (2.4, 0.8, 0.5), "wood"),
              gpart("box", (0, 0.92, 1.3), (2.5, 0.06, 0.6), "plank"),
              gpart("box", (0, 2.25, 1.0), (2.9, 0.06, 1.2), "cloth_red", rot=(-12, 0, 0)),
              gpart("box", (0, 1.6, 1.55), (1.8, 0.45, 0.06), "paper")]
    gnode("ConvertStall", parts)


def unlock_pad():
    parts = [gpart("box", (0, 0.01, 0), (3, 0.02, 3), "sand_dark")]
    for z in (1.45, -1.45):
        parts.append(gpart("box", (0, 0.06, z), (3, 0.12, 0.1), "wood"))
    for x in (1.45, -1.45):
        parts.append(gpart("box", (x, 0.06, 0), (0.1, 0.12, 3), "wood"))
    for x, z in ((1.45, 1.45), (-1.45, 1.45), (1.45, -1.45), (-1.45, -1.45)):
        parts.append(gpart("cylinder", (x, 0.25, z), (0.16, 0.5, 0.16), "wood_dark", segments=6))
    parts += [gpart("cylinder", (0, 0.6, 1.2), (0.1, 1.2, 0.1), "wood_dark", segments=6),
              gpart("box", (0, 1.3, 1.2), (1.3, 0.7, 0.08), "plank")]
    gnode("UnlockPad", parts)


def tech_table():
    parts = [gpart("box", (0, 0.95, 0), (1.9, 0.12, 1.2), "plank")]
    for x, z in ((0.8, 0.5), (-0.8, 0.5), (0.8, -0.5), (-0.8, -0.5)):
        parts.append(gpart("box", (x, 0.45, z), (0.12, 0.9, 0.12), "wood_dark"))
    parts += [gpart("cylinder", (0.2, 1.07, 0), (0.14, 1.1, 0.14), "paper", rot=(0, 0, 90), segments=6),
              gpart("box", (-0.45, 1.03, 0.1), (0.5, 0.04, 0.35), "cloth_blue"),
              gpart("box", (-0.6, 1.12, -0.35), (0.2, 0.14, 0.2), "gold")]
    gnode("TechTable", parts)


def pay_pad():
    gnode("PayPad", [gpart("box", (0, 0.01, 0), (2.6, 0.02, 2.6), "gold"),
                     gpart("box", (0, 0.02, 0), (2.2, 0.02, 2.2), "sand_dark")])


for name, build in (("SieveTub", sieve_tub), ("Sieve", sieve), ("Crucible", crucible), ("Furnace", furnace),
                    ("ConvertStall", convert_stall), ("UnlockPad", unlock_pad), ("TechTable", tech_table),
                    ("PayPad", pay_pad)):
    model(name + ".glb", build)
