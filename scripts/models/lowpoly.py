# The shared kit of the model scripts: flat-coloured primitives with few faces, placed in metres
# (Blender's z up; the exporter turns it into glTF's y up, and Blender's -y becomes the game's
# forward, +z), clips keyed on nodes, and the export to assets/models.
import math
import os
import sys

import bpy
from mathutils import Euler, Matrix, Vector

# The palette every model draws from, so they read as one set.
PALETTE = {
    "skin": (0.93, 0.72, 0.55),
    "hat": (0.55, 0.36, 0.18),
    "hatband": (0.25, 0.15, 0.08),
    "shirt": (0.74, 0.22, 0.16),
    "shirt_blue": (0.25, 0.42, 0.7),
    "jeans": (0.22, 0.3, 0.5),
    "boots": (0.3, 0.18, 0.1),
    "pan": (0.62, 0.62, 0.66),
    "beard": (0.45, 0.3, 0.18),
    "wood": (0.58, 0.4, 0.22),
    "wood_dark": (0.38, 0.24, 0.13),
    "plank": (0.7, 0.52, 0.3),
    "stone": (0.55, 0.52, 0.5),
    "stone_dark": (0.38, 0.36, 0.35),
    "iron": (0.3, 0.3, 0.33),
    "fire": (1.0, 0.5, 0.1),
    "gold": (0.95, 0.75, 0.2),
    "water": (0.3, 0.55, 0.75),
    "sand": (0.88, 0.74, 0.5),
    "sand_dark": (0.8, 0.63, 0.4),
    # The desert is drawn unlit (a screenful of flat ground is the frame's largest cost): the colours
    # of lit sand, and of dunes a shade darker.
    "desert": (0.945, 0.765, 0.494),
    "desert_dune": (0.9, 0.72, 0.46),
    "mud": (0.55, 0.42, 0.28),
    "cactus": (0.33, 0.55, 0.3),
    "cactus_dark": (0.26, 0.45, 0.24),
    "canvas": (0.9, 0.86, 0.74),
    "red": (0.62, 0.16, 0.12),
    "cloth_red": (0.78, 0.25, 0.2),
    "cloth_blue": (0.28, 0.45, 0.72),
    "cloth_green": (0.35, 0.6, 0.35),
    "horse": (0.5, 0.32, 0.18),
    "horse_dark": (0.2, 0.13, 0.08),
    "straw": (0.9, 0.78, 0.45),
    "sky_top": (0.35, 0.58, 0.88),
    "sky_mid": (0.58, 0.76, 0.94),
    "sky_low": (0.86, 0.88, 0.86),
    "rock": (0.72, 0.5, 0.36),
    "rock_dark": (0.6, 0.4, 0.28),
    "black": (0.08, 0.07, 0.06),
    "paper": (0.93, 0.9, 0.8),
}

FPS = 24


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    bpy.context.scene.render.fps = FPS


def material(color_name):
    name = "m_" + color_name
    m = bpy.data.materials.get(name)
    if m is None:
        m = bpy.data.materials.new(name)
        m.use_nodes = True
        bsdf = m.node_tree.nodes["Principled BSDF"]
        r, g, b = PALETTE[color_name]
        bsdf.inputs["Base Color"].default_value = (r, g, b, 1)
        bsdf.inputs["Roughness"].default_value = 1.0
        m.diffuse_color = (r, g, b, 1)
    return m


