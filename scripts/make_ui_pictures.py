#!/usr/bin/env python3
"""Draws the HUD's pictures into assets/sprites/ (RGBA PNG): the resource icons (nugget, gold bar,
money, jewelry, dirt) and the floating joystick's base and knob.

Shapes are filled at 4 x 4 samples a pixel for smooth edges. The output is the same on every run, so
the files can be regenerated and compared. Python's standard library only.
"""
import math
import pathlib
import struct
import zlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "sprites"
SAMPLES = 4


class Picture:
    """A square picture; shapes are painted over each other in unit coordinates (0..1, y down)."""

    def __init__(self, size):
        self.size = size
        self.n = size * SAMPLES
        # Premultiplied RGBA per sample.
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(self.n * self.n)]

    def paint(self, inside, colour):
        """Paints every sample whose centre `inside(x, y)` holds; `colour` is (r, g, b, a) or a
        function of (x, y) giving one."""
        n = self.n
        for j in range(n):
            y = (j + 0.5) / n
            row = j * n
            for i in range(n):
                x = (i + 0.5) / n
                if not inside(x, y):
                    continue
                r, g, b, a = colour(x, y) if callable(colour) else colour
                p = self.px[row + i]
                k = 1.0 - a
                p[0] = r * a + p[0] * k
                p[1] = g * a + p[1] * k
                p[2] = b * a + p[2] * k
                p[3] = a + p[3] * k

    def rgba(self):
        """8-bit straight-alpha rows, each sample block averaged."""
        s, n, out = SAMPLES, self.n, []
        for y in range(self.size):
            row = bytearray()
            for x in range(self.size):
                acc = [0.0, 0.0, 0.0, 0.0]
                for dj in range(s):
                    base = (y * s + dj) * n + x * s
                    for di in range(s):
                        p = self.px[base + di]
                        for c in range(4):
                            acc[c] += p[c]
                a = acc[3] / (s * s)
                if a <= 0:
                    row += bytes(4)
                    continue
                rgb = [min(1.0, acc[c] / acc[3]) for c in range(3)]
                row += bytes(int(round(v * 255)) for v in rgb + [min(1.0, a)])
            out.append(bytes(row))
        return out

    def save(self, name):
        rows = self.rgba()
        raw = b"".join(b"\x00" + r for r in rows)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n"
        png += chunk(b"IHDR", struct.pack(">IIBBBBB", self.size, self.size, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9))
        png += chunk(b"IEND", b"")
        OUT.mkdir(parents=True, exist_ok=True)
        (OUT / name).write_bytes(png)


# Shapes: functions of (x, y) that say whether a point is inside.

def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ellipse(cx, cy, rx, ry, turn=0.0):
    c, s = math.cos(turn), math.sin(turn)

    def inside(x, y):
        dx, dy = x - cx, y - cy
        u, v = dx * c + dy * s, -dx * s + dy * c
        return (u / rx) ** 2 + (v / ry) ** 2 <= 1

    return inside


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def polygon(points):
    """Even-odd fill of a closed polygon."""

    def inside(x, y):
        hit = False
        for k in range(len(points)):
            (x0, y0), (x1, y1) = points[k], points[k - 1]
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                hit = not hit
        return hit

    return inside


def rounded_box(x0, y0, x1, y1, r, turn=0.0):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    c, s = math.cos(turn), math.sin(turn)

    def inside(x, y):
        dx, dy = x - cx, y - cy
        u, v = abs(dx * c + dy * s), abs(-dx * s + dy * c)
        qx, qy = max(u - hx, 0), max(v - hy, 0)
        return u <= hx + r and v <= hy + r and qx * qx + qy * qy <= r * r

    return inside


def grown(points, by):
    """The polygon pushed out from its centre by `by`."""
    cx = sum(p[0] for p in points) / len(points)
    cy = sum(p[1] for p in points) / len(points)
    out = []
    for x, y in points:
        d = math.hypot(x - cx, y - cy) or 1
        out.append((x + (x - cx) / d * by, y + (y - cy) / d * by))
    return out


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[k] + (b[k] - a[k]) * t for k in range(4))


def rgb(r, g, b, a=1.0):
    return (r / 255, g / 255, b / 255, a)


OUTLINE = rgb(58, 34, 14)


def nugget():
    p = Picture(64)
    lump = [(0.18, 0.55), (0.24, 0.36), (0.40, 0.24), (0.58, 0.22), (0.74, 0.30), (0.84, 0.46),
            (0.80, 0.64), (0.66, 0.78), (0.44, 0.80), (0.26, 0.72)]
    p.paint(polygon(grown(lump, 0.05)), OUTLINE)
    light, dark = rgb(255, 222, 96), rgb(196, 126, 20)
    p.paint(polygon(lump), lambda x, y: mix(light, dark, (x + y - 0.55) * 1.4))
    p.paint(ellipse(0.40, 0.40, 0.12, 0.06, -0.5), rgb(255, 246, 200, 0.9))
    p.paint(circle(0.64, 0.60, 0.05), rgb(170, 104, 14, 0.8))
    p.paint(circle(0.50, 0.66, 0.03), rgb(170, 104, 14, 0.7))
    p.save("nugget.png")


