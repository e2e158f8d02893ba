#!/usr/bin/env python3
"""Draws the level icons of the category trees as @2x PNGs under
resources/images: a filled circle for a top-level category and a ring for a
second-level one, each with "−" when unfolded and "+" when folded, and a
dot for a category without children, and the magnifier the wrong-question
book's "查看" button shows beside its title. Shapes come from draw_placeholders.

    tools/images/draw_tree_icons.py [output folder]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from draw_placeholders import THEME, circle, minus, rect, ring, segment, union, write_icons  # noqa: E402

MINUS_BAR = rect(0.28, 0.45, 0.72, 0.55)
PLUS = union(MINUS_BAR, rect(0.45, 0.28, 0.55, 0.72))

ICONS = {
    "content_分级一级开": (36, THEME, minus(circle(0.5, 0.5, 0.46), MINUS_BAR)),
    "content_分级一级关": (36, THEME, minus(circle(0.5, 0.5, 0.46), PLUS)),
    "content_分级二级开": (36, THEME, union(ring(0.5, 0.5, 0.44, 0.09), MINUS_BAR)),
    "content_分级二级关": (36, THEME, union(ring(0.5, 0.5, 0.44, 0.09), PLUS)),
    "content_分级三级": (36, THEME, circle(0.5, 0.5, 0.2)),
    "content_btn查看": (28, THEME, union(ring(0.42, 0.42, 0.3, 0.1), segment((0.62, 0.62), (0.88, 0.88), 0.12))),
}


def main():
    write_icons(ICONS)


if __name__ == "__main__":
    main()
