"""The arena "TestLevel" and the world behind the main menu."""
from math import hypot, sin

from gltf import GLOW, Document, Mesh, rgb
from landscape import (AMBIENT, CONCRETE, CYAN, DECK, GIRDER, HAZARD, LAMP, ORANGE, PANELS, add_fan, add_lamp, add_landscape,
                       add_turbine, crate, deck, railing, truss)
from shapes import Z, block, box, clamp, hoop, lathe, move, prism, rod, sheet, times, turn

# The game is played in the plane y = 0, between these limits; the camera looks along +Y.
LEFT, RIGHT, TOP, FRONT, BACK = -30, 30, 24, -1.5, 2.5
DEPTH = BACK - FRONT

LEDGES = [(-30, -21, 4.5), (-19, -14, 3), (10, 16, 4.5), (20, 30, 6), (-17, -9, 8.5), (7, 15, 10), (-4, 4, 13),
          (-30, -23, 12), (23, 30, 14)]  # left, right, top
CRATES = [(-24, 2.6, 1.5, ORANGE), (4, 2.4, 1.5, "2fa8a4"), (17, 2.4, 1.5, "c9484f")]  # left, width, height, colour
BUNKER = (-4, 4, 3)
RAMP_FOOT = -11
WALLS = [(-30, -20, 14), (-20, -12, 6), (-12, -6, 1), (-6, 6, 8), (6, 12, 1), (12, 20, 7), (20, 30, 16)]  # left, right, height
SPAWNS = [(-27, 0), (-25, 4.5), (-13, 8.5), (-2, 3), (10, 0), (13, 10), (22, 0), (24, 6)]
PICKUPS = [("RocketLauncherPickup", 0, 13), ("GrenadeLauncherPickup", -27, 12), ("GrenadeLauncherPickup", 13, 4.5),
           ("RiflePickup", -16.5, 3), ("HealthPack", 2, 3), ("HealthPack", 27, 14), ("HealthPack", -28, 4.5),
           ("AmmoPack", -16, 0), ("AmmoPack", 14, 0), ("AmmoPack", 9, 10), ("AmmoPack", 28, 6)]


def add_solid(document, name, low, size, looks=None, **extras):
    """An invisible box that does the colliding, with a mesh below it that does the showing."""
    solid = document.node(name, low, box=list(size), invisible=True, **extras)
    if looks:
        document.node(name + "Looks", low, solid, looks)


def wall_shade(point):
    """The back wall darkens towards the floor and under ledges."""
    x, _, z = point
    light = 0.55 + 0.45 * clamp(z / 2.5)
    for left, right, top in LEDGES:
        if z < top:
            light *= 1 - 0.7 * clamp(1 - hypot(max(left - x, x - right, 0) * 1.6, top - 0.5 - z) / 3.2)
    return times(rgb("8089ad")[:3], light) + (1,)


def foundation_shade(point):
    return times(rgb("8a87a0")[:3], 0.06 + 0.6 * clamp(1 + point[2] / 5.5) ** 2) + (1,)


def add_floor(document):
    """In bays, so that each is lit by the lamps near it only."""
    for i, left in enumerate(range(LEFT, RIGHT, 12)):
        mesh = Mesh().add(box((0, -0.1, -0.3), (12, DEPTH + 0.5, 0)), DECK, PANELS)
        mesh.add(box((0, -0.15, -0.22), (12, -0.1, 0)), material=HAZARD)
        mesh.add(sheet((0, 0, -14.3), (12, 0, 0), (0, 0, 14), 1, 14), foundation_shade, CONCRETE)
        mesh.add(rod((0, -0.3, -1.5), (12, -0.3, -1.5), 0.22), "7a4a3c").add(rod((0, -0.2, -2.1), (12, -0.2, -2.1), 0.12), "454c68")
        for x in (3, 9):
            mesh.add(prism([(x - 0.3, -14), (x + 0.3, -14), (x + 0.55, -0.3), (x - 0.55, -0.3)], -0.6, 0), foundation_shade)
            mesh.add(block((x, -0.6, -0.85), (0.4, 0.06, 0.12)), LAMP, GLOW)
        document.node(f"floorLooks{i}", (left, FRONT, 0), mesh=mesh)
    add_solid(document, "floor", (LEFT - 2, FRONT, -2), (RIGHT - LEFT + 4, DEPTH, 2))


