"""Paints the pictures of the sample's menus and HUD."""
from math import hypot

from PIL import Image, ImageColor, ImageDraw

import items
from shapes import clamp, dot, normal, times, unit

INK = (17, 17, 34)
OVERSAMPLING = 4
TILE = 4  # The frame's tiles, of which a window's sides should be multiples.


def veil(width, height, color, opacity):
    """One colour, whose opacity is a function of the place, from (0, 0) to (1, 1)."""
    image = Image.new("RGBA", (width, height))
    image.putdata([color + (round(255 * clamp(opacity(x / (width - 1), y / (height - 1)))),)
                   for y in range(height) for x in range(width)])
    return image


def frame():
    """A thin line round a dark pane, cut into the pieces that a window is built from."""
    image = Image.new("RGBA", (3 * TILE, 3 * TILE), INK + (250,))
    ImageDraw.Draw(image).rectangle((0, 0, 3 * TILE - 1, 3 * TILE - 1), outline="#4d5788")
    names = [["TopLeft", "Top", "TopRight"], ["Left", "Background", "Right"], ["BottomLeft", "Bottom", "BottomRight"]]
    return {"Frame" + name: image.crop((x * TILE, y * TILE, (x + 1) * TILE, (y + 1) * TILE))
            for y, row in enumerate(names) for x, name in enumerate(row)}


def crosshair(size=32):
    middle = size * OVERSAMPLING // 2
    image = Image.new("RGBA", (2 * middle, 2 * middle))
    draw = ImageDraw.Draw(image)
    for color, rim in (("#000000a0", 4), ("white", 0)):
        draw.ellipse((middle - 6 - rim, middle - 6 - rim, middle + 6 + rim, middle + 6 + rim), color)
        for start in range(20, 360, 90):
            draw.arc((14 - rim, 14 - rim, 2 * middle - 14 + rim, 2 * middle - 14 + rim), start - rim, start + 50 + rim, color, 9 + 2 * rim)
    return image.resize((size, size), Image.LANCZOS)


def icon(parts, width=96, height=36):
    """A weapon seen from the side."""
    metre, light = 88 * OVERSAMPLING, unit((0.2, -1, 0.8))
    image = Image.new("RGBA", (width * OVERSAMPLING, height * OVERSAMPLING))
    faces = [(polygon, color) for shape, color, *_ in parts for polygon in shape if normal(polygon)[1] < 0]
    for polygon, color in sorted(faces, key=lambda face: -sum(y for _, y, _ in face[0]) / len(face[0])):
        shade = times(ImageColor.getrgb("#" + color), 0.6 + 0.6 * clamp(dot(normal(polygon), light)))
        ImageDraw.Draw(image).polygon([((x + 0.36) * metre, (0.28 - z) * metre) for x, _, z in polygon],
                                      tuple(min(255, round(45 + channel)) for channel in shade))
    return image.resize((width, height), Image.LANCZOS)


def write(folder):
    images = frame() | {
        "Crosshair": crosshair(),
        "Shade": veil(640, 2, INK, lambda x, y: 0.8 * (1 - x * x * (3 - 2 * x))),
        "Ribbon": veil(560, 48, INK, lambda x, y: 0.7 * clamp(5 * min(x, 1 - x))),
        "Vignette": veil(64, 64, (220, 20, 20), lambda x, y: 1.6 * (hypot(x - 0.5, y - 0.5) - 0.36)),
        "Rifle": icon(items.RIFLE), "Rocket": icon(items.ROCKET_LAUNCHER), "Grenade": icon(items.GRENADE_LAUNCHER),
    }
    (folder / "Gui").mkdir(parents=True, exist_ok=True)
    for name, image in images.items():
        image.save(folder / f"Gui/{name}.png", optimize=True)
