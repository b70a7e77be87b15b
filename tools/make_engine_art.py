#!/usr/bin/python3
"""Makes the engine's log icons, the editor's effect icon, and the sound that stands in for a missing one."""

import math
import struct
import wave
from pathlib import Path

from PIL import Image, ImageDraw

DATA = Path(__file__).resolve().parent.parent / "platform/engine/data"
ICON_SIZE = 64
OVERSAMPLING = 8
WHITE = (255, 255, 255)
DARK = (40, 34, 20)


class Icon:
    """Drawn large in the icon's own units, and scaled down for smooth edges."""

    def __init__(self, color):
        self.color = color
        self.image = Image.new("RGBA", (ICON_SIZE * OVERSAMPLING,) * 2, color + (0,))
        self.draw = ImageDraw.Draw(self.image)

    def disc(self, x, y, radius, color):
        self.draw.ellipse([v * OVERSAMPLING for v in (x - radius, y - radius, x + radius, y + radius)], fill=color)

    def stroke(self, points, radius, color, filled=False):
        scaled = [(x * OVERSAMPLING, y * OVERSAMPLING) for x, y in points]
        if filled:
            self.draw.polygon(scaled, fill=color)
        self.draw.line(scaled, fill=color, width=round(2 * radius * OVERSAMPLING))
        for x, y in points:
            self.disc(x, y, radius, color)

    def save(self, name):
        self.image.resize((ICON_SIZE, ICON_SIZE), Image.LANCZOS).save(DATA / f"{name}.png", optimize=True)


def make_icons():
    info = Icon((52, 134, 214))
    info.disc(32, 32, 28, info.color)
    info.disc(32, 18, 4.2, WHITE)
    info.stroke([(32, 30), (32, 46)], 3.5, WHITE)
    info.save("Icons/LogInfo")

    warning = Icon((242, 190, 48))
    warning.stroke([(32, 10), (56, 53), (8, 53), (32, 10)], 5, warning.color, filled=True)
    warning.stroke([(32, 22), (32, 38)], 3.2, DARK)
    warning.disc(32, 48.5, 3.7, DARK)
    warning.save("Icons/LogWarning")

    error = Icon((214, 60, 56))
    error.disc(32, 32, 28, error.color)
    error.stroke([(22, 22), (42, 42)], 3.5, WHITE)
    error.stroke([(42, 22), (22, 42)], 3.5, WHITE)
    error.save("Icons/LogError")


def make_effect_icon():
    """A spark on a dark disc, which stands out against any level."""
    icon = Icon(DARK)
    icon.disc(32, 32, 31, DARK)
    for reach, color in ((28, (255, 140, 40)), (15, (255, 240, 170))):
        radii = [reach * share for share in (1.0, 0.36, 0.72, 0.36)] * 4
        angles = (math.tau * i / len(radii) for i in range(len(radii)))
        outline = [(32 + r * math.cos(angle), 32 + r * math.sin(angle)) for r, angle in zip(radii, angles)]
        icon.stroke(outline, 0.5, color, filled=True)
    icon.save("EffectEditor/EffectPageIcon")


def make_missing_sound():
    """A soft beep of a fifth of a second."""
    rate = 22050
    count = rate // 5
    samples = (0.3 * math.sin(math.pi * i / count) * math.sin(math.tau * 440 * i / rate) for i in range(count))
    with wave.open(str(DATA / "C4/missing.wav"), "wb") as file:
        file.setparams((1, 2, rate, count, "NONE", ""))
        file.writeframes(b"".join(struct.pack("<h", round(32767 * sample)) for sample in samples))


if __name__ == "__main__":
    make_icons()
    make_effect_icon()
    make_missing_sound()
