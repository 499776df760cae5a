#!/usr/bin/env python3
"""Draws the battle's pictures: the three grounds with their skies, and the tank parts of tank kinds 0 to 4.

Run from anywhere: python3 assets/generate_battle.py. The outputs are committed; a designer may
replace any of them with hand-made art of the same name.
"""
import math
import os

from generate_toolkit import write_png

HERE = os.path.dirname(os.path.abspath(__file__))


GROUND_W, GROUND_H = 1800, 600  # 18 x 6 world units at 100 pixels a unit


def hills(x):
    return 330 + 70 * math.sin(x / 180.0) + 35 * math.sin(x / 61.0 + 1.3)


def valley(x):
    u = (x - GROUND_W / 2) / (GROUND_W / 2)
    return 430 - 230 * (u * u) + 12 * math.sin(x / 40.0)


def plateau(x):
    u = abs(x - GROUND_W / 2) / (GROUND_W / 2)
    top = 220 if u < 0.35 else 220 + (u - 0.35) * 380
    return min(430, top) + 8 * math.sin(x / 23.0)


def ground_pixel(surface, soil, grass):
    heights = [surface(x) for x in range(GROUND_W)]

    def pixel(x, y):
        h = heights[x]
        if y < h:
            return (0, 0, 0, 0)
        depth = y - h
        if depth < 10:
            return grass + (255,)
        shade = 1.0 - min(depth, 400) / 1200.0
        stripe = 0.06 if (int(y + 12 * math.sin(x / 35.0)) // 24) % 2 else 0.0
        f = shade - stripe
        return (int(soil[0] * f), int(soil[1] * f), int(soil[2] * f), 255)

    return pixel


def sky_pixel(top, bottom, hill):
    def pixel(x, y):
        t = y / 224.0
        r, g, b = (int(top[i] + (bottom[i] - top[i]) * t) for i in range(3))
        if y > 150 + 18 * math.sin(x / 30.0 + hill):
            r, g, b = int(r * 0.8), int(g * 0.85), int(b * 0.9)
        return (r, g, b, 255)

    return pixel


MAPS = [
    ("Hills", hills, (150, 105, 60), (90, 150, 60), (110, 160, 220), (220, 230, 240), 0.0),
    ("Valley", valley, (170, 120, 70), (120, 140, 60), (80, 120, 200), (240, 200, 160), 1.0),
    ("Plateau", plateau, (190, 150, 100), (170, 150, 80), (200, 140, 110), (250, 220, 170), 2.0),
]


def rect_sprite(path, w, h, fill, border=None):
    def pixel(x, y):
        if border and (x < 2 or y < 2 or x >= w - 2 or y >= h - 2):
            return border + (255,)
        return fill + (255,)

    write_png(path, w, h, pixel)


def wheel(path, d, fill):
    r = d / 2.0

    def pixel(x, y):
        dist = math.hypot(x + 0.5 - r, y + 0.5 - r)
        if dist > r:
            return (0, 0, 0, 0)
        if dist < r * 0.35:
            return (200, 200, 200, 255)
        return fill + (255,)

    write_png(path, d, d, pixel)


def main():
    for name, surface, soil, grass, top, bottom, hill in MAPS:
        write_png(os.path.join(HERE, "BattleGrounds", name + ".png"), GROUND_W, GROUND_H,
                  ground_pixel(surface, soil, grass))
        write_png(os.path.join(HERE, "BattleGrounds", name + "Sky.png"), 400, 225, sky_pixel(top, bottom, hill))
    # The indestructible floor under every ground.
    rect_sprite(os.path.join(HERE, "BattleGrounds", "Bedrock.png"), 1800, 40, (70, 60, 55))
    parts = os.path.join(HERE, "Battle")
    # One colour per tank kind of the configuration (ids 0 to 4).
    for tank, body, dark in ((0, (95, 105, 115), (55, 62, 70)), (1, (70, 110, 60), (40, 70, 35)),
                             (2, (150, 120, 70), (90, 70, 40)), (3, (120, 60, 55), (75, 35, 32)),
                             (4, (60, 85, 125), (35, 50, 80))):
        rect_sprite(os.path.join(parts, "Tank%dBody.png" % tank), 70, 28, body, dark)
        rect_sprite(os.path.join(parts, "Tank%dCannon.png" % tank), 48, 8, dark)
        rect_sprite(os.path.join(parts, "Tank%dWreck.png" % tank), 70, 28, (60, 55, 50), (30, 28, 26))
    wheel(os.path.join(parts, "Wheel.png"), 16, (40, 40, 40))


if __name__ == "__main__":
    main()
