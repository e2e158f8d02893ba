#!/usr/bin/env python3
"""Draws the artwork of the question pages as @2x PNGs under resources/images:
the option marks (single choice round, multiple choice square; not chosen,
chosen, right, wrong), the mark a new option row shows, the picture
placeholder, the strip behind the analysis captions, the rule above the
information rows and the background of the "查看解析" button. Uses the
shape helpers of draw_placeholders.py; standard library only.

The single-choice marks are shared with other screens and drawn elsewhere:
right and wrong (a tick and a cross on a disc) come with the account
screens, not chosen and chosen with the single-choice rows of
draw_placeholders.py.

    tools/images/draw_question_marks.py [output folder]
"""
import os
import sys

from draw_placeholders import circle, minus, png, rect, render, ring, segment, union

BLUE = (0x23, 0xAC, 0xC4)
GREEN = (0x1D, 0xC7, 0x84)
RED = (0xF5, 0x61, 0x7A)
GREY = (0xB4, 0xB4, 0xB4)
SAMPLES = 4


def rounded_square(inset, radius):
    def inside(x, y):
        lo, hi = inset, 1 - inset
        if not (lo <= x <= hi and lo <= y <= hi):
            return False
        cx = min(max(x, lo + radius), hi - radius)
        cy = min(max(y, lo + radius), hi - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
    return inside


def tick():
    return union(segment((0.27, 0.52), (0.44, 0.68), 0.11), segment((0.44, 0.68), (0.74, 0.34), 0.11))


def cross():
    return union(segment((0.32, 0.32), (0.68, 0.68), 0.11), segment((0.68, 0.32), (0.32, 0.68), 0.11))


def two_colour(size, background, shape, foreground, symbol):
    """A shape in one colour with a symbol cut out of it in another (white)."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            hits_shape = hits_symbol = 0
            for i in range(SAMPLES):
                for j in range(SAMPLES):
                    x = (px + (i + 0.5) / SAMPLES) / size
                    y = (py + (j + 0.5) / SAMPLES) / size
                    if shape(x, y):
                        if symbol(x, y):
                            hits_symbol += 1
                        else:
                            hits_shape += 1
            total = SAMPLES * SAMPLES
            alpha = (hits_shape + hits_symbol) / total
            if alpha == 0:
                row += [0, 0, 0, 0]
                continue
            mix = hits_symbol / (hits_shape + hits_symbol)
            colour = [round(b * (1 - mix) + f * mix) for b, f in zip(background, foreground)]
            row += [*colour, round(255 * alpha)]
        rows.append(row)
    return png(size, size, rows)


def plain(width, height, rgba):
    return png(width, height, [list(rgba) * width for _ in range(height)])


def button_background(width, height, colour, radius):
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            hits = 0
            for i in range(SAMPLES):
                for j in range(SAMPLES):
                    x = px + (i + 0.5) / SAMPLES
                    y = py + (j + 0.5) / SAMPLES
                    cx = min(max(x, radius), width - radius)
                    cy = min(max(y, radius), height - radius)
                    hits += (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius
            row += [*colour, round(255 * hits / SAMPLES**2)]
        rows.append(row)
    return png(width, height, rows)


def placeholder(width, height):
    """A light grey frame with a small mountain-and-sun picture in the middle."""
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            x, y = px / width, py / height
            colour = (0xF2, 0xF2, 0xF2)
            u, v = (px - width / 2) / 60, (py - height / 2) / 60
            if -1 <= u <= 1 and -0.7 <= v <= 0.7:
                if (u - 0.45) ** 2 + (v + 0.3) ** 2 <= 0.04:
                    colour = (0xD0, 0xD0, 0xD0)
                elif v >= 0.7 - 1.1 * max(0.0, 1 - abs(u + 0.25) * 1.6):
                    colour = (0xD0, 0xD0, 0xD0)
            if x < 0.004 or x > 0.996 or y < 0.01 or y > 0.99:
                colour = (0xE0, 0xE0, 0xE0)
            row += [*colour, 255]
        rows.append(row)
    return png(width, height, rows)


def strip(width, height):
    """The band behind "我的笔记" and "题目解析": light grey with a blue mark at the left."""
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            colour = (0xF4, 0xF6, 0xF7)
            if 0 <= px < 6 and height * 0.22 <= py <= height * 0.78:
                colour = BLUE
            row += [*colour, 255]
        rows.append(row)
    return png(width, height, rows)


DISC = circle(0.5, 0.5, 0.47)
SQUARE = rounded_square(0.04, 0.16)
NOTHING = lambda x, y: False  # noqa: E731

FILES = {
    "content_选项多选未选中": render(36, GREY, minus(SQUARE, rounded_square(0.12, 0.1))),
    "content_选项多选选中": two_colour(36, BLUE, SQUARE, (255, 255, 255), tick()),
    "content_选项多选正确": two_colour(36, GREEN, SQUARE, (255, 255, 255), tick()),
    "content_选项多选错误": two_colour(36, RED, SQUARE, (255, 255, 255), cross()),
    "content_题号-已做_pressed": render(36, BLUE, DISC),
    "image_advert_default-640": placeholder(600, 240),
    "22": strip(640, 54),
    "line": plain(4, 1, (0xDD, 0xDD, 0xDD, 255)),
    "查看解析": button_background(150, 60, BLUE, 10),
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
