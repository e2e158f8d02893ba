#!/usr/bin/env python3
"""Draws the placeholder icons of the tab shell (tab items and the bar
buttons) as @2x PNGs under resources/images. Standard library only; each
shape is a test of a point, sampled 4 x 4 per pixel for smooth edges.

    tools/images/draw_placeholders.py [output folder]
"""
import math
import os
import struct
import sys
import zlib

GREY = (138, 138, 138)
WHITE = (255, 255, 255)
THEME = (35, 172, 196)
SAMPLES = 4


def png(width, height, rgba_rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rgba_rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def render(size, colour, inside):
    """inside(x, y) with x, y in 0..1 (the icon's unit square)."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            hits = sum(
                inside((px + (i + 0.5) / SAMPLES) / size, (py + (j + 0.5) / SAMPLES) / size)
                for i in range(SAMPLES)
                for j in range(SAMPLES)
            )
            row += [*colour, round(255 * hits / SAMPLES**2)]
        rows.append(row)
    return png(size, size, rows)


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, width):
    return lambda x, y: (r - width) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def triangle(a, b, c):
    def side(p, q, x, y):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])

    def inside(x, y):
        s = [side(a, b, x, y), side(b, c, x, y), side(c, a, x, y)]
        return all(v >= 0 for v in s) or all(v <= 0 for v in s)

    return inside


def segment(p, q, width):
    def inside(x, y):
        dx, dy = q[0] - p[0], q[1] - p[1]
        t = max(0.0, min(1.0, ((x - p[0]) * dx + (y - p[1]) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - p[0] - t * dx, y - p[1] - t * dy) <= width / 2

    return inside


def union(*shapes):
    return lambda x, y: any(shape(x, y) for shape in shapes)


def minus(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


ICONS = {
    # tab items, 25 pt
    "tab_首页": (50, GREY, union(triangle((0.5, 0.1), (0.08, 0.48), (0.92, 0.48)),
                                  minus(rect(0.2, 0.46, 0.8, 0.9), rect(0.42, 0.62, 0.58, 0.9)))),
    "tab_直播课": (50, GREY, union(minus(rect(0.08, 0.18, 0.92, 0.78), rect(0.14, 0.24, 0.86, 0.72)),
                                   triangle((0.42, 0.34), (0.42, 0.62), (0.64, 0.48)),
                                   rect(0.3, 0.84, 0.7, 0.9))),
    "tab_个人中心": (50, GREY, union(circle(0.5, 0.3, 0.18),
                                     minus(circle(0.5, 0.95, 0.4), rect(0.0, 0.0, 1.0, 0.55)))),
    # navigation bar buttons, 22 pt, on the theme-coloured bar
    "首页_首页搜索": (44, WHITE, union(ring(0.42, 0.42, 0.3, 0.09), segment((0.64, 0.64), (0.9, 0.9), 0.12))),
    "功能_我的课程": (44, WHITE, union(minus(rect(0.14, 0.1, 0.86, 0.9), rect(0.22, 0.18, 0.78, 0.82)),
                                       rect(0.32, 0.3, 0.68, 0.36), rect(0.32, 0.46, 0.68, 0.52),
                                       rect(0.32, 0.62, 0.56, 0.68))),
    # the marks of the single-choice rows, 20 pt
    "content_选项单选选中": (40, THEME, union(ring(0.5, 0.5, 0.42, 0.08), circle(0.5, 0.5, 0.22))),
    "content_选项单选未选中": (40, GREY, ring(0.5, 0.5, 0.42, 0.08)),
}


def write_icons(icons):
    """Draws {name: (pixels, colour, shape)} as name@2x.png into the folder given
    on the command line, or resources/images."""
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "resources", "images")
    os.makedirs(out, exist_ok=True)
    for name, (size, colour, shape) in icons.items():
        path = os.path.join(out, name + "@2x.png")
        with open(path, "wb") as f:
            f.write(render(size, colour, shape))
        print(os.path.normpath(path))


def main():
    write_icons(ICONS)


if __name__ == "__main__":
    main()
