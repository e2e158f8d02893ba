#!/usr/bin/env python3
"""Draws the picture a shared question carries when it has no picture of its
own: resources/images/shareIcon.png, 120 x 120 pixels, a teal rounded tile
with the share mark (three dots joined by two strokes) cut out of it, so the
platform's own background shows through; and the navigation bar's share
button, header_分享@2x.png: the same mark in white on nothing, 44 x 44
pixels (22 points), for the theme-coloured bar. Uses the shape helpers of
draw_placeholders.py; standard library only.

    tools/images/draw_share_icon.py [output folder]
"""
import os
import sys

from draw_placeholders import circle, minus, render, segment, union

TEAL = (0x23, 0xAC, 0xC4)
WHITE = (0xFF, 0xFF, 0xFF)
SIZE = 120
BAR_SIZE = 44


def tile(inset, radius):
    def inside(x, y):
        lo, hi = inset, 1 - inset
        if not (lo <= x <= hi and lo <= y <= hi):
            return False
        cx = min(max(x, lo + radius), hi - radius)
        cy = min(max(y, lo + radius), hi - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
    return inside


def share_mark():
    left, top, bottom = (0.33, 0.5), (0.66, 0.31), (0.66, 0.69)
    return union(
        circle(*left, 0.09), circle(*top, 0.09), circle(*bottom, 0.09),
        segment(left, top, 0.045), segment(left, bottom, 0.045),
    )


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "resources", "images")
    os.makedirs(out, exist_ok=True)
    path = os.path.join(out, "shareIcon.png")
    with open(path, "wb") as f:
        f.write(render(SIZE, TEAL, minus(tile(0.04, 0.2), share_mark())))
    print(os.path.normpath(path))
    bar = os.path.join(out, "header_分享@2x.png")
    with open(bar, "wb") as f:
        f.write(render(BAR_SIZE, WHITE, share_mark()))
    print(os.path.normpath(bar))


if __name__ == "__main__":
    main()
