#!/usr/bin/env python3
"""Draws the artwork of the video detail screen as @2x PNGs under
resources/images: the comment like marks ("视频_点评1" not liked, grey
outline; "视频_点评2" liked, theme colour), the write-comment pen
("视频_写点评"), the white tick of the forms' submit button on the
navigation bar ("通用_提交"), the section line ("通用_水平线") and the action bar's
grey and theme-coloured like, favourite, comment and share icons. Standard
library only; shapes from draw_placeholders.py and draw_video_player.py.

    tools/images/draw_video_detail.py [output folder]
"""
import os
import sys

from draw_placeholders import minus, png, rect, render, segment, triangle, union
from draw_video_player import FAVOURITE, SHARE, THEME, heart, star

GREY = (138, 138, 138)
LINE = (226, 226, 226)

HEART_OUTLINE = minus(heart, lambda x, y: heart(0.5 + (x - 0.5) / 0.72, 0.5 + (y - 0.52) / 0.72))
STAR_OUTLINE = minus(FAVOURITE, star(0.5, 0.55, 0.27, 0.115))
BUBBLE = union(minus(rect(0.12, 0.18, 0.88, 0.68), rect(0.2, 0.26, 0.8, 0.6)),
               triangle((0.3, 0.66), (0.5, 0.66), (0.3, 0.86)))
PEN = union(segment((0.26, 0.74), (0.72, 0.28), 0.14), triangle((0.14, 0.86), (0.2, 0.66), (0.34, 0.8)),
            segment((0.12, 0.92), (0.88, 0.92), 0.05))

TICK = union(segment((0.18, 0.52), (0.42, 0.76), 0.09), segment((0.42, 0.76), (0.84, 0.28), 0.09))
WHITE = (255, 255, 255)

ICONS = {
    "通用_提交": (44, WHITE, TICK),
    "视频_点评1": (28, GREY, HEART_OUTLINE),
    "视频_点评2": (28, THEME, heart),
    "视频_写点评": (32, THEME, PEN),
    "视频详情_赞": (44, GREY, HEART_OUTLINE),
    "视频详情_赞_选中": (44, THEME, heart),
    "视频详情_收藏": (44, GREY, STAR_OUTLINE),
    "视频详情_收藏_选中": (44, THEME, FAVOURITE),
    "视频详情_评论": (44, GREY, BUBBLE),
    "视频详情_分享": (44, GREY, SHARE),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "resources", "images")
    os.makedirs(out, exist_ok=True)
    files = {name + "@2x.png": render(size, colour, shape) for name, (size, colour, shape) in ICONS.items()}
    # Stretched across the width, one pixel tall.
    files["通用_水平线@2x.png"] = png(4, 2, [list((*LINE, 255)) * 4 for _ in range(2)])
    for name, data in files.items():
        path = os.path.join(out, name)
        with open(path, "wb") as f:
            f.write(data)
        print(os.path.normpath(path))


if __name__ == "__main__":
    main()
