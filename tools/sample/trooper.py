"""The player figure: 1.8 m tall, feet at the origin, facing +X, with its animations."""
from math import cos, sin, tau

from gltf import GLOW, Document, Mesh, rotation, y_up
from shapes import Y, add, ball, block, clamp, lathe, move, prism, rod

SUIT, STEEL, PLATE = "3a4052", "79839a", "e9e4da"
SIDES = (("L", 1), ("R", -1))

# name -> (parent, place). The chest must be the spine's first child: aiming bends those two.
JOINTS = {"hips": (None, (0, 0, 0.9)), "spine": ("hips", (0, 0, 1.0)), "chest": ("spine", (0, 0, 1.2)),
          "head": ("chest", (0, 0, 1.5)), "arms": ("chest", (0, 0, 1.38))}
for side, sign in SIDES:
    JOINTS["thigh" + side] = ("hips", (0, 0.13 * sign, 0.88))
    JOINTS["shin" + side] = ("thigh" + side, (0, 0.13 * sign, 0.5))
    JOINTS["foot" + side] = ("shin" + side, (0, 0.13 * sign, 0.12))
HAND = (0.34, 0, 1.2)


def body(color, visor):
    mesh = Mesh()

    def part(joint, shape, *looks):
        mesh.add(shape, *looks, joint=list(JOINTS).index(joint))

    part("hips", block((0, 0, 0.91), (0.28, 0.38, 0.2), 0.05), SUIT)
    part("hips", block((0, 0, 0.99), (0.32, 0.41, 0.06), 0.015), STEEL)
    part("spine", block((0, 0, 1.1), (0.25, 0.32, 0.24), 0.05), SUIT)
    part("chest", block((0.01, 0, 1.32), (0.38, 0.46, 0.36), 0.08), color)
    part("chest", block((0.17, 0, 1.34), (0.12, 0.32, 0.2), 0.04), PLATE)
    part("chest", block((-0.24, 0, 1.33), (0.16, 0.3, 0.34), 0.04), SUIT)
    part("chest", rod((-0.26, 0.1, 1.5), (-0.33, 0.1, 1.92), 0.012, sides=4), STEEL)
    part("head", ball((0.01, 0, 1.64), 0.19, 12), PLATE)
    part("head", block((0.11, 0, 1.65), (0.2, 0.3, 0.11), 0.04), visor, GLOW)
    part("head", block((0.09, 0, 1.53), (0.2, 0.22, 0.1), 0.03), STEEL)
    part("head", block((-0.02, 0, 1.79), (0.3, 0.08, 0.1), 0.03), color)
    part("head", rod((-0.04, -0.2, 1.63), (-0.04, 0.2, 1.63), 0.065), color)
    for side, sign in SIDES:
        tank, y = (-0.33, 0.13 * sign, 1.1), 0.13 * sign
        part("chest", move(lathe([(0.06, 0.04), (0.1, 0.08), (0.1, 0.38), (0.05, 0.45)]), tank), PLATE)
        part("chest", move(lathe([(0.085, -0.07), (0.05, 0.05)]), tank), SUIT)
        part("chest", move(lathe([(0.104, 0.26), (0.104, 0.3)]), tank), visor, GLOW)

        shoulder = (0, 0.28 * sign, 1.39)
        elbow, hand = ((0.06, -0.29, 1.14), (0.34, -0.05, 1.2)) if side == "R" else ((0.26, 0.24, 1.19), (0.56, 0.04, 1.24))
        part("arms", block(shoulder, (0.24, 0.16, 0.2), 0.06), PLATE)
        part("arms", rod(shoulder, elbow, 0.065) + ball(elbow, 0.07, 8) + ball(hand, 0.065, 8), SUIT)
        part("arms", rod(elbow, hand, 0.08, 0.055), color)

        part("thigh" + side, rod((0, y, 0.9), (0, y, 0.5), 0.1, 0.075), SUIT)
        part("thigh" + side, block((0.025, y * 1.15, 0.73), (0.2, 0.18, 0.26), 0.04), color)
        part("shin" + side, ball((0.035, y, 0.5), 0.095, 8), STEEL)
        part("shin" + side, rod((0, y, 0.45), (0, y, 0.13), 0.09, 0.115), PLATE)
        part("foot" + side, prism([(-0.12, 0.03), (0.22, 0.03), (0.2, 0.1), (0.06, 0.17), (-0.11, 0.17)], y - 0.09, y + 0.09), color)
        part("foot" + side, block((0.05, y, 0.02), (0.36, 0.2, 0.04)), SUIT)
    return mesh


