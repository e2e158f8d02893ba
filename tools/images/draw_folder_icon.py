#!/usr/bin/env python3
"""Draws the icon of the candidate's own favourite folders in the review
centre's favourites as an @2x PNG under resources/images: a folder with a
star, cut out of a coloured disc, beside the note rows' question and lesson
icons (draw_note_icons.py). Shapes come from draw_placeholders.

    tools/images/draw_folder_icon.py [output folder]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from draw_placeholders import circle, minus, rect, triangle, union, write_icons  # noqa: E402

VIOLET = (0x8E, 0x6B, 0xD6)
DISC = circle(0.5, 0.5, 0.48)

STAR = union(triangle((0.5, 0.43), (0.42, 0.62), (0.58, 0.62)), triangle((0.41, 0.5), (0.59, 0.5), (0.5, 0.57)))
FOLDER = union(minus(rect(0.24, 0.34, 0.76, 0.7), STAR), rect(0.24, 0.29, 0.44, 0.34))

# 36 pt, as the note rows' icons
ICONS = {"content_tab类别-自定义收藏夹": (72, VIOLET, minus(DISC, FOLDER))}


def main():
    write_icons(ICONS)


if __name__ == "__main__":
    main()
