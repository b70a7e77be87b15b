"""Paints the tiling textures, the particle sprites, the logo and the splash screen."""
import random
from math import exp, hypot

from PIL import Image, ImageChops, ImageDraw, ImageFont

from shapes import clamp, mix

SIZE = 256


def grain(cells, contrast, size=SIZE):
    """Smooth noise about mid-grey that tiles."""
    tile = Image.frombytes("L", (cells, cells), bytes(128 + random.randint(-contrast, contrast) for _ in range(cells ** 2)))
    field = Image.new("L", (cells * 3, cells * 3))
    for i in range(9):
        field.paste(tile, (i % 3 * cells, i // 3 * cells))
    return field.resize((size * 3, size * 3), Image.BICUBIC).crop((size, size, size * 2, size * 2))


def weathered(image, strength):
    for cells in (4, 16, 128):
        image = ImageChops.add(image, grain(cells, strength), offset=-128)
    return image


def plates(rectangles, rivets, wear):
    image = Image.new("L", (SIZE, SIZE), 120)
    draw = ImageDraw.Draw(image)
    for x0, y0, x1, y1 in rectangles:
        shade = random.randint(200, 222)
        draw.rectangle((x0 + 1, y0 + 1, x1 - 2, y1 - 2), shade + 22)
        draw.rectangle((x0 + 2, y0 + 3, x1 - 2, y1 - 2), shade)
        for x, y in ((x, y) for x in (x0 + rivets, x1 - rivets) for y in (y0 + rivets, y1 - rivets)):
            draw.ellipse((x - 2, y - 2, x + 2, y + 2), shade - 55)
    return weathered(image, wear)


def hazard():
    image = Image.new("RGB", (SIZE, SIZE), "#f2b632")
    for x in range(-SIZE, SIZE, SIZE // 2):
        ImageDraw.Draw(image).polygon([(x, SIZE), (x + 64, SIZE), (x + 64 + SIZE, 0), (x + SIZE, 0)], "#2a2c36")
    return image.resize((64, 64), Image.LANCZOS)


def sprite(opacity, size=64):
    """A white picture whose opacity is a function of the distance from its middle and of a cloudy noise."""
    clouds = grain(7, 127, size)
    image = Image.new("RGBA", (size, size))
    for x in range(size):
        for y in range(size):
            radius = hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) * 2 / size
            alpha = clamp(opacity(radius, clouds.getpixel((x, y)) / 255)) * clamp((1 - radius) * 8)
            image.putpixel((x, y), (255, 255, 255, round(255 * alpha)))
    return image


def emblem(draw, x, y, radius):
    """A mountain under the arrow of a weather vane."""
    def polygon(color, *corners):
        draw.polygon([(x + radius * u, y + radius * v) for u, v in corners], color)

    polygon("#f4efe6", (-1.25, 1), (-0.6, 0.3), (-0.42, 0.45), (0, -0.1), (0.5, 0.55), (0.68, 0.42), (1.25, 1))
    polygon("#f4efe6", (-0.04, 0), (-0.04, -1), (0.04, -1), (0.04, 0))
    polygon("#ff8a2b", (-1.15, -0.85), (-0.65, -0.85), (-0.45, -0.65), (0.6, -0.65), (0.6, -0.88), (1.2, -0.58),
            (0.6, -0.28), (0.6, -0.51), (-0.45, -0.51), (-0.65, -0.31), (-1.15, -0.31), (-0.93, -0.58))


def title(image, y, size):
    draw = ImageDraw.Draw(image)
    emblem(draw, image.width // 2, y - size * 3 // 2, size * 3 // 4)
    draw.text((image.width // 2, y), "TORVANE", "#f4efe6", ImageFont.truetype("DejaVuSansCondensed-BoldOblique.ttf", size), "mm")


def logo():
    image = Image.new("RGBA", (1280, 800), "#f4efe600")
    title(image, 600, 210)
    return image.reduce(2)


def splash():
    width, height = 2560, 1440
    image = Image.new("RGB", (width, height))
    draw = ImageDraw.Draw(image)
    sky = [(24, 28, 66), (70, 58, 118), (200, 104, 124), (255, 190, 120), (255, 190, 120)]
    for y in range(height):
        band, t = divmod(y / height * (len(sky) - 1), 1)
        draw.line((0, y, width, y), tuple(map(round, mix(sky[int(band)], sky[int(band) + 1], t))))
    draw.ellipse((1830, 840, 2090, 1100), "#fff0c8")
    for level, color in ((1040, "#b86f86"), (1140, "#6f4c7c"), (1260, "#35305a"), (1370, "#191a33")):
        ridge = [(x, level - random.randint(-30, 90)) for x in range(0, width + 1, 128)]
        draw.polygon(ridge + [(width, height), (0, height)], color)
    title(image, 700, 250)
    return image.reduce(2)


def write(folder):
    random.seed(2)
    bricks = [(x, y, x + 128, y + 64) for y in range(0, SIZE, 64) for x in range(-(y % 128), SIZE, 128)]
    images = {
        "Texture/Panels": plates([(0, 0, 128, 160), (128, 0, 256, 96), (0, 160, 128, 256), (128, 96, 256, 256)], 9, 3),
        "Texture/Concrete": plates(bricks, -1000, 7),
        "Texture/Hazard": hazard(),
        "Texture/Glow": sprite(lambda r, cloud: exp(-5 * r * r) * (1.2 - r)),
        "Texture/Smoke": sprite(lambda r, cloud: (1 - r) * 2.2 * (0.35 + cloud) - 0.25),
        "Texture/Ring": sprite(lambda r, cloud: exp(-((r - 0.8) * 11) ** 2), 128),
        "Logo_1": logo(),
        "Splash": splash(),
    }
    (folder / "Texture").mkdir(parents=True, exist_ok=True)
    for name, image in images.items():
        image.save(folder / f"{name}.png", optimize=True)
