#!/usr/bin/env python3
"""Draws the artwork of the video player's overlay as @2x PNGs under
resources/images: the back arrows (embedded and full screen), play, pause,
full screen, like, favourite and share (white, with theme-coloured selected
looks), the slider's thumb and its two track pictures, and the seven frames
of the buffering animation ("qx_live_caching_ani_0" … "_6": a ring of dots
whose bright dot walks round). Standard library only; uses the shape
helpers of draw_placeholders.py.

    tools/images/draw_video_player.py [output folder]
"""
import math
import os
import sys

from draw_placeholders import SAMPLES, circle, minus, png, rect, render, ring, segment, triangle, union

WHITE = (255, 255, 255)
THEME = (35, 172, 196)
ICON = 44  # 22 pt


def heart(x, y):
    # Two circles over a triangle.
    return (circle(0.34, 0.38, 0.18)(x, y) or circle(0.66, 0.38, 0.18)(x, y)
            or triangle((0.17, 0.46), (0.83, 0.46), (0.5, 0.86))(x, y))


def star(cx, cy, outer, inner):
    points = [(cx + (outer if k % 2 == 0 else inner) * math.cos(-math.pi / 2 + k * math.pi / 5),
               cy + (outer if k % 2 == 0 else inner) * math.sin(-math.pi / 2 + k * math.pi / 5)) for k in range(10)]

    def inside(x, y):
        crossings = False
        for i in range(10):
            (x0, y0), (x1, y1) = points[i], points[(i + 1) % 10]
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                crossings = not crossings
        return crossings
    return inside


BACK = union(segment((0.62, 0.22), (0.34, 0.5), 0.1), segment((0.34, 0.5), (0.62, 0.78), 0.1))
BACK_ROUND = union(ring(0.5, 0.5, 0.44, 0.06), segment((0.58, 0.3), (0.4, 0.5), 0.08),
                   segment((0.4, 0.5), (0.58, 0.7), 0.08))
PLAY = triangle((0.3, 0.2), (0.3, 0.8), (0.8, 0.5))
PAUSE = union(rect(0.28, 0.22, 0.42, 0.78), rect(0.58, 0.22, 0.72, 0.78))
FULL = union(*(segment(a, b, 0.08) for a, b in [
    ((0.15, 0.15), (0.4, 0.15)), ((0.15, 0.15), (0.15, 0.4)), ((0.85, 0.15), (0.6, 0.15)), ((0.85, 0.15), (0.85, 0.4)),
    ((0.15, 0.85), (0.4, 0.85)), ((0.15, 0.85), (0.15, 0.6)), ((0.85, 0.85), (0.6, 0.85)), ((0.85, 0.85), (0.85, 0.6))]))
FAVOURITE = star(0.5, 0.53, 0.42, 0.18)
SHARE = union(circle(0.28, 0.5, 0.1), circle(0.72, 0.26, 0.1), circle(0.72, 0.74, 0.1),
              segment((0.28, 0.5), (0.72, 0.26), 0.06), segment((0.28, 0.5), (0.72, 0.74), 0.06))

ICONS = {
    "视频_返回": (WHITE, BACK),
    "通用_返回": (WHITE, BACK_ROUND),
    "视频_播放": (WHITE, PLAY),
    "视频_暂停": (WHITE, PAUSE),
    "视频_全屏": (WHITE, FULL),
    "视频_赞": (WHITE, minus(heart, lambda x, y: heart(0.5 + (x - 0.5) / 0.7, 0.5 + (y - 0.52) / 0.7))),
    "视频_赞_选中": (THEME, heart),
    "视频_收藏": (WHITE, minus(FAVOURITE, star(0.5, 0.55, 0.28, 0.12))),
    "视频_收藏_选中": (THEME, FAVOURITE),
    "视频_分享": (WHITE, SHARE),
    "视频_视频进度选择": (WHITE, circle(0.5, 0.5, 0.42)),
}


def solid(width, height, rgba):
    return png(width, height, [list(rgba) * width for _ in range(height)])


def caching_frame(bright):
    """Eight dots on a ring; dot `bright` full white, the ones behind it fading."""
    size = 80
    dots = []
    for k in range(8):
        a = -math.pi / 2 + k * math.pi / 4
        dots.append((circle(0.5 + 0.32 * math.cos(a), 0.5 + 0.32 * math.sin(a), 0.075), 255 - ((bright - k) % 8) * 28))
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            # Sampled 4 x 4 per pixel for smooth edges.
            total = 0
            for i in range(SAMPLES):
                for j in range(SAMPLES):
                    x, y = (px + (i + 0.5) / SAMPLES) / size, (py + (j + 0.5) / SAMPLES) / size
                    total += max((alpha for dot, alpha in dots if dot(x, y)), default=0)
            row += [*WHITE, round(total / SAMPLES**2)]
        rows.append(row)
    return png(size, size, rows)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "resources", "images")
    os.makedirs(out, exist_ok=True)
    files = {name + "@2x.png": render(28 if name == "视频_视频进度选择" else ICON, colour, shape)
             for name, (colour, shape) in ICONS.items()}
    # Track pictures: stretched along the slider, 2 pt tall.
    files["视频_视频播放进度@2x.png"] = solid(4, 4, (*THEME, 255))
    files["视频_视频缓存进度@2x.png"] = solid(4, 4, (255, 255, 255, 96))
    for k in range(7):
        files[f"qx_live_caching_ani_{k}@2x.png"] = caching_frame(k)
    for name, data in files.items():
        path = os.path.join(out, name)
        with open(path, "wb") as f:
            f.write(data)
        print(os.path.normpath(path))


if __name__ == "__main__":
    main()
