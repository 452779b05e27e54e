# The people: one rig for the prospector and the workers. Hips carry the torso and the legs; the
# torso carries the head (and hat) and the arms; the right hand holds the tool. Faces Blender's -y.
from lowpoly import clip, empty, node, part


def person(name, shirt, tool):
    root = empty(name)
    hips = node("Hips", [part("box", (0, 0, 0.82), (0.46, 0.3, 0.18), "jeans"),
                         part("box", (0, 0, 0.93), (0.5, 0.32, 0.06), "hatband")], (0, 0, 0.85), root)
    torso = node("Torso", [part("box", (0, 0, 1.18), (0.54, 0.32, 0.5), shirt),
                           part("box", (0, -0.165, 1.25), (0.14, 0.02, 0.3), "wood_dark")], (0, 0, 0.92), hips)
    head = node("Head", [part("box", (0, 0, 1.63), (0.34, 0.32, 0.34), "skin"),
                         part("box", (0, -0.17, 1.55), (0.28, 0.06, 0.16), "beard"),
                         part("box", (0, -0.18, 1.65), (0.06, 0.05, 0.07), "skin"),
                         part("box", (0.08, -0.165, 1.7), (0.04, 0.01, 0.04), "black"),
                         part("box", (-0.08, -0.165, 1.7), (0.04, 0.01, 0.04), "black")], (0, 0, 1.44), torso)
    node("Hat", [part("cylinder", (0, 0, 1.81), (0.62, 0.62, 0.04), "hat", segments=10),
                 part("cylinder", (0, 0, 1.9), (0.36, 0.36, 0.18), "hat", segments=8),
                 part("cylinder", (0, 0, 1.85), (0.37, 0.37, 0.05), "hatband", segments=8)], (0, 0, 1.8), head)
    arm_l = node("ArmL", [part("box", (0.36, 0, 1.16), (0.14, 0.16, 0.46), shirt),
                          part("box", (0.36, 0, 0.88), (0.13, 0.14, 0.12), "skin")], (0.36, 0, 1.38), torso)
    arm_r = node("ArmR", [part("box", (-0.36, 0, 1.16), (0.14, 0.16, 0.46), shirt),
                          part("box", (-0.36, 0, 0.88), (0.13, 0.14, 0.12), "skin")], (-0.36, 0, 1.38), torso)
    if tool == "pan":
        node("Pan", [part("cylinder", (-0.36, -0.3, 0.86), (0.46, 0.46, 0.05), "pan", segments=10),
                     part("cylinder", (-0.36, -0.3, 0.885), (0.36, 0.36, 0.02), "stone_dark", segments=10)],
             (-0.36, -0.1, 0.88), arm_r)
    elif tool == "pick":
        node("Pick", [part("box", (-0.36, -0.05, 1.0), (0.05, 0.05, 0.7), "wood"),
                      part("box", (-0.36, -0.05, 1.33), (0.05, 0.5, 0.06), "iron")], (-0.36, 0, 0.88), arm_r)
    leg_l = node("LegL", [part("box", (0.12, 0, 0.46), (0.18, 0.2, 0.66), "jeans"),
                          part("box", (0.12, -0.04, 0.07), (0.2, 0.3, 0.14), "boots")], (0.12, 0, 0.8), hips)
    leg_r = node("LegR", [part("box", (-0.12, 0, 0.46), (0.18, 0.2, 0.66), "jeans"),
                          part("box", (-0.12, -0.04, 0.07), (0.2, 0.3, 0.14), "boots")], (-0.12, 0, 0.8), hips)
    return dict(root=root, hips=hips, torso=torso, head=head, arm_l=arm_l, arm_r=arm_r, leg_l=leg_l, leg_r=leg_r)


