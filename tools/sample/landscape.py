"""What both worlds share: the evening sky, the mountains, the sunlight and the station's building parts."""
import random
from math import hypot, sin

from gltf import GLOW, HAZE, Material, Mesh, rgb, rotation
from shapes import Y, add, ball, block, box, clamp, facing_player, hoop, lathe, mix, move, prism, rod, sheet, turn, unit

PANELS = Material("panels", "Panels.png", 4)
CONCRETE = Material("concrete", "Concrete.png", 4)
HAZARD = Material("hazard", "Hazard.png", 1.2)
AMBIENT = [0.3, 0.31, 0.46]
GIRDER, DECK, ORANGE, LAMP, CYAN = "566080", "aab2c6", "e8732a", "ffd9a0", "5fe9ff"
SKY = [(-120, "e58f86"), (-6, "ffc48a"), (10, "f59a82"), (30, "b5698e"), (58, "59498a"), (100, "232a5c"), (260, "12163a")]


def sky_color(point):
    for (low, below), (high, above) in zip(SKY, SKY[1:]):
        if point[2] <= high:
            return mix(rgb(below), rgb(above), (point[2] - low) / (high - low))


def ridge(mesh, y, level, height, step, color, mist):
    """A mountain range of two-toned facets that sinks into the mist."""
    def shade(light):
        return lambda p: mix(rgb(mist), mix(rgb(color), rgb("ffb9a0"), light), clamp((p[2] - level + height) / height / 1.3))

    crest = [(x + random.uniform(-0.3, 0.3) * step, y, level + height * (0.3 * sin(x / step * 0.7 + y) + random.uniform(0, 0.7)))
             for x in range(-2 * y - 60, 2 * y + 60, step)]
    foot = level - height
    for a, b in zip(crest, crest[1:]):
        base = [(a[0] - 0.45 * step, y, foot), (b[0] - 0.45 * step, y, foot)]
        mesh.add([base + [b, a]], shade(0.05 if b[2] < a[2] else 0), GLOW)
    mesh.add(sheet((crest[0][0], y, foot - 100), (crest[-1][0] - crest[0][0], 0, 0), (0, 0, 100)), mist, GLOW)


def disc(mesh, centre, radius, color, stretch=1, core=0):
    """A patch that fades from `color` to nothing between `core` and `radius`."""
    def fading(p):
        distance = hypot((p[0] - centre[0]) / stretch, p[2] - centre[2])
        return color[:3] + (color[3] * clamp((radius - distance) / (radius - core)),)

    rings = facing_player(lathe([(radius, 0), (core or 0.01, 0)], 20)[:-2] + lathe([(core or 0.01, 0)], 20)[-1:])
    mesh.add([[add(centre, (x * stretch, y, z)) for x, y, z in polygon] for polygon in rings], fading, HAZE)


def add_turbine(document, name, hub, size, color, speed, material=GLOW):
    tower = rod((0, 0.14 * size, -4 * size), (0, 0.14 * size, 0), 0.11 * size, 0.04 * size)
    centre = document.node(name, hub, mesh=Mesh().add(tower + block((0, 0.14 * size, 0), (0.13 * size, 0.3 * size, 0.13 * size)),
                                                      color, material))
    blade = prism([(-0.015 * size, 0), (0.03 * size, 0), (0.085 * size, 0.2 * size), (0.01 * size, size), (-0.015 * size, size)],
                  -0.05 * size, -0.03 * size)
    blades = sum((turn(blade, Y, 120 * i + 7 * hub[0]) for i in range(3)), ball((0, -0.04 * size, 0), 0.07 * size))
    add_rotor(document, name, centre, Mesh().add(blades, color, material), speed)


def add_rotor(document, name, centre, mesh, speed):
    """Spins a mesh about the line through a node that points at the player."""
    hub = document.places[centre]
    document.node(name + "Axis", add(hub, Y), centre)
    document.node(name + "Rotor", hub, mesh=mesh, connectors={"CENT": name, "AXIS": name + "Axis"},
                  controller={"type": "rotr", "settings": {"SPED": round(speed, 3)}})


