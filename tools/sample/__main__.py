"""Makes the sample's worlds, models, pictures and sounds. Needs Pillow and the DejaVu fonts.

usage: /usr/bin/python3 -B tools/sample [worlds] [trooper] [items] [pictures] [interface] [sounds]
"""
import importlib
import sys
from pathlib import Path

MAKERS = ("worlds", "trooper", "items", "pictures", "interface", "sounds")

if not set(sys.argv[1:]) <= set(MAKERS):
    sys.exit(__doc__)
for maker in sys.argv[1:] or MAKERS:
    importlib.import_module(maker).write(Path(__file__).resolve().parents[2] / "sample")