def walk_keys(rig, length, swing, arm_swing, carry=False):
    half = length // 2
    quarter = length // 4
    legs = {rig["leg_l"]: [(1, {"rot": (swing, 0, 0)}), (1 + half, {"rot": (-swing, 0, 0)}), (1 + length, {"rot": (swing, 0, 0)})],
            rig["leg_r"]: [(1, {"rot": (-swing, 0, 0)}), (1 + half, {"rot": (swing, 0, 0)}), (1 + length, {"rot": (-swing, 0, 0)})],
            rig["hips"]: [(1, {}), (1 + quarter, {"loc": (0, 0, 0.05)}), (1 + half, {}),
                          (1 + half + quarter, {"loc": (0, 0, 0.05)}), (1 + length, {})]}
    if carry:
        # Both arms forward and up, steadying what is carried.
        hold = (-80, 0, 0)
        legs[rig["arm_l"]] = [(1, {"rot": hold}), (1 + half, {"rot": (-72, 0, 0)}), (1 + length, {"rot": hold})]
        legs[rig["arm_r"]] = [(1, {"rot": hold}), (1 + half, {"rot": (-72, 0, 0)}), (1 + length, {"rot": hold})]
        legs[rig["torso"]] = [(1, {"rot": (-6, 0, 0)}), (1 + length, {"rot": (-6, 0, 0)})]
    else:
        legs[rig["arm_l"]] = [(1, {"rot": (-arm_swing, 0, 0)}), (1 + half, {"rot": (arm_swing, 0, 0)}), (1 + length, {"rot": (-arm_swing, 0, 0)})]
        legs[rig["arm_r"]] = [(1, {"rot": (arm_swing, 0, 0)}), (1 + half, {"rot": (-arm_swing, 0, 0)}), (1 + length, {"rot": (arm_swing, 0, 0)})]
        legs[rig["torso"]] = [(1, {"rot": (4, 0, 0)}), (1 + length, {"rot": (4, 0, 0)})]
    return legs


def idle_keys(rig, length):
    half = length // 2
    return {rig["torso"]: [(1, {}), (1 + half, {"rot": (3, 0, 0)}), (1 + length, {})],
            rig["hips"]: [(1, {}), (1 + half, {"loc": (0, 0, -0.02)}), (1 + length, {})],
            rig["arm_l"]: [(1, {"rot": (0, 4, 0)}), (1 + half, {"rot": (0, 8, 0)}), (1 + length, {"rot": (0, 4, 0)})],
            rig["arm_r"]: [(1, {"rot": (-10, -4, 0)}), (1 + half, {"rot": (-14, -8, 0)}), (1 + length, {"rot": (-10, -4, 0)})],
            rig["head"]: [(1, {}), (1 + half, {"rot": (0, 0, 6)}), (1 + length, {})],
            rig["leg_l"]: [(1, {}), (1 + length, {})],
            rig["leg_r"]: [(1, {}), (1 + length, {})]}


def dig_keys(rig, length, tool_arm_only=False):
    """Bent over, the arms scooping down and forward and lifting again."""
    third = length // 3
    keys = {rig["torso"]: [(1, {"rot": (12, 0, 0)}), (1 + third, {"rot": (38, 0, 0)}),
                           (1 + 2 * third, {"rot": (20, 0, 0)}), (1 + length, {"rot": (12, 0, 0)})],
            rig["hips"]: [(1, {"loc": (0, 0, -0.06)}), (1 + third, {"loc": (0, 0, -0.12)}), (1 + length, {"loc": (0, 0, -0.06)})],
            rig["leg_l"]: [(1, {"rot": (-20, 0, 0)}), (1 + length, {"rot": (-20, 0, 0)})],
            rig["leg_r"]: [(1, {"rot": (15, 0, 0)}), (1 + length, {"rot": (15, 0, 0)})]}
    for arm in ("arm_l", "arm_r"):
        keys[rig[arm]] = [(1, {"rot": (-35, 0, 0)}), (1 + third, {"rot": (-80, 0, 0)}),
                          (1 + 2 * third, {"rot": (-45, 0, 8)}), (1 + length, {"rot": (-35, 0, 0)})]
    return keys


def all_clips(rig):
    clip("idle", 48, idle_keys(rig, 48))
    clip("walk", 16, walk_keys(rig, 16, 32, 28))
    clip("carry", 16, walk_keys(rig, 16, 26, 0, carry=True))
    clip("dig", 24, dig_keys(rig, 24))
