#!/usr/bin/env python3
"""Draws the icons of the question toolbar (24 pt, @2x PNGs under
resources/images): note, favourite, progress, share, error report, delete,
answer card, pause, start, hand-in and more, in grey, and the note and
favourite again in the theme colour for a question that has them ("_pressed");
the exam hall's pressed looks and its draft-paper icon; the analyses'
toggle and lesson button (white, for the navigation bar).
Uses the shape helpers of draw_placeholders.py; standard library only.

    tools/images/draw_toolbar_icons.py [output folder]
"""
import math
import os
import sys

from draw_placeholders import circle, minus, rect, render, ring, segment, triangle, union

GREY = (0x55, 0x55, 0x55)
THEME = (0x23, 0xAC, 0xC4)
WHITE = (0xFF, 0xFF, 0xFF)
SIZE = 48


def star(cx, cy, outer, inner):
    points = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = -math.pi / 2 + k * math.pi / 5
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))

    def inside(x, y):
        crossings = False
        for i in range(10):
            (x0, y0), (x1, y1) = points[i], points[(i + 1) % 10]
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                crossings = not crossings
        return crossings
    return inside


def frame(x0, y0, x1, y1, w):
    return minus(rect(x0, y0, x1, y1), rect(x0 + w, y0 + w, x1 - w, y1 - w))


NOTE = union(frame(0.18, 0.1, 0.82, 0.9, 0.07), rect(0.3, 0.3, 0.7, 0.36), rect(0.3, 0.46, 0.7, 0.52),
             rect(0.3, 0.62, 0.56, 0.68))
FAVOURITE = star(0.5, 0.53, 0.44, 0.19)
PROGRESS = union(rect(0.08, 0.47, 0.92, 0.53), circle(0.55, 0.5, 0.14))
SHARE = union(circle(0.25, 0.5, 0.11), circle(0.75, 0.22, 0.11), circle(0.75, 0.78, 0.11),
              segment((0.25, 0.5), (0.75, 0.22), 0.07), segment((0.25, 0.5), (0.75, 0.78), 0.07))
REPORT = union(minus(triangle((0.5, 0.08), (0.06, 0.9), (0.94, 0.9)), triangle((0.5, 0.26), (0.2, 0.81), (0.8, 0.81))),
               rect(0.46, 0.4, 0.54, 0.64), rect(0.46, 0.7, 0.54, 0.76))
DELETE = union(rect(0.14, 0.18, 0.86, 0.25), rect(0.38, 0.08, 0.62, 0.18), frame(0.22, 0.25, 0.78, 0.92, 0.07),
               rect(0.36, 0.36, 0.42, 0.8), rect(0.58, 0.36, 0.64, 0.8))
CARD = union(*(frame(0.1 + 0.3 * i, 0.1 + 0.3 * j, 0.32 + 0.3 * i, 0.32 + 0.3 * j, 0.06)
               for i in range(3) for j in range(3)))
PAUSE = union(ring(0.5, 0.5, 0.44, 0.07), rect(0.36, 0.3, 0.45, 0.7), rect(0.55, 0.3, 0.64, 0.7))
START = union(ring(0.5, 0.5, 0.44, 0.07), triangle((0.4, 0.3), (0.4, 0.7), (0.7, 0.5)))
HAND_IN = union(frame(0.14, 0.1, 0.72, 0.9, 0.07), segment((0.5, 0.62), (0.62, 0.76), 0.08),
                segment((0.62, 0.76), (0.9, 0.4), 0.08))
MORE = union(circle(0.2, 0.5, 0.09), circle(0.5, 0.5, 0.09), circle(0.8, 0.5, 0.09))
# The exam hall's draft paper: a sheet with a pencil laid across it.
DRAFT = union(frame(0.12, 0.1, 0.68, 0.9, 0.07), rect(0.24, 0.3, 0.54, 0.36), rect(0.24, 0.46, 0.46, 0.52),
              segment((0.52, 0.78), (0.88, 0.3), 0.09), triangle((0.44, 0.9), (0.47, 0.76), (0.56, 0.83)))

# The analyses' toggle: a sheet with a cross (the wrong ones only) or with
# ticks down its side (all of them); the lesson button: an open book.
WRONG_ONLY = union(frame(0.14, 0.1, 0.72, 0.9, 0.07), segment((0.56, 0.56), (0.88, 0.88), 0.08),
                   segment((0.88, 0.56), (0.56, 0.88), 0.08), rect(0.26, 0.28, 0.6, 0.34))
ALL_OF_THEM = union(frame(0.14, 0.1, 0.86, 0.9, 0.07), rect(0.42, 0.3, 0.74, 0.36), rect(0.42, 0.47, 0.74, 0.53),
                    rect(0.42, 0.64, 0.74, 0.7), circle(0.3, 0.33, 0.05), circle(0.3, 0.5, 0.05),
                    circle(0.3, 0.67, 0.05))
BOOK = union(segment((0.5, 0.25), (0.5, 0.85), 0.06), segment((0.08, 0.2), (0.5, 0.28), 0.07),
             segment((0.92, 0.2), (0.5, 0.28), 0.07), segment((0.08, 0.2), (0.08, 0.78), 0.07),
             segment((0.92, 0.2), (0.92, 0.78), 0.07), segment((0.08, 0.78), (0.5, 0.86), 0.07),
             segment((0.92, 0.78), (0.5, 0.86), 0.07))

ICONS = {
    "footer_笔记": (GREY, NOTE),
    "footer_笔记_pressed": (THEME, NOTE),
    "footer_收藏": (GREY, minus(FAVOURITE, star(0.5, 0.55, 0.3, 0.11))),
    "footer_收藏_pressed": (THEME, FAVOURITE),
    "footer_进度": (GREY, PROGRESS),
    "footer_分享": (GREY, SHARE),
    "footer_纠错": (GREY, REPORT),
    "footer_删除": (GREY, DELETE),
    "footer_答题卡": (GREY, CARD),
    "footer_暂停": (GREY, PAUSE),
    "footer_开始": (THEME, START),
    "footer_交卷": (GREY, HAND_IN),
    "footer_更多": (GREY, MORE),
    # The exam hall's bars: every button has a pressed look in the theme colour.
    "footer_分享_pressed": (THEME, SHARE),
    "footer_纠错_pressed": (THEME, REPORT),
    "footer_答题卡_pressed": (THEME, CARD),
    "footer_交卷_pressed": (THEME, HAND_IN),
    "footer_更多_pressed": (THEME, MORE),
    "qx_online_mocks_draft_paper_on": (GREY, DRAFT),
    "qx_online_mocks_draft_paper_down": (THEME, DRAFT),
    "footer_错题解析": (GREY, WRONG_ONLY),
    "footer_全部解析": (THEME, ALL_OF_THEM),
    # The lesson button sits on the theme-coloured navigation bar, whose
    # pictures are not tinted: white, as the bar's back arrow is.
    "content_btn讲解": (WHITE, BOOK),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "resources", "images")
    os.makedirs(out, exist_ok=True)
    for name, (colour, shape) in ICONS.items():
        path = os.path.join(out, name + "@2x.png")
        with open(path, "wb") as f:
            f.write(render(SIZE, colour, shape))
        print(os.path.normpath(path))


if __name__ == "__main__":
    main()