def gold_bar():
    p = Picture(64)
    top = [(0.26, 0.34), (0.74, 0.34), (0.86, 0.50), (0.14, 0.50)]
    front = [(0.14, 0.50), (0.86, 0.50), (0.92, 0.72), (0.08, 0.72)]
    whole = [(0.26, 0.34), (0.74, 0.34), (0.86, 0.50), (0.92, 0.72), (0.08, 0.72), (0.14, 0.50)]
    p.paint(polygon(grown(whole, 0.05)), OUTLINE)
    p.paint(polygon(front), lambda x, y: mix(rgb(238, 176, 40), rgb(190, 120, 16), (y - 0.5) * 4))
    p.paint(polygon(top), lambda x, y: mix(rgb(255, 238, 140), rgb(250, 206, 70), (y - 0.34) * 6))
    p.paint(polygon([(0.30, 0.38), (0.52, 0.38), (0.48, 0.42), (0.28, 0.42)]), rgb(255, 252, 220, 0.9))
    p.paint(rounded_box(0.36, 0.56, 0.64, 0.66, 0.02), rgb(170, 104, 14, 0.55))
    p.save("gold.png")


def money():
    p = Picture(64)
    turn = -0.22
    p.paint(rounded_box(0.12, 0.30, 0.92, 0.74, 0.06, turn), OUTLINE)
    p.paint(rounded_box(0.15, 0.33, 0.89, 0.71, 0.04, turn), rgb(96, 172, 80))
    p.paint(rounded_box(0.20, 0.38, 0.84, 0.66, 0.03, turn), rgb(132, 204, 110))
    p.paint(rounded_box(0.23, 0.41, 0.81, 0.63, 0.02, turn), rgb(104, 182, 88))
    p.paint(circle(0.52, 0.52, 0.10), rgb(214, 240, 196))
    p.paint(ring(0.52, 0.52, 0.07, 0.10), rgb(70, 138, 58))
    p.paint(circle(0.52, 0.52, 0.035), rgb(70, 138, 58))
    p.save("money.png")


def jewelry():
    p = Picture(64)
    outline = [(0.30, 0.24), (0.70, 0.24), (0.88, 0.42), (0.50, 0.86), (0.12, 0.42)]
    p.paint(polygon(grown(outline, 0.05)), rgb(22, 52, 84))
    facets = [
        ([(0.30, 0.24), (0.50, 0.24), (0.40, 0.42), (0.12, 0.42)], rgb(196, 240, 255)),
        ([(0.50, 0.24), (0.70, 0.24), (0.88, 0.42), (0.60, 0.42)], rgb(120, 200, 240)),
        ([(0.50, 0.24), (0.60, 0.42), (0.40, 0.42)], rgb(160, 224, 252)),
        ([(0.12, 0.42), (0.40, 0.42), (0.50, 0.86)], rgb(100, 184, 232)),
        ([(0.40, 0.42), (0.60, 0.42), (0.50, 0.86)], rgb(140, 212, 248)),
        ([(0.60, 0.42), (0.88, 0.42), (0.50, 0.86)], rgb(60, 140, 206)),
    ]
    for shape, colour in facets:
        p.paint(polygon(shape), colour)
    p.paint(polygon([(0.30, 0.28), (0.38, 0.28), (0.30, 0.38), (0.22, 0.38)]), rgb(255, 255, 255, 0.85))
    p.save("jewelry.png")


def dirt():
    p = Picture(64)
    mound = lambda x, y: y <= 0.80 and ((x - 0.5) / 0.40) ** 2 + ((y - 0.80) / 0.48) ** 2 <= 1
    p.paint(lambda x, y: y <= 0.84 and ((x - 0.5) / 0.45) ** 2 + ((y - 0.82) / 0.53) ** 2 <= 1, OUTLINE)
    p.paint(mound, lambda x, y: mix(rgb(170, 116, 66), rgb(110, 70, 36), (y - 0.35) * 2.2))
    for cx, cy, r in ((0.36, 0.60, 0.05), (0.58, 0.50, 0.04), (0.64, 0.68, 0.05), (0.46, 0.72, 0.03)):
        p.paint(circle(cx, cy, r), rgb(84, 52, 26))
    p.paint(ellipse(0.42, 0.44, 0.10, 0.04, -0.4), rgb(210, 164, 110, 0.8))
    p.save("dirt.png")


def joystick_base():
    # A dark, see-through disc with a cream rim, in the HUD's colours.
    p = Picture(128)
    p.paint(circle(0.5, 0.5, 0.47), rgb(61, 38, 20, 0.45))
    p.paint(ring(0.5, 0.5, 0.43, 0.48), rgb(255, 247, 224))
    p.save("joystick_base.png")


def joystick_knob():
    # A cream knob, lit from the upper left, with a gold rim.
    p = Picture(128)
    p.paint(circle(0.5, 0.5, 0.48), rgb(214, 160, 44))
    p.paint(circle(0.5, 0.5, 0.42),
            lambda x, y: mix(rgb(255, 252, 240), rgb(236, 218, 180), math.hypot(x - 0.42, y - 0.40) * 2.2))
    p.save("joystick_knob.png")


if __name__ == "__main__":
    for draw in (nugget, gold_bar, money, jewelry, dirt, joystick_base, joystick_knob):
        draw()
