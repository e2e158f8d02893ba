#!/usr/bin/env python3
"""Draws the pictures of the exam-region chooser and the in-app browser as
@2x PNGs under resources/images:

- 考区已添加: a chosen region's button, 85 x 33 points, a teal rounded tile
  (white text goes on it);
- 考区未添加: an offered region's button, the same size, white with a light
  grey border (dark grey text goes on it);
- content_取消考区: the delete badge, 18 x 18 points, a red disc with a white
  cross;
- backItemImage and backItemImage-hl: the browser's back chevron, 12 x 21
  points, drawn as a template (only its shape counts; the highlighted one is
  fainter).

Uses the PNG writer of draw_placeholders.py; standard library only.

    tools/images/draw_region_and_web_icons.py [output folder]
"""
import os
import sys

from draw_placeholders import SAMPLES, circle, minus, png, segment, union

TEAL = (0x23, 0xAC, 0xC4)
WHITE = (0xFF, 0xFF, 0xFF)
BORDER = (0xD0, 0xD4, 0xDA)
RED = (0xE5, 0x48, 0x48)
BLACK = (0, 0, 0)


def paint(width, height, layers):
    """layers: (colour, alpha, inside(x, y)) bottom first, x and y in pixels."""
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            r = g = b = a = 0.0
            for colour, alpha, inside in layers:
                hits = sum(
                    inside(px + (i + 0.5) / SAMPLES, py + (j + 0.5) / SAMPLES)
                    for i in range(SAMPLES)
                    for j in range(SAMPLES)
                )
                cover = alpha * hits / SAMPLES**2
                if cover == 0:
                    continue
                # "over" in straight alpha
                out = cover + a * (1 - cover)
                r = (colour[0] * cover + r * a * (1 - cover)) / out
                g = (colour[1] * cover + g * a * (1 - cover)) / out
                b = (colour[2] * cover + b * a * (1 - cover)) / out
                a = out
            row += [round(r), round(g), round(b), round(255 * a)]
        rows.append(row)
    return png(width, height, rows)


def rounded(x0, y0, x1, y1, radius):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + radius), x1 - radius)
        cy = min(max(y, y0 + radius), y1 - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
    return inside


def scaled(shape, size):
    return lambda x, y: shape(x / size, y / size)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "resources", "images")
    os.makedirs(out, exist_ok=True)
    w, h = 170, 66
    tile = rounded(0, 0, w, h, 10)
    inner = rounded(2, 2, w - 2, h - 2, 8)
    badge = 36
    cross = union(segment((0.32, 0.32), (0.68, 0.68), 0.11), segment((0.68, 0.32), (0.32, 0.68), 0.11))
    chevron_w, chevron_h = 24, 42
    chevron = union(segment((20, 3), (4, 21), 4.2), segment((4, 21), (20, 39), 4.2))
    pictures = {
        "考区已添加@2x.png": paint(w, h, [(TEAL, 1, tile)]),
        "考区未添加@2x.png": paint(w, h, [(BORDER, 1, tile), (WHITE, 1, inner)]),
        "content_取消考区@2x.png": paint(
            badge, badge, [(RED, 1, scaled(minus(circle(0.5, 0.5, 0.48), cross), badge))]
        ),
        "backItemImage@2x.png": paint(chevron_w, chevron_h, [(BLACK, 1, chevron)]),
        "backItemImage-hl@2x.png": paint(chevron_w, chevron_h, [(BLACK, 0.5, chevron)]),
    }
    for name, data in pictures.items():
        path = os.path.join(out, name)
        with open(path, "wb") as f:
            f.write(data)
        print(os.path.normpath(path))


if __name__ == "__main__":
    main()