def add_towers(document):
    for name, side in (("leftWall", -1), ("rightWall", 1)):
        left = RIGHT if side > 0 else LEFT - 24
        mesh = Mesh().add(sheet((0, 0, -14), (24, 0, 0), (0, 0, 50), 1, 25), foundation_shade, CONCRETE)
        edge = 0 if side > 0 else 24
        mesh.add(box((edge - 0.02, 0, 0), (edge + 0.02, DEPTH + 0.5, 36)), "9aa2c0", PANELS)
        mesh.add(block((edge + 0.2 * side, -0.1, 18), (0.4, 0.2, 36)), material=HAZARD)
        for z in range(3, 33, 6):
            mesh.add(block((12 + 0.2 * side, -0.15, z + 2.6), (23.6, 0.3, 0.5)), "39405a")
            for i, x in enumerate(range(3, 22, 3)):
                mesh.add(block((x, -0.02, z), (1.7, 0.1, 1.1)), "272b40")
                mesh.add(block((x, -0.06, z), (1.4, 0.1, 0.8)), LAMP if (i * 7 + z) % 5 < 2 else "3a4570", GLOW)
        add_solid(document, name, (left, FRONT, 0), (24, DEPTH, TOP), mesh)
    add_solid(document, "ceiling", (LEFT - 2, FRONT, TOP), (RIGHT - LEFT + 4, DEPTH, 2))


def add_back_wall(document):
    for i, (left, right, height) in enumerate(WALLS):
        width = right - left
        mesh = Mesh().add(sheet((left, BACK, 0), (width, 0, 0), (0, 0, height), width, height), wall_shade, PANELS)
        mesh.add(box((left, BACK - 0.15, height), (right, BACK + 0.6, height + 0.25)), GIRDER)
        if height > 1:
            for x in (left + 0.25, right - 0.25):
                mesh.add(block((x, BACK + 0.2, height / 2), (0.52, 0.8, height)), GIRDER)
            mesh.add(block((left + width / 2, BACK, height - 0.7), (width, 0.06, 0.4)), ORANGE)
            mesh.add(railing(left + 0.3, right - 0.3, BACK + 0.3, height + 0.25), GIRDER)
        document.node(f"backWallLooks{i}", mesh=mesh)
        add_solid(document, f"backWall{i}", (left, BACK, 0), (width, 0.5, height), exclude="navigation")


def add_ledges(document):
    for i, (left, right, top) in enumerate(LEDGES):
        width = right - left
        mesh = deck(width, DEPTH)
        for x in (1, width - 1):
            mesh.add(prism([(x - 0.1, -0.5), (x + 0.1, -0.5), (x + 0.1, 0), (x - 0.1, 0)], DEPTH - 1.6, DEPTH), GIRDER)
            wall = next(height for a, b, height in WALLS if a <= left + x <= b)
            if wall < top - 1:
                mesh.add(truss((x, DEPTH + 0.2, wall - top + 0.5), (x, DEPTH + 0.2, 0.4)), "c9622a")
        if top > 8 and LEFT < left and right < RIGHT:
            mesh.add(railing(0.1, width - 0.1, DEPTH - 0.1, 0.5), GIRDER)
        add_solid(document, f"ledge{i}", (left, FRONT, top - 0.5), (width, DEPTH, 0.5), mesh)
    for i, (left, width, height, color) in enumerate(CRATES):
        add_solid(document, f"crate{i}", (left, -1.2, 0), (width, 2.4, height), crate((width, 2.4, height), color))


