"""Writes meshes and node trees, given in the engine's axes, as glTF 2.0."""
import json
import struct
from collections import namedtuple
from math import cos, radians, sin

from shapes import normal, sub, times

FLOAT, BYTE, SHORT = 5126, 5121, 5123

# `tile` is the size of one copy of the texture in metres.
Material = namedtuple("Material", "name texture tile unlit blend two_sided", defaults=(None, 1, False, False, False))
PAINT = Material("paint")
GLOW = Material("glow", unlit=True)
HAZE = Material("haze", unlit=True, blend=True, two_sided=True)


def srgb_to_linear(value):
    return value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4


def rgb(code, alpha=1):
    """The linear colour of an sRGB code such as "ff8800", which an unlit surface shows as it is."""
    return tuple(srgb_to_linear(channel / 255) for channel in bytes.fromhex(code)) + (alpha,)


def y_up(point):
    return [point[0], point[2], -point[1]]


def rotation(axis, degrees):
    half = radians(degrees) / 2
    return y_up(times(axis, sin(half))) + [cos(half)]


class Mesh:
    def __init__(self):
        self.parts = {}  # material -> ({vertex: index}, indices)

    def add(self, shape, color="ffffff", material=PAINT, joint=None):
        """`color` is a code, or a function from a point to a linear colour. Textures are projected along the axes."""
        vertices, indices = self.parts.setdefault(material, ({}, []))
        for polygon in shape:
            n = tuple(round(c, 4) for c in normal(polygon))
            u, v = ((1, 2), (0, 2), (0, 1))[max(range(3), key=lambda axis: abs(n[axis]))]
            corners = [vertices.setdefault((tuple(round(c, 4) for c in p), n,
                                            (p[u] / material.tile, -p[v] / material.tile),
                                            color(p) if callable(color) else rgb(color), joint), len(vertices))
                       for p in polygon]
            for i in range(2, len(corners)):
                indices += corners[0], corners[i - 1], corners[i]
        return self


