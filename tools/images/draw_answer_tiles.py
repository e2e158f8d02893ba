#!/usr/bin/env python3
"""Draws the artwork of the answer grids as @2x PNGs under resources/images:
the 36-point tile discs (answered blue, open a grey ring, the fresh tile's
light grey, right green, wrong red), the rule under a part's header on the
paper's card and the white back chevron the cards put on the navigation
bar. Uses the shape helpers of draw_placeholders.py; standard library only.

    tools/images/draw_answer_tiles.py [output folder]
"""
import os
import sys

from draw_placeholders import circle, png, render, ring, segment, union

BLUE = (0x23, 0xAC, 0xC4)
GREEN = (0x1D, 0xC7, 0x84)
RED = (0xF5, 0x61, 0x7A)
GREY = (0xB4, 0xB4, 0xB4)
LIGHT = (0xE6, 0xE6, 0xE6)
WHITE = (255, 255, 255)

DISC = circle(0.5, 0.5, 0.46)
TILE = 72  # 36 points

FILES = {
    "content_题号-已做": render(TILE, BLUE, DISC),
    "content_题号-未做": render(TILE, GREY, ring(0.5, 0.5, 0.46, 0.04)),
    "content_题号-未做_pressed": render(TILE, LIGHT, DISC),
    "content_题号-正确": render(TILE, GREEN, DISC),
    "content_题号-错误": render(TILE, RED, DISC),
    "11111": png(600, 2, [[0xDD, 0xDD, 0xDD, 255] * 600 for _ in range(2)]),
    "back": render(44, WHITE, union(segment((0.62, 0.2), (0.32, 0.5), 0.1), segment((0.32, 0.5), (0.62, 0.8), 0.1))),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "resources", "images")
    os.makedirs(out, exist_ok=True)
    for name, data in FILES.items():
        path = os.path.join(out, name + "@2x.png")
        with open(path, "wb") as f:
            f.write(data)
        print(os.path.normpath(path))


if __name__ == "__main__":
    main()