def add_bunker(document):
    left, right, top = BUNKER
    width = right - left
    mesh = Mesh().add(box((0, 0.1, 0), (width, DEPTH, top - 0.2)), "9c9ab0", CONCRETE)
    mesh.add(box((0, 0.05, top - 0.2), (width, DEPTH, top)), DECK, PANELS)
    mesh.add(box((0, 0, top - 0.2), (width, 0.05, top)), material=HAZARD)
    mesh.add(block((width / 2, 0.1, 1.5), (5.6, 0.16, 1.2), 0.05), "272b40")
    for i in range(-8, 9):  # a gauge
        level = 0.25 + 0.55 * abs(sin(i * 0.55 + 1))
        mesh.add(block((width / 2 + 0.3 * i, 0, 1.1 + level / 2), (0.18, 0.04, level)), "3fb4d0", GLOW)
    add_solid(document, "bunker", (left, FRONT, 0), (width, DEPTH, top), mesh)

    wedge = [(RAMP_FOOT, 0), (left, 0), (left, top)]
    document.node("ramp", mesh=Mesh().add(prism(wedge, FRONT + 0.1, BACK), "9c9ab0", CONCRETE), exclude=[])
    edge = [(RAMP_FOOT, 0), (RAMP_FOOT + 0.5, 0), (left, top - 0.2), (left, top)]
    document.node("rampEdge", mesh=Mesh().add(prism(edge, FRONT, FRONT + 0.1), material=HAZARD))


def add_repair_bay(document, x):
    """A green alcove whose trigger calls the script function "RepairBayEntered"."""
    green = "2fe07a"
    mesh = Mesh().add(block((0, BACK, 1.5), (2.8, 0.5, 3), 0.1), "d8dae2").add(block((0, BACK - 0.2, 1.4), (2.2, 0.2, 2.5)), "17332c")
    mesh.add(block((0, BACK - 0.3, 1.7), (1.1, 0.1, 0.34)) + block((0, BACK - 0.3, 1.7), (0.34, 0.1, 1.1)), green, GLOW)
    mesh.add(hoop(1, 1.15, 0.04), green, GLOW)
    document.node("repairBay", (x, 0, 0), mesh=mesh)
    document.node("repairBayTrigger", (x - 1, -1, 0), trigger="box", size=[2, 2, 2.5],
                  controller={"type": "trig", "settings": {"FN": "RepairBayEntered"}})
    document.node("repairBayMotes", (x, 0, 0.1), effect="Effect/Motes")
    add_lamp(document, "repairBayLight", (x, 0.5, 1.5), green, 5)


def add_kill_zone(document):
    """Whoever gets out of the level falls for ever, so a trigger far below it calls the script function "FellOut"."""
    document.node("killZone", (LEFT - 40, -10, -60), trigger="box", size=[RIGHT - LEFT + 80, 20, 20],
                  controller={"type": "trig", "settings": {"FN": "FellOut"}})


def add_fittings(document):
    for i, (x, z) in enumerate([(-25, 3.5), (-25.5, 9), (-16.5, 2.2), (16, 3), (25, 11)]):
        mesh = Mesh().add(block((0, 0, 0.08), (1.3, 0.4, 0.16), 0.04), "272b40").add(block((0, -0.04, -0.04), (1.1, 0.26, 0.1)), LAMP, GLOW)
        document.node(f"lampFitting{i}", (x, BACK - 0.15, z), mesh=mesh)
        add_lamp(document, f"lamp{i}", (x, BACK - 1.7, z - 0.3), "ffc27a", 6.5)
    add_fan(document, "fan", (0, BACK, 5.2), 1.4, 0.4)
    add_lamp(document, "fanLight", (0, 0.5, 5.2), "ffa060", 6.5)
    pipes = Mesh()
    for x, top in ((19, 8.6), (21.3, 17.5)):
        pipes.add(move(lathe([(0.2, 0), (0.2, top - 0.3), (0.3, top - 0.3), (0.3, top)]), (x, BACK - 0.25, 0)), "a9634a")
    document.node("pipes", mesh=pipes)
    document.node("steam", (19, BACK - 0.25, 8.6), effect="Effect/Steam")
    document.node("wind", sound="Sound/Wind", volume=0.2)


