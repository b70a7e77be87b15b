"""Polygon shapes in the engine's axes (metres, Z up).

A shape is a list of convex polygons whose corners run counter-clockwise when seen from outside.
"""
from math import cos, radians, sin, sqrt, tau

X, Y, Z = (1, 0, 0), (0, 1, 0), (0, 0, 1)


def add(a, b):
    return tuple(p + q for p, q in zip(a, b))


def times(a, factor):
    return tuple(p * factor for p in a)


def sub(a, b):
    return add(a, times(b, -1))


def dot(a, b):
    return sum(p * q for p, q in zip(a, b))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def unit(a):
    return times(a, 1 / (sqrt(dot(a, a)) or 1))


def mix(a, b, t):
    return add(times(a, 1 - t), times(b, t))


def clamp(t):
    return min(max(t, 0), 1)


def normal(polygon):
    total = (0, 0, 0)
    for a, b in zip(polygon, polygon[1:] + polygon[:1]):
        total = add(total, cross(a, b))
    return unit(total)


def warp(shape, function):
    return [[function(point) for point in polygon] for polygon in shape]


def move(shape, offset):
    return warp(shape, lambda p: add(p, offset))


def scale(shape, x, y=None, z=None):
    return warp(shape, lambda p: (p[0] * x, p[1] * (y or x), p[2] * (z or x)))


def turn(shape, axis, degrees):
    c, s = cos(radians(degrees)), sin(radians(degrees))
    return warp(shape, lambda p: add(add(times(p, c), times(cross(axis, p), s)), times(axis, dot(axis, p) * (1 - c))))


def loft(rings):
    """Joins rings of equally many points, and closes both ends."""
    sides = [[a[i - 1], a[i], b[i], b[i - 1]] for a, b in zip(rings, rings[1:]) for i in range(len(a))]
    return sides + [rings[0][::-1], rings[-1]]


def box(low, high, bevel=0):
    (x0, y0, z0), (x1, y1, z1) = low, high
    if not bevel:
        return loft([[(x0, y0, z), (x1, y0, z), (x1, y1, z), (x0, y1, z)] for z in (z0, z1)])

    def ring(z, inset):
        a, b, c, d, e = x0 + inset, y0 + inset, x1 - inset, y1 - inset, bevel - inset * 0.6
        corners = (a + e, b), (c - e, b), (c, b + e), (c, d - e), (c - e, d), (a + e, d), (a, d - e), (a, b + e)
        return [(x, y, z) for x, y in corners]

    return loft([ring(z0, bevel), ring(z0 + bevel, 0), ring(z1 - bevel, 0), ring(z1, bevel)])


def block(centre, size, bevel=0):
    return box(sub(centre, times(size, 0.5)), add(centre, times(size, 0.5)), bevel)


def lathe(profile, sides=10):
    """Turns a profile of (radius, z) pairs about the Z axis."""
    angles = [tau * (i + 0.5) / sides for i in range(sides)]
    return loft([[(r * cos(a), r * sin(a), z) for a in angles] for r, z in profile])


def ball(centre, radius, sides=10):
    angles = [tau / 2 * (i + 0.3) / (sides // 2 + 0.6) for i in range(sides // 2 + 1)]
    return move(lathe([(radius * sin(a), -radius * cos(a)) for a in angles], sides), centre)


def hoop(inner, outer, depth, sides=20):
    """A flat ring about the Z axis."""
    return lathe([(inner, 0), (outer, 0), (outer, depth), (inner, depth), (inner, 0)], sides)[:-2]


def rod(start, end, radius, end_radius=None, sides=8):
    w = sub(end, start)
    u = unit(cross(w, Y if abs(unit(w)[1]) < 0.9 else X))
    v = cross(unit(w), u)
    shape = lathe([(radius, 0), (end_radius or radius, 1)], sides)
    return warp(shape, lambda p: add(start, add(add(times(u, p[0]), times(v, p[1])), times(w, p[2]))))


def prism(outline, front, back):
    """Extrudes a convex (x, z) outline, counter-clockwise as the player sees it, along Y."""
    return loft([[(x, y, z) for x, z in outline] for y in (back, front)])


def sheet(origin, across, up, columns=1, rows=1):
    """A parallelogram cut into cells, so that its vertices can carry shade or wave in the wind."""
    def point(i, j):
        return add(origin, add(times(across, i / columns), times(up, j / rows)))

    return [[point(i, j), point(i + 1, j), point(i + 1, j + 1), point(i, j + 1)]
            for j in range(rows) for i in range(columns)]


def facing_player(shape):
    """Turns a shape's Z axis towards the side-view camera."""
    return turn(shape, X, 90)
