#!/usr/bin/env python3
"""Draws the kind icons of the review centre's note rows as @2x PNGs under
resources/images: a note on a question (a sheet with a ticked line) and a
note on an exam-point lesson (an open book), each cut out of a coloured
disc. Shapes come from draw_placeholders.

    tools/images/draw_note_icons.py [output folder]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from draw_placeholders import THEME, circle, minus, rect, segment, union, write_icons  # noqa: E402

ORANGE = (0xF3, 0x98, 0x00)
DISC = circle(0.5, 0.5, 0.48)

# A question sheet: its frame, two lines of text and a tick.
SHEET = union(minus(rect(0.3, 0.24, 0.7, 0.76), rect(0.36, 0.3, 0.64, 0.7)),
              rect(0.4, 0.37, 0.6, 0.41), rect(0.4, 0.46, 0.6, 0.5),
              segment((0.41, 0.6), (0.47, 0.66), 0.06), segment((0.47, 0.66), (0.6, 0.54), 0.06))
# An open book: two pages either side of the spine.
BOOK = union(minus(rect(0.22, 0.3, 0.49, 0.7), rect(0.27, 0.35, 0.46, 0.65)),
             minus(rect(0.51, 0.3, 0.78, 0.7), rect(0.54, 0.35, 0.73, 0.65)),
             rect(0.3, 0.42, 0.43, 0.45), rect(0.57, 0.42, 0.7, 0.45),
             rect(0.3, 0.52, 0.43, 0.55), rect(0.57, 0.52, 0.7, 0.55))

# 36 pt icons
ICONS = {
    "content_tab类别-题目": (72, THEME, minus(DISC, SHEET)),
    "content_tab类别-讲解": (72, ORANGE, minus(DISC, BOOK)),
}


def main():
    write_icons(ICONS)


if __name__ == "__main__":
    main()