def add_navigation(document):
    """Bots find their way on a face that looks at the camera. It is disabled, so nothing sees or touches it."""
    document.node("navigationFace", (LEFT, 0.1, 0), box=[RIGHT - LEFT, 0.2, TOP], disabled=True)
    document.node("navigationBounds", (LEFT - 1, -3, -1), box=[RIGHT - LEFT + 2, 4, TOP + 2], disabled=True, exclude="all",
                  properties=[{"type": "NMBB"}])


def arena():
    # Cells fine enough for the gaps under the ledges; regions of 6 by 6 metres drop the front of the bunker.
    navigation = {"type": "NAVM", "settings": {"Cell Size": 0.2, "Min Region Size": 30,
                                               "Save NavMesh to Disk": False, "Draw NavMesh": False}}
    document = Document(ambient=AMBIENT, properties=[navigation])
    for add in (add_landscape, add_floor, add_towers, add_back_wall, add_ledges, add_bunker, add_fittings, add_navigation):
        add(document)
    add_repair_bay(document, 26.5)
    add_kill_zone(document)
    for i, (x, z) in enumerate(SPAWNS):
        document.node(f"spawn{i}", (x, 0, z), locator="SPWN")
    for i, (model, x, z) in enumerate(PICKUPS):
        document.node(f"pickup{i}", (x, 0, z + 0.9), model="Model/" + model)
    for i, at in enumerate([(3.2, BACK - 0.4, 13), (-16.2, BACK - 0.4, 8.5), (-21, BACK + 0.3, 14.25)]):
        document.node(f"banner{i}", at, model="Model/Banner")
    document.node("arcCoil", (-24.2, 0, 12), model="Model/ArcCoil")
    route = [(-62, 12, 13), (-20, 7, 16), (8, 8, 10), (62, 12, 19)]
    document.node("dronePath", path=route, smooth=True)
    document.node("drone", route[0], model="Model/Drone")
    return document


def menu():
    """A landing pad to the right of the picture's middle, which leaves the left to the menu."""
    document = Document(ambient=AMBIENT, properties=[{"type": "VFOV", "settings": {"FOV": 60}}])
    add_landscape(document)
    pad = Mesh().add(lathe([(0.8, -14), (0.9, -1.6), (3.1, -0.5), (3.1, -0.2)], 12), "8a87a0", CONCRETE)
    pad.add(lathe([(3.3, -0.2), (3.3, -0.01)], 24), material=HAZARD).add(lathe([(3.05, -0.1), (3.05, 0)], 24), "8089ad", PANELS)
    pad.add(hoop(1.1, 1.18, 0.015, 32), CYAN, GLOW)
    for angle in (15, 45, 75):
        pad.add(turn(move(railing(-0.78, 0.78, 0, 0), (0, 2.9, 0)), Z, 45 - angle), GIRDER)
    document.node("pad", (2, 0, 0), mesh=pad)
    document.node("crate", (3.3, 0.6, 0), mesh=crate((1.3, 1, 0.9), "2fa8a4"))
    document.node("banner", (0.2, 1.8, 0), model="Model/Banner")
    add_turbine(document, "nearTurbine", (15, 22, 7), 5.5, "b9b4cc", 0.14, PANELS._replace(name="plain", texture=None))
    add_lamp(document, "padLight", (1, -2, 1.2), "9fe4ff", 5)
    document.node("stand", (2, 0, 0))
    document.node("motes", (2, 0, 0), effect="Effect/Embers")

    ride = [(-1.5, -7.5, 1.3), (0.5, -8, 1.8), (-1.5, -8.6, 2.2), (-3, -7.5, 1.8), (-1.5, -7.5, 1.3)]
    document.node("from", ride[0])
    document.node("to", (0, 0, 1.6))
    document.node("view", path=[(0, 0, 1.6), (0, 0, 1.6)])
    document.node("start", path=ride, smooth=True, connectors={"VIEW": "view"},
                  properties=[{"type": "PSTP", "settings": {"SP1": 0.025, "SP2": 0.025}}])
    return document


def write(folder):
    arena().save(folder / "WorldFile/TestLevel.gltf")
    menu().save(folder / "WorldFile/Menu.gltf")
