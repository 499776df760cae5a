#!/usr/bin/env python3
"""Draws the battle's tank skin sprites: TankSkinSprites/<tank>/<skin>/ with wheels, cannon0, body0,
head0 and body0_plateArmors, and the wreck TankSkinSprites/destroyedTank.

Skin 0 of a tank is the colour of its battle parts; the other skins are tints of it. Run from
anywhere: python3 assets/generate_tank_skins.py. The outputs are committed; a designer may replace any
of them with hand-made art of the same name.
"""
import json
import os

from generate_battle import wheel
from generate_toolkit import write_png

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "TankSkinSprites")

# The colour of each tank kind's body and its dark trim (as the battle parts have them).
TANKS = {0: ((95, 105, 115), (55, 62, 70)), 1: ((70, 110, 60), (40, 70, 35)), 2: ((150, 120, 70), (90, 70, 40)),
         3: ((120, 60, 55), (75, 35, 32)), 4: ((60, 85, 125), (35, 50, 80))}
# Skin tints, multiplied into the base colours, and the stripe colour each skin paints on the body.
SKINS = {0: ((1.0, 1.0, 1.0), None), 1: ((1.25, 1.1, 0.8), (200, 170, 90)), 2: ((0.7, 0.75, 0.9), (230, 230, 235))}


def tint(colour, factor):
    return tuple(max(0, min(255, int(c * f))) for c, f in zip(colour, factor))


def body(path, fill, dark, stripe):
    w, h = 70, 28

    def pixel(x, y):
        if x < 2 or y < 2 or x >= w - 2 or y >= h - 2:
            return dark + (255,)
        if stripe and 11 <= y <= 15:
            return stripe + (255,)
        shade = 1.0 - 0.25 * (y / h)
        return tuple(int(c * shade) for c in fill) + (255,)

    write_png(path, w, h, pixel)


def head(path, fill, dark):
    w, h = 34, 18

    def pixel(x, y):
        # A dome: half an ellipse standing on the bottom edge.
        dx = (x + 0.5 - w / 2) / (w / 2)
        dy = (h - y - 0.5) / h
        d = dx * dx + dy * dy
        if d > 1:
            return (0, 0, 0, 0)
        if d > 0.75:
            return dark + (255,)
        return fill + (255,)

    write_png(path, w, h, pixel)


def cannon(path, dark):
    w, h = 48, 8

    def pixel(x, y):
        if x >= w - 5:
            return tuple(max(0, c - 20) for c in dark) + (255,)
        return dark + (255,)

    write_png(path, w, h, pixel)
    with open(path[:-4] + ".sprite.json", "w") as f:
        json.dump({"pixelsPerUnit": 100, "pivot": [0, 0.5]}, f)
        f.write("\n")


def plate_armors(path, dark):
    w, h = 70, 10

    def pixel(x, y):
        if (x // 10) % 2 == 0:
            return tuple(min(255, c + 60) for c in dark) + (255,)
        return (120, 120, 125, 255)

    write_png(path, w, h, pixel)


def wreck(path):
    w, h = 70, 28

    def pixel(x, y):
        if x < 2 or y < 2 or x >= w - 2 or y >= h - 2:
            return (30, 28, 26, 255)
        burnt = ((x * 7 + y * 13) % 11) < 3
        return (45, 40, 36, 255) if burnt else (70, 62, 55, 255)

    write_png(path, w, h, pixel)


def main():
    for tank, (fill, dark) in TANKS.items():
        for skin, (factor, stripe) in SKINS.items():
            folder = os.path.join(ROOT, str(tank), str(skin))
            os.makedirs(folder, exist_ok=True)
            f, d = tint(fill, factor), tint(dark, factor)
            body(os.path.join(folder, "body0.png"), f, d, stripe)
            head(os.path.join(folder, "head0.png"), f, d)
            cannon(os.path.join(folder, "cannon0.png"), d)
            wheel(os.path.join(folder, "wheels.png"), 16, tint((40, 40, 40), factor))
            plate_armors(os.path.join(folder, "body0_plateArmors.png"), d)
    wreck(os.path.join(ROOT, "destroyedTank.png"))


if __name__ == "__main__":
    main()
