#!/usr/bin/env python3
"""Draws the artwork of the live room's player overlay as @2x PNGs under
resources/images: the round back button ("play_back"), full screen
("play_fullScreen"), the play button's two looks ("play_stopplay" shows
pause while playing, "play_startplay" shows play while paused) and the
progress thumb ("play_seek_img"); and the room's own: the head bar's arrow
("header_back"), the landscape lock ("play_lock_on" open, "play_lock_off"
shut) and expand button ("play_commend_in" spreads, "play_commend_out"
gathers) on a dark disc that reads over any picture, and the complaint
button's rounded frame ("qx_one_key_feedback"). The buffering frames come from
draw_video_player.py. Standard library only; uses the shape helpers of
draw_placeholders.py.

    tools/images/draw_live_player.py [output folder]
"""
import os
import sys

from draw_placeholders import SAMPLES, circle, minus, png, rect, render, ring, segment, triangle, union

WHITE = (255, 255, 255)
GREEN = (73, 193, 60)

BACK = union(ring(0.5, 0.5, 0.44, 0.07), segment((0.58, 0.28), (0.38, 0.5), 0.09),
             segment((0.38, 0.5), (0.58, 0.72), 0.09))
FULL = union(*(segment(a, b, 0.09) for a, b in [
    ((0.12, 0.12), (0.4, 0.12)), ((0.12, 0.12), (0.12, 0.4)), ((0.88, 0.12), (0.6, 0.12)), ((0.88, 0.12), (0.88, 0.4)),
    ((0.12, 0.88), (0.4, 0.88)), ((0.12, 0.88), (0.12, 0.6)), ((0.88, 0.88), (0.6, 0.88)), ((0.88, 0.88), (0.88, 0.6))]))
PAUSE = union(rect(0.26, 0.18, 0.42, 0.82), rect(0.58, 0.18, 0.74, 0.82))
PLAY = triangle((0.28, 0.16), (0.28, 0.84), (0.84, 0.5))

GREY = (180, 180, 180)
SHADE = (0, 0, 0, 140)

CHEVRON = union(segment((0.62, 0.2), (0.34, 0.5), 0.1), segment((0.34, 0.5), (0.62, 0.8), 0.1))
BODY = minus(rect(0.3, 0.46, 0.7, 0.76), circle(0.5, 0.6, 0.05))
LOCK_OPEN = union(BODY, minus(ring(0.62, 0.36, 0.13, 0.05), rect(0, 0.36, 1, 1)), rect(0.7, 0.36, 0.75, 0.46))
LOCK_SHUT = union(BODY, minus(ring(0.5, 0.42, 0.15, 0.05), rect(0, 0.42, 1, 1)),
                  rect(0.35, 0.42, 0.4, 0.46), rect(0.6, 0.42, 0.65, 0.46))
SPREAD = union(*(segment(a, b, 0.06) for a, b in [
    ((0.3, 0.3), (0.42, 0.42)), ((0.3, 0.3), (0.3, 0.42)), ((0.3, 0.3), (0.42, 0.3)),
    ((0.7, 0.7), (0.58, 0.58)), ((0.7, 0.7), (0.7, 0.58)), ((0.7, 0.7), (0.58, 0.7))]))
GATHER = union(*(segment(a, b, 0.06) for a, b in [
    ((0.3, 0.3), (0.44, 0.44)), ((0.44, 0.44), (0.32, 0.44)), ((0.44, 0.44), (0.44, 0.32)),
    ((0.7, 0.7), (0.56, 0.56)), ((0.56, 0.56), (0.68, 0.56)), ((0.56, 0.56), (0.56, 0.68))]))


def on_disc(size, shape):
    """A white shape on a dark translucent disc, size points square at @2x."""
    pixels = size * 2
    disc = circle(0.5, 0.5, 0.48)
    rows = []
    for py in range(pixels):
        row = []
        for px in range(pixels):
            samples = [((px + (i + 0.5) / SAMPLES) / pixels, (py + (j + 0.5) / SAMPLES) / pixels)
                       for i in range(SAMPLES) for j in range(SAMPLES)]
            fg = sum(shape(x, y) for x, y in samples) / len(samples)
            bg = sum(disc(x, y) for x, y in samples) / len(samples)
            alpha = fg + (1 - fg) * bg * SHADE[3] / 255
            grey = round(255 * fg / alpha) if alpha > 0 else 0
            row += [grey, grey, grey, round(255 * alpha)]
        rows.append(row)
    return png(pixels, pixels, rows)


def rounded_frame(width, height, colour):
    """A one-point rounded outline of width × height points at @2x."""
    w, h, r, line = width * 2, height * 2, 10, 2
    rows = []
    for py in range(h):
        row = []
        for px in range(w):
            hits = 0
            for i in range(SAMPLES):
                for j in range(SAMPLES):
                    x, y = px + (i + 0.5) / SAMPLES, py + (j + 0.5) / SAMPLES
                    cx, cy = min(max(x, r), w - r), min(max(y, r), h - r)
                    d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
                    edge = r - d if (cx != x or cy != y) else min(x, y, w - x, h - y)
                    hits += 0 <= edge <= line
            row += [*colour, round(255 * hits / SAMPLES**2)]
        rows.append(row)
    return png(w, h, rows)


# name: (points, colour, shape)
ICONS = {
    "play_back": (50, WHITE, BACK),
    "play_fullScreen": (40, WHITE, FULL),
    "play_stopplay": (40, WHITE, PAUSE),
    "play_startplay": (40, WHITE, PLAY),
    "play_seek_img": (12, WHITE, circle(0.5, 0.5, 0.46)),
    "header_back": (60, WHITE, CHEVRON),
}
# name: (points, shape) on the disc
DISCS = {
    "play_lock_on": (30, LOCK_OPEN),
    "play_lock_off": (30, LOCK_SHUT),
    "play_commend_in": (30, SPREAD),
    "play_commend_out": (30, GATHER),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "resources", "images")
    os.makedirs(out, exist_ok=True)
    for name, (size, colour, shape) in ICONS.items():
        path = os.path.join(out, name + "@2x.png")
        with open(path, "wb") as f:
            f.write(render(size, colour, shape))
        print(os.path.normpath(path))
    pictures = {name: on_disc(size, shape) for name, (size, shape) in DISCS.items()}
    pictures["qx_one_key_feedback"] = rounded_frame(88, 35, GREY)
    for name, data in pictures.items():
        path = os.path.join(out, name + "@2x.png")
        with open(path, "wb") as f:
            f.write(data)
        print(os.path.normpath(path))


if __name__ == "__main__":
    main()
