#!/usr/bin/env python3
"""Draws the live lessons' pictures as @2x PNGs under resources/images: the
bar's my-courses button (a stack of course sheets), the course progress
marks of my courses (running: a play sign on green, to come: a clock on
orange, ended: a tick on grey) and the chat panel's unread and loading
icons. Shapes come from draw_placeholders.

    tools/images/draw_live_icons.py [output folder]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from draw_placeholders import THEME, circle, minus, rect, ring, segment, triangle, union, write_icons  # noqa: E402

WHITE = (0xFF, 0xFF, 0xFF)
GREEN = (0x2E, 0xB8, 0x72)
ORANGE = (0xFF, 0x79, 0x29)
GREY = (0x9B, 0x9B, 0x9B)
DISC = circle(0.5, 0.5, 0.48)

BOOKS = union(minus(rect(0.2, 0.3, 0.72, 0.84), rect(0.27, 0.37, 0.65, 0.77)),
              rect(0.32, 0.16, 0.84, 0.23), rect(0.77, 0.16, 0.84, 0.7),
              rect(0.34, 0.47, 0.58, 0.52), rect(0.34, 0.59, 0.52, 0.64))
PLAY = triangle((0.4, 0.3), (0.4, 0.7), (0.72, 0.5))
CLOCK = union(ring(0.5, 0.5, 0.28, 0.07), segment((0.5, 0.5), (0.5, 0.32), 0.07), segment((0.5, 0.5), (0.63, 0.57), 0.07))
TICK = union(segment((0.3, 0.52), (0.45, 0.67), 0.08), segment((0.45, 0.67), (0.72, 0.36), 0.08))
BUBBLE = union(circle(0.5, 0.46, 0.36), triangle((0.3, 0.7), (0.22, 0.92), (0.5, 0.78)))
DOTS = union(circle(0.34, 0.46, 0.06), circle(0.5, 0.46, 0.06), circle(0.66, 0.46, 0.06))
ARROWS = union(minus(ring(0.5, 0.5, 0.32, 0.09), rect(0.5, 0.0, 1.0, 0.5)),
               triangle((0.5, 0.08), (0.5, 0.36), (0.72, 0.22)),
               minus(ring(0.5, 0.5, 0.32, 0.09), rect(0.0, 0.5, 0.5, 1.0)),
               triangle((0.5, 0.64), (0.5, 0.92), (0.28, 0.78)))

# name: (pixels, colour, shape)
ICONS = {
    "my_course_icon": (60, WHITE, BOOKS),        # 30 pt, on the bar's colour
    "lesson_state_begin": (48, GREEN, minus(DISC, PLAY)),
    "lesson_state_wait": (48, ORANGE, minus(DISC, CLOCK)),
    "lesson_state_end": (48, GREY, minus(DISC, TICK)),
    "msg_unread": (40, THEME, minus(BUBBLE, DOTS)),  # 20 pt
    "msg_refresh": (40, THEME, ARROWS),
}


def main():
    write_icons(ICONS)


if __name__ == "__main__":
    main()