# A pose maps joints to their pitch in degrees (positive leans forward, so a leg swings back), and "shift" to the
# displacement of the hips. Each animation is a function from its phase, 0 to 1, to a pose.

def legs(left, right):
    return {joint + side: angle for side, leg in (("L", left), ("R", right))
            for joint, angle in zip(("thigh", "shin", "foot"), leg)}


def idle(t):
    breath = sin(tau * t)
    return {**legs((-24 - 2 * breath, 26 + 4 * breath, -2 - 2 * breath), (4 - 2 * breath, 18 + 4 * breath, -22 - 2 * breath)),
            "shift": (0, 0, -0.04 - 0.006 * breath), "head": 2 * breath}


def stride(t, reach, lean):
    def leg(a):
        return -14 - lean - reach * sin(a), 52 + 44 * cos(a + 0.6), 6 - 14 * sin(a)

    return {**legs(leg(tau * t), leg(tau * (t + 0.5))), "shift": (0, 0, -0.03 - 0.04 * cos(2 * tau * t)),
            "hips": lean, "spine": -lean / 2, "arms": -lean / 2 + 1.5 * sin(2 * tau * t), "head": -lean / 2}


def jump(t):
    return legs((-20 - 50 * t, 30 + 65 * t, 15 * t), (5 + 12 * t, 15 + 40 * t, 30 * t))


def fall(t):
    sway = 6 * sin(tau * t)
    return {**legs((-34 + sway, 42, 8), (6 - sway, 34, 22)), "head": 8}


def fly(t):
    sway = 5 * sin(tau * t)
    return {**legs((-12 + sway, 44, 35), (10 - sway, 28, 40)), "hips": 12, "spine": -6, "arms": -6, "head": -6}


def die(t):
    drop = clamp(t / 0.7) ** 2
    bounce = sin(tau / 2 * clamp((t - 0.7) / 0.3))
    kick = sin(tau / 2 * clamp(t / 0.9))
    return {**legs((-55 * kick - 22 * t, 40 * kick + 62 * t, 25 * t), (-30 * kick + 4 * t, 55 * kick + 10 * t, 30 * t)),
            "shift": (-0.45 * t, 0, -0.68 * drop + 0.06 * bounce), "hips": -84 * drop, "spine": -22 * kick + 6 * t,
            "head": -25 * kick - 20 * t, "arms": -50 * kick + 70 * drop}


ANIMATIONS = {"idle": (2.4, idle), "run": (0.56, lambda t: stride(t, 46, 10)),
              "backward": (0.56, lambda t: stride(1 - t, 34, -4)), "jump": (0.25, jump), "fall": (0.9, fall),
              "fly": (1.0, fly), "die": (0.8, die)}
KEYS = 17


def trooper(color, visor):
    document, nodes = Document(), {None: None}
    for name, (parent, place) in JOINTS.items():
        nodes[name] = document.node(name, place, nodes[parent])
    document.node("hand", HAND, nodes["arms"])
    document.node("jet", (-0.33, 0, 1.02), nodes["chest"])
    document.skin(document.node("body", mesh=body(color, visor)), [nodes[name] for name in JOINTS])

    for name, (seconds, function) in ANIMATIONS.items():
        poses = [function(i / (KEYS - 1)) for i in range(KEYS)]
        tracks = {(nodes[joint], "rotation"): [rotation(Y, pose.get(joint, 0)) for pose in poses] for joint in JOINTS}
        tracks[nodes["hips"], "translation"] = [y_up(add(JOINTS["hips"][1], pose.get("shift", (0, 0, 0)))) for pose in poses]
        document.animation(name, seconds, tracks)
    return document


def write(folder):
    trooper("f07f24", "7df3ff").save(folder / "Model/Trooper.glb")
    trooper("1fb5ad", "fff2a0").save(folder / "Model/TrooperTeal.glb")
    trooper("d1344b", "ffd05a").save(folder / "Model/TrooperRed.glb")
