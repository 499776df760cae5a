#!/usr/bin/env python3
"""Draws the maps' scenery and the in-battle pickups: trees, street lamps, power poles, the train,
the helicopter, watch towers, particles, the loot box, the damage doubler and the realtime panel's
pieces.

Run from anywhere: python3 assets/generate_scenery.py. The outputs are committed; a designer may
replace any of them with hand-made art of the same name.
"""
import math
import os

from generate_toolkit import settings, write_png

HERE = os.path.dirname(os.path.abspath(__file__))
CLEAR = (0, 0, 0, 0)


def shape(path, w, h, inside, pivot=(0.5, 0.0)):
    """A picture whose pixel colour is inside(u, v) with u, v from the bottom left in 0..1."""
    def pixel(x, y):
        c = inside((x + 0.5) / w, 1.0 - (y + 0.5) / h)
        return c if c else CLEAR
    write_png(path + ".png", w, h, pixel)
    settings(path + ".sprite.json", pixelsPerUnit=100, pivot=list(pivot))


def tree(crown, trunk):
    def inside(u, v):
        if 0.44 < u < 0.56 and v < 0.45:
            return trunk
        d = math.hypot((u - 0.5) / 0.45, (v - 0.65) / 0.33)
        if d < 1:
            shade = 1.0 - 0.3 * (1 - v)
            return tuple(int(c * shade) for c in crown[:3]) + (255,)
        return None
    return inside


def palm(u, v):
    if abs(u - 0.5 - 0.08 * v) < 0.04 and v < 0.8:
        return (120, 84, 46, 255)
    for k in range(5):
        a = math.pi * (0.15 + 0.175 * k)
        cx, cy = 0.5 + 0.08 * 0.8 + 0.3 * math.cos(a), 0.8 + 0.12 * math.sin(a)
        if math.hypot(u - cx, (v - cy) * 2.5) < 0.09:
            return (60, 130, 50, 255)
    return None


def lamp_post(u, v):
    if 0.45 < u < 0.55 and v < 0.92:
        return (70, 74, 80, 255)
    if 0.45 < u < 0.85 and 0.88 < v < 0.94:
        return (70, 74, 80, 255)
    return None


def lamp_light(u, v):
    d = math.hypot(u - 0.5, v - 0.5)
    return (255, 236, 150, int(255 * max(0.0, 1 - 2 * d))) if d < 0.5 else None


def pole(u, v):
    if 0.4 < u < 0.6:
        return (96, 70, 44, 255)
    if 0.0 < u < 1.0 and 0.86 < v < 0.92:
        return (80, 58, 36, 255)
    return None


def train(u, v):
    if v < 0.12:
        for k in range(6):
            if math.hypot((u - (0.08 + 0.168 * k)) * 8, (v - 0.08) * 1.2) < 0.09:
                return (30, 30, 30, 255)
        return None
    if v < 0.85:
        car = int(u * 3)
        window = 0.45 < v < 0.7 and (u * 12) % 1 < 0.55
        if window:
            return (180, 210, 230, 255)
        if (u * 3) % 1 > 0.97:
            return None
        return ((150, 40, 30, 255), (40, 90, 150, 255), (40, 90, 150, 255))[car % 3]
    return None


def helicopter(u, v):
    if math.hypot((u - 0.45) / 0.28, (v - 0.45) / 0.25) < 1:
        return (60, 80, 60, 255)
    if 0.6 < u < 0.98 and 0.42 < v < 0.5:
        return (60, 80, 60, 255)
    if 0.05 < u < 0.85 and 0.8 < v < 0.85:
        return (40, 40, 40, 255)
    if 0.43 < u < 0.47 and 0.65 < v < 0.8:
        return (40, 40, 40, 255)
    return None


def tower(u, v):
    if 0.35 < u < 0.65 and v < 0.8:
        return (120, 110, 100, 255) if (v * 10) % 1 > 0.1 else (90, 80, 70, 255)
    if 0.2 < u < 0.8 and 0.8 <= v < 0.9:
        return (90, 80, 70, 255)
    return None


def tower_head(u, v):
    if 0.3 < u < 0.7 and v < 0.5:
        return (60, 60, 60, 255)
    if 0.4 < u < 0.6 and v >= 0.5:
        return (255, 240, 170, 200)
    return None


def dot(colour):
    def inside(u, v):
        d = math.hypot(u - 0.5, v - 0.5)
        return colour[:3] + (int(colour[3] * max(0.0, 1 - 2 * d)),) if d < 0.5 else None
    return inside


def chest(u, v):
    if 0.1 < u < 0.9 and 0.1 < v < 0.8:
        if abs(u - 0.5) < 0.06 or abs(v - 0.5) < 0.04:
            return (240, 200, 60, 255)
        return (150, 95, 45, 255)
    return None


def doubler(u, v):
    d = math.hypot(u - 0.5, v - 0.5)
    if d < 0.45:
        # a red disc with a white "x2" cross
        if abs(u - v) < 0.06 and 0.3 < u < 0.7:
            return (255, 255, 255, 255)
        if abs(u + v - 1) < 0.06 and 0.3 < u < 0.7:
            return (255, 255, 255, 255)
        return (200, 40, 40, 255) if d < 0.4 else (250, 200, 60, 255)
    return None


def panel(u, v):
    return (20, 24, 30, 200)


def main():
    shape("Scenery/DesertTree", 140, 220, tree((150, 140, 60, 255), (110, 80, 50, 255)))
    shape("Scenery/Palm", 160, 260, palm)
    shape("Scenery/GreenTree", 160, 240, tree((50, 130, 60, 255), (100, 70, 40, 255)))
    shape("Scenery/StreetLamp", 80, 220, lamp_post)
    shape("Scenery/LampLight", 48, 48, lamp_light, pivot=(0.5, 0.5))
    shape("Scenery/Pole", 60, 220, pole)
    shape("Scenery/Train", 900, 110, train)
    shape("Scenery/Helicopter", 160, 80, helicopter, pivot=(0.5, 0.5))
    shape("Scenery/Tower", 100, 300, tower)
    shape("Scenery/TowerHead", 60, 60, tower_head, pivot=(0.5, 0.2))
    shape("Scenery/Particle", 16, 16, dot((255, 255, 255, 255)), pivot=(0.5, 0.5))
    shape("Pickups/InGameLootbox", 70, 60, chest)
    shape("Pickups/DamageDoubler", 60, 60, doubler, pivot=(0.5, 0.5))
    shape("Pickups/Panel", 64, 64, panel, pivot=(0.5, 0.5))


if __name__ == "__main__":
    main()
