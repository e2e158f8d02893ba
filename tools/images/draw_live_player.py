#!/usr/bin/env python3
"""Draws the artwork of the live room's player overlay as @2x PNGs under
resources/images: the round back button ("play_back"), full screen
("play_fullScreen"), the play button's two looks ("play_stopplay" shows
pause while playing, "play_startplay" shows play while paused) and the
progress thumb ("play_seek_img"). The buffering frames come from
draw_video_player.py. Standard library only; uses the shape helpers of
draw_placeholders.py.

    tools/images/draw_live_player.py [output folder]
"""
import os
import sys

from draw_placeholders import circle, rect, render, ring, segment, triangle, union

WHITE = (255, 255, 255)
GREEN = (73, 193, 60)

BACK = union(ring(0.5, 0.5, 0.44, 0.07), segment((0.58, 0.28), (0.38, 0.5), 0.09),
             segment((0.38, 0.5), (0.58, 0.72), 0.09))
FULL = union(*(segment(a, b, 0.09) for a, b in [
    ((0.12, 0.12), (0.4, 0.12)), ((0.12, 0.12), (0.12, 0.4)), ((0.88, 0.12), (0.6, 0.12)), ((0.88, 0.12), (0.88, 0.4)),
    ((0.12, 0.88), (0.4, 0.88)), ((0.12, 0.88), (0.12, 0.6)), ((0.88, 0.88), (0.6, 0.88)), ((0.88, 0.88), (0.88, 0.6))]))
PAUSE = union(rect(0.26, 0.18, 0.42, 0.82), rect(0.58, 0.18, 0.74, 0.82))
PLAY = triangle((0.28, 0.16), (0.28, 0.84), (0.84, 0.5))

# name: (points, colour, shape)
ICONS = {
    "play_back": (50, WHITE, BACK),
    "play_fullScreen": (40, WHITE, FULL),
    "play_stopplay": (40, WHITE, PAUSE),
    "play_startplay": (40, WHITE, PLAY),
    "play_seek_img": (12, WHITE, circle(0.5, 0.5, 0.46)),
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


if __name__ == "__main__":
    main()
