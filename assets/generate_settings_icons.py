#!/usr/bin/env python3
"""Draws the settings drop-down's icons: its open/close button, the music, sound and reminder
switches (on and off) and the two social buttons.

Run from anywhere: python3 assets/generate_settings_icons.py. The outputs are committed; a designer
may replace any of them with hand-made art of the same name.
"""
import math

from generate_toolkit import write_png

SIZE = 64
ON = (70, 170, 95, 255)
OFF = (105, 110, 120, 255)


def over(base, *shapes):
    """Paints white shapes (coverage functions of u, v in 0..1, v down) over a pixel function."""
    def pixel(x, y):
        r, g, b, a = base(x, y)
        u, v = (x + 0.5) / SIZE, (y + 0.5) / SIZE
        cover = max([s(u, v) for s in shapes] + [0.0])
        if a == 0:
            return (0, 0, 0, 0)
        return (int(r + (255 - r) * cover), int(g + (255 - g) * cover), int(b + (255 - b) * cover), a)
    return pixel


def tile(colour):
    def pixel(x, y):
        cx = min(max(x + 0.5, 14), SIZE - 14)
        cy = min(max(y + 0.5, 14), SIZE - 14)
        d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
        cov = max(0.0, min(1.0, 14 - d + 0.5))
        return (colour[0], colour[1], colour[2], int(colour[3] * cov))
    return pixel


def disc(colour):
    def pixel(x, y):
        d = math.hypot(x + 0.5 - SIZE / 2, y + 0.5 - SIZE / 2)
        cov = max(0.0, min(1.0, SIZE / 2 - 1 - d))
        return (colour[0], colour[1], colour[2], int(colour[3] * cov))
    return pixel


def soft(d, width):
    return max(0.0, min(1.0, (width - d) * SIZE / 2))


def ring(cx, cy, r, w):
    return lambda u, v: soft(abs(math.hypot(u - cx, v - cy) - r), w)


def dot(cx, cy, r):
    return lambda u, v: soft(math.hypot(u - cx, v - cy) - r, 0.0) if math.hypot(u - cx, v - cy) > r else 1.0


def box(x0, y0, x1, y1):
    return lambda u, v: 1.0 if x0 <= u <= x1 and y0 <= v <= y1 else 0.0


def line(x0, y0, x1, y1, w):
    def cover(u, v):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((u - x0) * dx + (v - y0) * dy) / (dx * dx + dy * dy)))
        return soft(math.hypot(u - (x0 + t * dx), v - (y0 + t * dy)), w)
    return cover


def triangle(a, b, c):
    def cover(u, v):
        def side(p, q):
            return (q[0] - p[0]) * (v - p[1]) - (q[1] - p[1]) * (u - p[0])
        s1, s2, s3 = side(a, b), side(b, c), side(c, a)
        inside = (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)
        return 1.0 if inside else 0.0
    return cover


def note():
    return [dot(0.38, 0.70, 0.09), box(0.44, 0.25, 0.49, 0.70), line(0.47, 0.26, 0.66, 0.34, 0.035)]


def speaker():
    return [box(0.24, 0.40, 0.36, 0.60), triangle((0.34, 0.50), (0.56, 0.24), (0.56, 0.76)),
            ring(0.56, 0.5, 0.16, 0.025)]


def bell():
    return [triangle((0.5, 0.22), (0.28, 0.68), (0.72, 0.68)), dot(0.5, 0.40, 0.15), dot(0.5, 0.74, 0.06)]


def slash():
    return [line(0.22, 0.22, 0.78, 0.78, 0.04)]


def gear():
    teeth = [line(0.5 + 0.2 * math.cos(a), 0.5 + 0.2 * math.sin(a), 0.5 + 0.3 * math.cos(a), 0.5 + 0.3 * math.sin(a), 0.05)
             for a in [k * math.pi / 4 for k in range(8)]]
    return teeth + [ring(0.5, 0.5, 0.16, 0.06)]


def cross():
    return [line(0.3, 0.3, 0.7, 0.7, 0.05), line(0.7, 0.3, 0.3, 0.7, 0.05)]


def main():
    write_png("UI/Settings/open.png", SIZE, SIZE, over(disc((60, 70, 92, 255)), *gear()))
    write_png("UI/Settings/close.png", SIZE, SIZE, over(disc((60, 70, 92, 255)), *cross()))
    for name, glyph in (("music", note()), ("sfx", speaker()), ("notif", bell())):
        write_png(f"UI/Settings/{name}_on.png", SIZE, SIZE, over(tile(ON), *glyph))
        write_png(f"UI/Settings/{name}_off.png", SIZE, SIZE, over(tile(OFF), *(glyph + slash())))
    write_png("UI/Settings/telegram.png", SIZE, SIZE,
              over(disc((40, 150, 215, 255)), triangle((0.24, 0.50), (0.76, 0.28), (0.62, 0.76))))
    write_png("UI/Settings/instagram.png", SIZE, SIZE,
              over(tile((205, 70, 130, 255)), ring(0.5, 0.5, 0.16, 0.035), dot(0.70, 0.30, 0.04)))


if __name__ == "__main__":
    main()
