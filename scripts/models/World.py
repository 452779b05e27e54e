# The world around a location: the desert (a sand disc to the horizon with low dunes, coloured to be
# drawn unlit), the sky (a
# dome in bands of blue, faces turned inwards) and a river bank (a muddy slope with stones, along x).
import math
import os
import random
import sys

import bmesh
import bpy

sys.path.insert(0, os.path.dirname(__file__))
from lowpoly import gnode, gpart, material, model  # noqa: E402


def desert():
    parts = [gpart("cylinder", (0, -0.06, 0), (1800, 0.06, 1800), "desert", segments=24)]
    rng = random.Random(7)  # the same dunes every run
    for i in range(28):
        angle = 2 * math.pi * i / 28 + rng.uniform(-0.08, 0.08)
        dist = rng.uniform(70, 420)
        w = rng.uniform(30, 80)
        parts.append(gpart("ico", (math.cos(angle) * dist, -0.5, math.sin(angle) * dist),
                           (w, rng.uniform(3, 9), w * rng.uniform(0.4, 0.8)),
                           "desert_dune" if i % 3 == 0 else "desert", rot=(0, math.degrees(angle), 0)))
    gnode("Desert", parts)


def sky():
    radius = 900.0
    bands = [(0, 4, "sky_low"), (4, 14, "sky_mid"), (14, 40, "sky_top"), (40, 89, "sky_top")]
    parts = []
    for low, high, color in bands:
        r1 = radius * math.cos(math.radians(low))
        r2 = radius * math.cos(math.radians(high))
        z1 = radius * math.sin(math.radians(low))
        z2 = radius * math.sin(math.radians(high))
        bpy.ops.mesh.primitive_cone_add(vertices=16, radius1=r1, radius2=r2, depth=z2 - z1,
                                        location=(0, 0, (z1 + z2) / 2 - 20), end_fill_type="NOTHING")
        o = bpy.context.active_object
        o.data.materials.append(material(color))
        bpy.ops.object.transform_apply(location=True, rotation=True, scale=True)
        parts.append(o)
    sky = gnode("Sky", parts)
    mesh = bmesh.new()
    mesh.from_mesh(sky.data)
    bmesh.ops.reverse_faces(mesh, faces=mesh.faces)  # seen from inside
    mesh.to_mesh(sky.data)
    mesh.free()


def river_bank():
    rng = random.Random(3)
    parts = [gpart("box", (0, 0.0, 0.6), (10, 0.3, 1.2), "mud", rot=(-10, 0, 0)),
             gpart("box", (0, 0.05, 1.5), (10, 0.2, 0.8), "sand_dark")]
    for i in range(9):
        x = -4.5 + i * 1.1 + rng.uniform(-0.3, 0.3)
        s = rng.uniform(0.25, 0.5)
        parts.append(gpart("ico", (x, 0.12, rng.uniform(0.2, 1.2)), (s, s * 0.6, s), "stone" if i % 2 else "stone_dark"))
    for i in range(4):
        parts.append(gpart("cone", (-4 + i * 2.6 + rng.uniform(-0.4, 0.4), 0.3, 1.6), (0.12, 0.6, 0.12), "cactus_dark", segments=4))
    gnode("RiverBank", parts)


for name, build in (("Desert", desert), ("Sky", sky), ("RiverBank", river_bank)):
    model(name + ".glb", build)
