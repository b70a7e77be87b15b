"""Weapons, projectiles, pick-ups and props."""
from gltf import GLOW, Document, Material, Mesh, rgb
from shapes import X, Z, ball, block, hoop, lathe, move, prism, rod, scale, sheet, turn

DARK, STEEL, PLATE = "2b3040", "8d97ab", "e9e4da"
CYAN, AMBER, LIME, RED = "5fe9ff", "ffb03a", "9dff5c", "ff4757"
BORE = 0.11  # height of every barrel above the grip
CLOTH = Material("cloth", two_sided=True)

# A weapon is a list of (shape, colour[, material]) with its grip at the origin, pointing along +X.
GRIP = (prism([(-0.06, -0.09), (0.01, -0.09), (0.05, 0.06), (-0.03, 0.06)], -0.025, 0.025), DARK)


def barrel(start, end, radius, end_radius=None, height=BORE):
    return rod((start, 0, height), (end, 0, height), radius, end_radius, 10)


RIFLE = [GRIP, (block((0.14, 0, BORE), (0.5, 0.09, 0.13), 0.02), STEEL),
         (prism([(-0.3, 0.01), (-0.1, 0.07), (-0.1, 0.16), (-0.3, 0.15)], -0.03, 0.03), DARK),
         (prism([(0.13, -0.11), (0.2, -0.09), (0.19, 0.06), (0.1, 0.06)], -0.025, 0.025), DARK),
         (barrel(0.38, 0.62, 0.024) + barrel(0.58, 0.68, 0.04) + barrel(0.02, 0.22, 0.028, height=0.205), DARK),
         (block((0.22, 0, BORE), (0.26, 0.1, 0.03)), CYAN, GLOW)]
ROCKET_LAUNCHER = [GRIP, (barrel(-0.2, 0.56, 0.085), "a8402f"), (barrel(0.04, 0.24, 0.095), PLATE),
                   (barrel(0.52, 0.68, 0.09, 0.125) + barrel(-0.32, -0.18, 0.115, 0.09), DARK),
                   (block((0.3, 0, 0.23), (0.14, 0.04, 0.08), 0.01), DARK), (barrel(0.42, 0.46, 0.092), AMBER, GLOW)]
GRENADE_LAUNCHER = [GRIP, (barrel(0.2, 0.56, 0.06) + block((-0.08, 0, BORE), (0.34, 0.07, 0.12), 0.02), "5f8348"),
                    (barrel(0.08, 0.3, 0.115, height=0.06) + barrel(0.52, 0.6, 0.075), DARK),
                    (barrel(0.17, 0.21, 0.12, height=0.06), LIME, GLOW)]
WEAPONS = {"Rifle": (RIFLE, 0.68, CYAN), "RocketLauncher": (ROCKET_LAUNCHER, 0.68, AMBER),
           "GrenadeLauncher": (GRENADE_LAUNCHER, 0.6, LIME)}

# Projectiles fly along +Z.
FIN = prism([(0.05, -0.22), (0.16, -0.27), (0.16, -0.18), (0.05, -0.06)], -0.008, 0.008)
ROCKET = [(lathe([(0.05, -0.24), (0.075, -0.18), (0.075, 0.12)]), PLATE),
          (lathe([(0.075, 0.12), (0.055, 0.21), (0.005, 0.3)]) + sum((turn(FIN, Z, 90 * i) for i in range(4)), []), RED)]
GRENADE = [(ball((0, 0, 0), 0.11), "4c6b3a"), (turn(lathe([(0.116, -0.025), (0.116, 0.025)]), X, 90), LIME, GLOW)]

HEALTH_PACK = [(block((0, 0, 0), (0.6, 0.3, 0.48), 0.06), PLATE), (block((0, 0, 0.27), (0.26, 0.06, 0.06)), DARK),
               (block((0, 0, 0), (0.32, 0.32, 0.1)) + block((0, 0, 0), (0.1, 0.32, 0.32)), "2fe07a", GLOW)]
