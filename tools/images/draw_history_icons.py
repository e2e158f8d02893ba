#!/usr/bin/env python3
"""Draws the kind icons of the answer-history rows as @2x PNGs under
resources/images: a practice run (a pen), a timed test (a clock face) and a
paper (a sheet with lines), each cut out of a coloured disc. Shapes come
from draw_placeholders.

    tools/images/draw_history_icons.py [output folder]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from draw_placeholders import THEME, circle, minus, rect, ring, segment, union, write_icons  # noqa: E402

GREEN = (0x1D, 0xC7, 0x84)
ORANGE = (0xF3, 0x98, 0x00)
DISC = circle(0.5, 0.5, 0.48)

PEN = union(segment((0.34, 0.66), (0.66, 0.34), 0.13), rect(0.28, 0.72, 0.72, 0.76))
CLOCK = union(ring(0.5, 0.5, 0.28, 0.07), segment((0.5, 0.5), (0.5, 0.32), 0.07), segment((0.5, 0.5), (0.63, 0.57), 0.07))
SHEET = union(minus(rect(0.3, 0.24, 0.7, 0.76), rect(0.36, 0.3, 0.64, 0.7)),
              rect(0.4, 0.38, 0.6, 0.42), rect(0.4, 0.48, 0.6, 0.52), rect(0.4, 0.58, 0.54, 0.62))

# 40 pt icons
ICONS = {
    "content_tab来源-练习": (80, THEME, minus(DISC, PEN)),
    "content_tab来源-测试": (80, GREEN, minus(DISC, CLOCK)),
    "content_tab来源-模考": (80, ORANGE, minus(DISC, SHEET)),
}


def main():
    write_icons(ICONS)


if __name__ == "__main__":
    main()