def _primitive(kind, segments):
    if kind == "box":
        bpy.ops.mesh.primitive_cube_add(size=1)
    elif kind == "cylinder":
        bpy.ops.mesh.primitive_cylinder_add(vertices=segments, radius=0.5, depth=1)
    elif kind == "cone":
        bpy.ops.mesh.primitive_cone_add(vertices=segments, radius1=0.5, radius2=0, depth=1)
    elif kind == "sphere":
        bpy.ops.mesh.primitive_uv_sphere_add(segments=segments, ring_count=max(3, segments // 2), radius=0.5)
    elif kind == "ico":
        bpy.ops.mesh.primitive_ico_sphere_add(subdivisions=1, radius=0.5)
    elif kind == "torus":
        bpy.ops.mesh.primitive_torus_add(major_segments=segments, minor_segments=4, major_radius=0.4,
                                         minor_radius=0.1)
    elif kind == "plane":
        bpy.ops.mesh.primitive_plane_add(size=1)
    else:
        raise ValueError("unknown primitive " + kind)
    return bpy.context.active_object


def part(kind, at=(0, 0, 0), size=(1, 1, 1), color="wood", rot=(0, 0, 0), segments=8, name=None):
    """A primitive of `size` centred on `at`, turned by `rot` (degrees), in one flat colour."""
    o = _primitive(kind, segments)
    o.data.transform(Matrix.Diagonal(Vector((*size, 1))))
    o.data.transform(Euler([math.radians(a) for a in rot]).to_matrix().to_4x4())
    o.data.transform(Matrix.Translation(Vector(at)))
    o.data.materials.append(material(color))
    if name:
        o.name = name
    return o


def join(name, parts, pivot=(0, 0, 0)):
    """The parts merged into one object (one mesh, one draw) with its origin at `pivot`."""
    bpy.ops.object.select_all(action="DESELECT")
    for p in parts:
        p.select_set(True)
    bpy.context.view_layer.objects.active = parts[0]
    if len(parts) > 1:
        bpy.ops.object.join()
    o = bpy.context.active_object
    o.name = name
    o.data.name = name
    o.data.transform(Matrix.Translation(-Vector(pivot)))
    o.location = Vector(pivot)
    return o


def node(name, parts, pivot=(0, 0, 0), parent=None):
    """A named node of the hierarchy: its parts joined, origin at `pivot` (world), under `parent`."""
    o = join(name, parts, pivot)
    if parent is not None:
        o.parent = parent
        o.matrix_parent_inverse = parent.matrix_world.inverted()
    return o


def empty(name, at=(0, 0, 0), parent=None):
    o = bpy.data.objects.new(name, None)
    bpy.context.scene.collection.objects.link(o)
    o.location = Vector(at)
    if parent is not None:
        o.parent = parent
        o.matrix_parent_inverse = parent.matrix_world.inverted()
    return o


def clip(name, length, keys):
    """One clip: `keys` maps an object to [(frame, {"rot": (x, y, z) degrees, "loc": (x, y, z)
    offset from rest})]. Every object's keys go into an action on an NLA track named `name`, which
    the exporter merges into one glTF animation of that name."""
    for o, frames in keys.items():
        rest_loc = o.location.copy()
        rest_rot = o.rotation_euler.copy()
        o.animation_data_create()
        action = bpy.data.actions.new(name + "_" + o.name)
        o.animation_data.action = action
        for frame, pose in frames:
            o.rotation_euler = Euler([r + math.radians(a) for r, a in zip(rest_rot, pose.get("rot", (0, 0, 0)))])
            o.location = rest_loc + Vector(pose.get("loc", (0, 0, 0)))
            o.keyframe_insert("rotation_euler", frame=frame)
            o.keyframe_insert("location", frame=frame)
        for fc in action.fcurves:
            for kp in fc.keyframe_points:
                kp.interpolation = "LINEAR"
        track = o.animation_data.nla_tracks.new()
        track.name = name
        strip = track.strips.new(name, 1, action)
        strip.action_frame_end = length
        o.animation_data.action = None
        o.location = rest_loc
        o.rotation_euler = rest_rot


def export(file_name):
    out = os.path.join(os.environ.get("PLACER_MODELS_OUT", "assets/models"), file_name)
    bpy.ops.object.select_all(action="DESELECT")
    bpy.ops.export_scene.gltf(
        filepath=out,
        export_format="GLB",
        export_apply=True,
        export_normals=False,
        export_texcoords=False,
        export_colors=False,
        export_materials="EXPORT",
        export_animations=True,
        export_nla_strips=True,
        export_force_sampling=False,
        export_morph=True,
        export_cameras=False,
        export_lights=False,
        export_yup=True,
    )
    print("model: wrote " + out)


def shape_key(o, name, move):
    """A morph target on `o`: each vertex moved by move(vertex position) at weight 1."""
    if o.data.shape_keys is None:
        o.shape_key_add(name="Basis")
    key = o.shape_key_add(name=name)
    for v, k in zip(o.data.vertices, key.data):
        k.co = v.co + Vector(move(v.co))
    return key


def args():
    return sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []


def gpart(kind, at=(0, 0, 0), size=(1, 1, 1), color="wood", rot=(0, 0, 0), segments=8):
    """`part` in the game's axes (y up, +z forward), which the scripts for placed things use."""
    return part(kind, (at[0], -at[2], at[1]), (size[0], size[2], size[1]), color,
                (rot[0], -rot[2], rot[1]), segments)


def gnode(name, parts, pivot=(0, 0, 0), parent=None):
    return node(name, parts, (pivot[0], -pivot[2], pivot[1]), parent)


def model(file_name, build):
    """A fresh scene, what `build` makes in it, exported as `file_name`."""
    reset()
    build()
    export(file_name)