SHELL = lathe([(0.06, 0), (0.06, 0.2), (0.01, 0.32)], 8)
AMMO_PACK = [(block((0, 0, -0.1), (0.6, 0.32, 0.3), 0.04), "55657f"), (block((0, 0, -0.1), (0.62, 0.34, 0.06)), AMBER, GLOW),
             (sum((move(SHELL, (x, 0, 0)) for x in (-0.17, 0, 0.17)), []), "e8b84a")]

DRONE = [(block((0, 0, 0), (1.7, 0.8, 0.5), 0.18), PLATE), (block((0.68, 0, 0.04), (0.42, 0.6, 0.2), 0.06), CYAN, GLOW),
         (prism([(-0.85, 0.1), (-0.3, 0.2), (-0.95, 0.7), (-1.15, 0.7)], -0.03, 0.03), "f07f24"),
         (block((0, 0, -0.62), (0.9, 0.6, 0.6), 0.05), "f07f24"), (block((0, 0, -0.58), (0.16, 0.64, 0.72)), DARK)]
for place in ((x, y, 0.1) for x in (-0.6, 0.6) for y in (-0.7, 0.7)):
    DRONE += [(move(hoop(0.3, 0.38, 0.16, 10), place), DARK), (move(lathe([(0.2, -0.03), (0.3, 0.05)]), place), CYAN, GLOW)]

ARC_COIL = [(lathe([(0.45, 0), (0.4, 0.16), (0.1, 0.24), (0.07, 0.9)], 10), DARK), (ball((0, 0, 1), 0.17), CYAN, GLOW),
            (sum((move(hoop(0.08, 0.34 - 0.06 * i, 0.07, 10), (0, 0, 0.34 + 0.17 * i)) for i in range(3)), []), "d0803c")]


def assemble(parts, change=lambda shape: shape):
    mesh = Mesh()
    for shape, *looks in parts:
        mesh.add(change(shape), *looks)
    return mesh


def model(mesh):
    document = Document()
    document.node("body", mesh=mesh)
    return document


def weapon(parts, length):
    document = model(assemble(parts))
    document.node("m")
    document.node("p", (0, 0, BORE))
    document.node("muzzle", (length, 0, BORE))  # shots leave from the last node
    return document


def pickup(mesh, color):
    return model(mesh.add(move(hoop(0.5, 0.56, 0.03), (0, 0, -0.42)), color, GLOW))


def banner():
    """A pole with a flag, whose cloth hangs on its vertices at x = 0."""
    def stripes(point):
        return rgb(PLATE if abs(point[2] + 0.55) < 0.15 else "f0602a")

    pole = Mesh().add(rod((0, 0, 0), (0, 0, 3.6), 0.05, 0.035) + ball((0, 0, 3.65), 0.08), STEEL)
    flag = Mesh().add(sheet((0, 0, -1.1), (1.9, 0, 0), (0, 0, 1.1), 10, 6), stripes, CLOTH)
    document = model(pole)
    document.node("flag", (0, 0, 3.5), mesh=flag, controller={"type": "CLTH"})
    return document


def write(folder):
    models = {"Rocket": model(assemble(ROCKET)), "Grenade": model(assemble(GRENADE)), "Drone": model(assemble(DRONE)),
              "HealthPack": pickup(assemble(HEALTH_PACK), "2fe07a"), "AmmoPack": pickup(assemble(AMMO_PACK), AMBER),
              "Banner": banner(), "ArcCoil": model(assemble(ARC_COIL))}
    models["ArcCoil"].node("tip", (0, 0, 1))
    models["Rocket"].node("exhaust", (0, 0, -0.26))
    for name, (parts, length, color) in WEAPONS.items():
        models[name] = weapon(parts, length)
        models[name + "Pickup"] = pickup(assemble(parts, lambda shape: scale(move(shape, (-0.18, 0, -0.08)), 1.35)), color)
    for name, document in models.items():
        document.save(folder / f"Model/{name}.glb")
