#!/usr/bin/python3
"""Draws the GUI's atlas (C4/gui1), its emission map (C4/gui2) and the mouse cursor into platform/engine/data.

The regions are those of rkCode/gui/rkGuiSkin.h. Elements multiply the atlas by their own colour and then add the
emission map, so faces that take a tint are pale, and marks that must show on any tint are painted into the emission.
"""

from pathlib import Path

from PIL import Image, ImageChops, ImageDraw, ImageFilter

DATA = Path(__file__).resolve().parent.parent / "platform/engine/data"
ATLAS = 512  # pixels a side; the window frame is drawn one to one at this size
CELL = 64  # an icon, shown at a quarter of this
SUPERSAMPLE = 4

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
FACE_TOP, FACE_BOTTOM = (244, 247, 251), (200, 208, 220)
SLATE_TOP, SLATE_BOTTOM = (78, 86, 102), (58, 64, 78)
WELL = (40, 44, 54)
EDGE = (18, 20, 26)
ACCENT = (36, 150, 190)


class Sprite:
    """One region, drawn upright and oversized, in colour and in emission."""

    def __init__(self, width, height, fringe=EDGE):
        self.size = (width, height)
        self.large = (width * SUPERSAMPLE, height * SUPERSAMPLE)
        self.color = Image.new("RGB", self.large, fringe)
        self.alpha = Image.new("L", self.large, 0)
        self.emission = Image.new("RGB", self.large, BLACK)

    def box(self, left, top, right, bottom, radius=0):
        mask = Image.new("L", self.large, 0)
        corners = [left * SUPERSAMPLE, top * SUPERSAMPLE, right * SUPERSAMPLE - 1, bottom * SUPERSAMPLE - 1]
        ImageDraw.Draw(mask).rounded_rectangle(corners, radius * SUPERSAMPLE, fill=255)
        return mask

    def inset(self, margin, radius):
        return self.box(margin, margin, self.size[0] - margin, self.size[1] - margin, radius)

    def disc(self, radius):
        return self.inset(self.size[0] / 2 - radius, radius)

    def stroke(self, points, width):
        mask = Image.new("L", self.large, 0)
        draw = ImageDraw.Draw(mask)
        scaled = [(x * SUPERSAMPLE, y * SUPERSAMPLE) for x, y in points]
        reach = width * SUPERSAMPLE / 2
        draw.line(scaled, fill=255, width=width * SUPERSAMPLE)
        for x, y in scaled:
            draw.ellipse([x - reach, y - reach, x + reach, y + reach], fill=255)
        return mask

    def polygon(self, points):
        mask = Image.new("L", self.large, 0)
        ImageDraw.Draw(mask).polygon([(x * SUPERSAMPLE, y * SUPERSAMPLE) for x, y in points], fill=255)
        return mask

    def fill(self, mask, top, bottom=None):
        """Paints the mask in one colour, or in a gradient from the mask's top to its bottom."""
        _, first, _, last = mask.getbbox()
        ramp = Image.new("L", self.large, 0)
        ramp.paste(Image.linear_gradient("L").resize((self.large[0], last - first)), (0, first))
        paint = Image.composite(Image.new("RGB", self.large, bottom or top), Image.new("RGB", self.large, top), ramp)
        self.color.paste(paint, mask=mask)
        self.alpha = ImageChops.lighter(self.alpha, mask)

    def glow(self, mask, color=WHITE):
        self.fill(mask, BLACK)
        self.emission.paste(color, mask=mask)

    def shadow(self, mask, blur, opacity):
        soft = mask.filter(ImageFilter.GaussianBlur(blur * SUPERSAMPLE))
        self.alpha = ImageChops.lighter(self.alpha, soft.point(lambda value: int(value * opacity)))

    def finish(self):
        color = self.color.reduce(SUPERSAMPLE)
        color.putalpha(self.alpha.reduce(SUPERSAMPLE))
        return color, self.emission.reduce(SUPERSAMPLE)


def frame():
    """A window whose client area is (16, 30) to (68, 64): a 22 pixel title bar, a 4 pixel border and a shadow."""
    sprite = Sprite(84, 87, BLACK)
    sprite.shadow(sprite.box(12, 11, 72, 72, 4), blur=3, opacity=0.55)
    sprite.fill(sprite.box(12, 7, 72, 68, 4), EDGE)
    sprite.fill(sprite.box(13, 8, 71, 67, 3), (48, 49, 54))
    sprite.fill(ImageChops.darker(sprite.box(13, 8, 71, 67, 3), sprite.box(0, 8, 84, 29)), (78, 79, 86), (52, 53, 59))
    sprite.glow(sprite.box(13, 28, 71, 29), ACCENT)
    return sprite