def add_landscape(document):
    random.seed(3)
    sky = Mesh()
    for (low, _), (high, _) in zip(SKY, SKY[1:]):
        sky.add(sheet((-420, 200, low), (840, 0, 0), (0, 0, high - low)), sky_color, GLOW)
    for _ in range(160):
        sky.add(sheet((random.uniform(-220, 220), 199, random.uniform(52, 150)), (0.3, 0, 0), (0, 0, 0.3)), "cfd4ff", GLOW)
    document.node("sky", mesh=sky)

    clouds = Mesh()
    disc(clouds, (38, 198, 21), 34, rgb("ffd9a0", 0.45))
    disc(clouds, (38, 197, 21), 9, rgb("fff6dc"), core=8.4)
    for i in range(12):
        disc(clouds, (random.uniform(-170, 170), 195 - i, random.uniform(18, 62)), random.uniform(1.2, 2.6), rgb("ffc9b4", 0.4), 13, 0.5)
    document.node("clouds", mesh=clouds)

    mountains = Mesh()
    ridge(mountains, 50, -7, 8, 7, "35335f", "63497c")
    ridge(mountains, 90, -3, 13, 11, "65508a", "b9718c")
    ridge(mountains, 150, 3, 20, 17, "a86c96", "f2a08c")
    document.node("mountains", mesh=mountains)
    for i, (x, y, z, size) in enumerate([(-34, 52, 15, 7), (6, 56, 11, 5.5), (44, 53, 14, 6.5), (-62, 92, 20, 7), (-12, 92, 17, 6)]):
        add_turbine(document, f"turbine{i}", (x, y, z), size, "3d3968" if y < 90 else "6d558e", 0.1 + 0.02 * i)

    document.node("sun", (0, 0, 30), turned=rotation(unit((-0.6, 0, 0.5)), 55), light="infinite", color=[1.0, 0.78, 0.56])


def add_lamp(document, name, at, color, reach):
    document.node(name, at, light="point", color=[round(1.5 * c, 3) for c in rgb(color)[:3]], range=reach)


def deck(width, depth, thickness=0.5):
    """A walkway from the origin to its size, with a striped edge and lights below."""
    mesh = Mesh().add(box((0, 0.05, thickness - 0.22), (width, depth, thickness)), DECK, PANELS)
    mesh.add(box((0.1, 0.15, 0), (width - 0.1, depth, thickness - 0.22)), "39405a")
    mesh.add(box((0, 0, thickness - 0.2), (width, 0.05, thickness)), material=HAZARD)
    for x in range(1, int(width), 2):
        mesh.add(block((x + width % 2 / 2, 0.14, 0.12), (0.7, 0.04, 0.08)), CYAN, GLOW)
    return mesh


def truss(start, end, width=0.9):
    """A lattice girder in the plane that the player faces."""
    side = (width / 2, 0, 0) if start[0] == end[0] else (0, 0, width / 2)
    rails = [(add(start, offset), add(end, offset)) for offset in (side, tuple(-c for c in side))]
    bays = round(hypot(end[0] - start[0], end[2] - start[2]) / width)
    joints = [mix(*rails[i % 2], i / bays) for i in range(bays + 1)]
    return sum([rod(a, b, 0.1, sides=4) for a, b in rails] + [rod(a, b, 0.05, sides=4)[:-2] for a, b in zip(joints, joints[1:])], [])


def railing(x0, x1, y, z):
    posts = round((x1 - x0) / 1.5)
    shape = rod((x0, y, z + 1), (x1, y, z + 1), 0.05, sides=4) + rod((x0, y, z + 0.55), (x1, y, z + 0.55), 0.03, sides=4)
    for x in (x0 + (x1 - x0) * i / posts for i in range(posts + 1)):
        shape += rod((x, y, z), (x, y, z + 1), 0.04, sides=4)[:-2]
    return shape


def crate(size, color):
    x, y, z = size
    mesh = Mesh().add(box((0.05, 0.05, 0), (x - 0.05, y - 0.05, z - 0.03)), color, PANELS)
    for rib in range(1, int(x / 0.3)):
        mesh.add(block((rib * x / int(x / 0.3), 0.05, z / 2), (0.12, 0.08, z - 0.3)), color)
    for low, high in (((0, 0, 0), (x, y, 0.14)), ((0, 0, z - 0.14), (x, 0.14, z)), ((0, 0, 0.14), (0.14, y, z - 0.14)),
                      ((x - 0.14, 0, 0.14), (x, y, z - 0.14))):
        mesh.add(box(low, high), "454c68")
    return mesh


def add_fan(document, name, hub, radius, speed):
    housing = Mesh().add(facing_player(hoop(radius, radius + 0.25, 0.45)), ORANGE)
    housing.add(facing_player(lathe([(radius, 0), (radius, 0.05)], 20)), "ffb070", GLOW)
    blade = prism([(-0.1, 0), (0.1, 0), (0.42 * radius, 0.86 * radius), (-0.2 * radius, 0.95 * radius)], -0.3, -0.2)
    blades = sum((turn(blade, Y, 72 * i) for i in range(5)), ball((0, -0.25, 0), 0.22 * radius))
    add_rotor(document, name, document.node(name, hub, mesh=housing), Mesh().add(blades, "39405a"), speed)
