#!/usr/bin/env python3
"""Draws the battle's aiming aids: the trajectory dot, the red line, the aim arrow and the max-power
circle, all white so the code can tint them.

Run from anywhere: python3 assets/generate_aim.py. The outputs are committed; a designer may replace
any of them with hand-made art of the same name.
"""
import json
import math
import os

from generate_toolkit import write_png

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "Battle")


def disc(d, ring=None):
    r = d / 2.0

    def pixel(x, y):
        dist = math.hypot(x + 0.5 - r, y + 0.5 - r)
        if dist > r:
            return (0, 0, 0, 0)
        if ring is not None and dist < r - ring:
            return (0, 0, 0, 0)
        edge = min(1.0, r - dist)
        return (255, 255, 255, int(255 * edge))

    return pixel


def bar(w, h):
    def pixel(x, y):
        return (255, 255, 255, 230)

    return pixel


def arrow(w, h):
    head = h * 1.6

    def pixel(x, y):
        cy = h / 2.0
        if x < w - head:
            return (255, 255, 255, 120) if abs(y + 0.5 - cy) < h * 0.12 else (0, 0, 0, 0)
        u = (w - x) / head
        return (255, 255, 255, 140) if abs(y + 0.5 - cy) < u * h / 2 else (0, 0, 0, 0)

    return pixel


def sprite(name, w, h, pixel, pivot=None, ppu=100):
    write_png(os.path.join(OUT, name + ".png"), w, h, pixel)
    if pivot or ppu != 100:
        values = {"pixelsPerUnit": ppu}
        if pivot:
            values["pivot"] = pivot
        with open(os.path.join(OUT, name + ".sprite.json"), "w") as f:
            json.dump(values, f)
            f.write("\n")


def main():
    sprite("AimDot", 16, 16, disc(16))
    sprite("RedLine", 300, 8, bar(300, 8), pivot=[0, 0.5])
    sprite("AimArrow", 200, 30, arrow(200, 30), pivot=[0, 0.5])
    sprite("MaxPowerCircle", 300, 300, disc(300, ring=3), ppu=50)


if __name__ == "__main__":
    main()