def raised(width, top, bottom, margin=2):
    sprite = Sprite(width, CELL)
    sprite.fill(sprite.inset(margin, 13), EDGE)
    sprite.fill(sprite.inset(margin + 3, 10), top, bottom)
    return sprite


def button():
    return raised(4 * CELL, FACE_TOP, FACE_BOTTOM)


def popup():
    sprite = raised(4 * CELL, WHITE, FACE_BOTTOM, margin=0)
    sprite.fill(sprite.stroke([(214, 27), (226, 39), (238, 27)], 7), EDGE)
    return sprite


def slider_bar():
    sprite = Sprite(4 * CELL, CELL, SLATE_BOTTOM)
    sprite.fill(sprite.inset(4, 27), WELL, SLATE_TOP)
    return sprite


def arrow(tip, tail):
    sprite = raised(CELL, SLATE_TOP, SLATE_BOTTOM, margin=4)
    sprite.fill(sprite.stroke([(20, tail), (32, tip), (44, tail)], 8), WHITE)
    return sprite


def thumb():
    sprite = raised(CELL, FACE_TOP, FACE_BOTTOM, margin=4)
    for y in (26, 38):
        sprite.fill(sprite.stroke([(22, y), (42, y)], 4), SLATE_TOP)
    return sprite


def track():
    sprite = Sprite(16, ATLAS // 2, WELL)
    sprite.fill(sprite.box(1, 0, 15, ATLAS // 2), WELL)
    sprite.fill(sprite.box(2, 0, 14, ATLAS // 2), SLATE_BOTTOM)
    return sprite


def radio(checked):
    sprite = Sprite(CELL, CELL)
    sprite.fill(sprite.disc(30), EDGE)
    sprite.fill(sprite.disc(27), WHITE, FACE_BOTTOM)
    sprite.fill(sprite.disc(20), WELL)
    if checked:
        sprite.fill(sprite.disc(13), WHITE)
    return sprite


def check_box(mark=None):
    sprite = raised(CELL, WHITE, FACE_BOTTOM, margin=1)
    sprite.fill(sprite.inset(10, 5), WELL)
    if mark:
        sprite.glow(sprite.stroke(mark, 8))
    return sprite


def close_box():
    sprite = Sprite(CELL, CELL, FACE_BOTTOM)
    sprite.fill(sprite.inset(7, 12), FACE_TOP, FACE_BOTTOM)
    sprite.glow(ImageChops.lighter(sprite.stroke([(22, 22), (42, 42)], 7), sprite.stroke([(42, 22), (22, 42)], 7)))
    return sprite


def write_atlas():
    # Each sprite with its lowest s and t, in pixels.
    layout = [
        (frame(), 342, 47),
        (slider_bar(), 0, 64),
        (button(), 0, 160),
        (arrow(tip=25, tail=38), 0, 256),
        (arrow(tip=39, tail=26), 96, 256),
        (popup(), 192, 256),
        (track(), 496, 256),
        (thumb(), 0, 352),
        (check_box(), 96, 352),
        (check_box([(20, 33), (29, 42), (44, 22)]), 192, 352),
        (check_box([(21, 32), (43, 32)]), 288, 352),
        (radio(checked=False), 0, 448),
        (close_box(), 96, 448),
        (radio(checked=True), 384, 448),
    ]
    atlas = Image.new("RGBA", (ATLAS, ATLAS), EDGE + (0,))
    emission = Image.new("RGB", (ATLAS, ATLAS), BLACK)
    for sprite, s, t in layout:
        # t grows down the file but up the screen, so the sprites are stored upside down.
        for sheet, picture in zip((atlas, emission), sprite.finish()):
            sheet.paste(picture.transpose(Image.Transpose.FLIP_TOP_BOTTOM), (s, t))
    save(atlas, "C4/gui1")
    save(emission, "C4/gui2")


def write_cursor():
    tip = (3, 3)
    outline = [(0, 0), (0, 16), (4, 12.5), (7, 19), (9.5, 18), (6.8, 11.5), (12, 11.5)]
    points = [(x + tip[0] + 0.5, y + tip[1] + 0.5) for x, y in outline]
    sprite = Sprite(32, 32)
    sprite.shadow(sprite.polygon([(x + 1.5, y + 2) for x, y in points]), blur=1.2, opacity=0.5)
    sprite.fill(sprite.stroke(points + points[:1], 2), EDGE)
    sprite.fill(sprite.polygon(points), WHITE, FACE_BOTTOM)
    save(sprite.finish()[0], "Gui/Cursor")
    (DATA / "Gui/Cursor.texture").write_text(f"hotSpot = {tip[0]} {tip[1]}\n")


def save(image, name):
    path = DATA / f"{name}.png"
    path.parent.mkdir(parents=True, exist_ok=True)
    image.save(path, optimize=True)


if __name__ == "__main__":
    write_atlas()
    write_cursor()