class Document:
    """A model or, with `extras` for its root, a world."""

    def __init__(self, **extras):
        self.is_world = bool(extras)
        self.data = bytearray()
        self.json = {"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": []}]}
        if extras:
            self.json["scenes"][0]["extras"] = extras
        self.places = {None: (0, 0, 0)}

    def node(self, name, at=(0, 0, 0), parent=None, mesh=None, turned=None, **extras):
        """Adds a node at a place given in the document's frame; its mesh is in the node's own frame."""
        node = {"name": name, "translation": [round(c, 4) for c in y_up(sub(at, self.places[parent]))]}
        if turned:
            node["rotation"] = turned
        if mesh:
            node["mesh"] = self._append("meshes", {"primitives": [self._primitive(*p) for p in mesh.parts.items()]})
            if self.is_world:
                extras.setdefault("exclude", "all")  # as in a model file, a mesh is for show unless it says otherwise
        if extras:
            node["extras"] = extras
        index = self._append("nodes", node, share=False)
        self.places[index] = at
        if parent is None:
            self.json["scenes"][0]["nodes"].append(index)
        else:
            self.json["nodes"][parent].setdefault("children", []).append(index)
        return index

    def skin(self, node, joints):
        """Binds a node's mesh to joints that are not turned in the rest pose."""
        binds = [[1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, *y_up(times(self.places[j], -1)), 1] for j in joints]
        skin = {"joints": joints, "inverseBindMatrices": self._accessor(binds, "MAT4")}
        self.json["nodes"][node]["skin"] = self._append("skins", skin)

    def animation(self, name, seconds, tracks):
        """`tracks` maps (node, "rotation" or "translation") to evenly spaced values."""
        samplers, channels = [], []
        for (node, path), values in tracks.items():
            clock = [[seconds * i / (len(values) - 1)] for i in range(len(values))]
            channels.append({"sampler": len(samplers), "target": {"node": node, "path": path}})
            samplers.append({"input": self._accessor(clock, "SCALAR", bounds=True),
                             "output": self._accessor(values, f"VEC{len(values[0])}")})
        self._append("animations", {"name": name, "samplers": samplers, "channels": channels})

    def save(self, path):
        """A ".glb" holds everything; a ".gltf" stays readable and keeps its vertices in a ".bin" beside it."""
        path.parent.mkdir(parents=True, exist_ok=True)
        self.json["buffers"] = [{"byteLength": len(self.data)}]
        if path.suffix == ".glb":
            text = json.dumps(self.json, separators=(",", ":")).encode()
            text += b" " * (-len(text) % 4)
            body = struct.pack("<I4s", len(text), b"JSON") + text + struct.pack("<I4s", len(self.data), b"BIN") + self.data
            path.write_bytes(struct.pack("<4sII", b"glTF", 2, len(body) + 12) + body)
            return
        self.json["buffers"][0]["uri"] = path.stem + ".bin"
        path.with_suffix(".bin").write_bytes(self.data)
        path.write_text("{\n" + ",\n".join(f'"{key}": {self._lines(value)}' for key, value in self.json.items()) + "\n}\n")

    @staticmethod
    def _lines(value):
        if not isinstance(value, list):
            return json.dumps(value)
        return "[\n" + ",\n".join("  " + json.dumps(item) for item in value) + "\n]"

    def _append(self, table, item, share=True):
        items = self.json.setdefault(table, [])
        if share and item in items:
            return items.index(item)
        items.append(item)
        return len(items) - 1

    def _accessor(self, rows, kind, component=FLOAT, bounds=False, **fields):
        code = {FLOAT: "f", BYTE: "B", SHORT: "H"}[component]
        packed = b"".join(struct.pack(f"<{len(row)}{code}", *row) for row in rows)
        offset = self.data.find(packed)
        if offset < 0 or offset % 4:
            offset = len(self.data)
            self.data += packed + bytes(-len(packed) % 4)
        view = self._append("bufferViews", {"buffer": 0, "byteOffset": offset, "byteLength": len(packed)})
        if bounds:
            fields.update(min=[min(c) for c in zip(*rows)], max=[max(c) for c in zip(*rows)])
        return self._append("accessors", {"bufferView": view, "componentType": component, "count": len(rows),
                                          "type": kind, **fields})

    def _primitive(self, material, part):
        points, normals, uvs, colors, joints = zip(*part[0])
        colors = [[round(min(c, 1) * 0xFFFF) for c in color] for color in colors]
        attributes = {"POSITION": self._accessor([y_up(p) for p in points], "VEC3", bounds=True),
                      "NORMAL": self._accessor([y_up(n) for n in normals], "VEC3"),
                      "COLOR_0": self._accessor(colors, "VEC4", SHORT, normalized=True)}
        if material.texture:
            attributes["TEXCOORD_0"] = self._accessor(uvs, "VEC2")
        if joints[0] is not None:
            attributes["JOINTS_0"] = self._accessor([(j, 0, 0, 0) for j in joints], "VEC4", BYTE)
            attributes["WEIGHTS_0"] = self._accessor([(255, 0, 0, 0)] * len(joints), "VEC4", BYTE, normalized=True)
        return {"attributes": attributes, "indices": self._accessor([[i] for i in part[1]], "SCALAR", SHORT),
                "material": self._material(material)}

    def _material(self, material):
        result = {"name": material.name, "pbrMetallicRoughness": {"metallicFactor": 0}}
        if material.texture:
            image = self._append("images", {"uri": f"../Texture/{material.texture}"})
            result["pbrMetallicRoughness"]["baseColorTexture"] = {"index": self._append("textures", {"source": image})}
        if material.unlit:
            self._append("extensionsUsed", "KHR_materials_unlit")
            result["extensions"] = {"KHR_materials_unlit": {}}
        if material.blend:
            result["alphaMode"] = "BLEND"
        if material.two_sided:
            result["doubleSided"] = True
        return self._append("materials", result)
