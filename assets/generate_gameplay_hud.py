#!/usr/bin/env python3
"""Draws the battle HUD's sprites into UI/Gameplay/: bars, the timer ring, pips, the down panel's
icons (move arrows, fire, chat, resign, lock, hourglass), the chat bubble, the lootboxes and the
low-motor hint.

Run from anywhere: python3 assets/generate_gameplay_hud.py. The outputs are committed; a designer may
replace any of them with hand-made art of the same name.
"""
import math
import os

from generate_toolkit import rounded, settings, write_png

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "UI", "Gameplay")


def path(name):
    return os.path.join(OUT, name + ".png")


def bar(name, colour, w=96, h=14):
    write_png(path(name), w, h, rounded(w, h, 5, colour + (255,), edge=tuple(int(c * 0.6) for c in colour) + (255,),
                                         edge_width=2))
    settings(path(name)[:-4] + ".sprite.json", pixelsPerUnit=100, pivot=[0.5, 0.5], border=[6, 6, 6, 6])


def disc(name, d, fill, edge=None, hole=0.0):
    r = d / 2.0

    def pixel(x, y):
        dist = math.hypot(x + 0.5 - r, y + 0.5 - r)
        cover = max(0.0, min(1.0, r - dist + 0.5))
        if cover <= 0 or dist < r * hole:
            return (0, 0, 0, 0)
        colour = edge if edge and dist > r - 3 else fill
        return colour[:3] + (int(colour[3] * cover),)

    write_png(path(name), d, d, pixel)


def icon(name, size, inside, colour=(255, 255, 255, 255)):
    """An icon: `inside(u, v)` says whether the point (0..1, 0 at the top) is drawn."""
    def pixel(x, y):
        hits = 0
        for sx in (0.25, 0.75):
            for sy in (0.25, 0.75):
                hits += inside((x + sx) / size, (y + sy) / size)
        return colour[:3] + (colour[3] * hits // 4,) if hits else (0, 0, 0, 0)

    write_png(path(name), size, size, pixel)


def arrow_left(u, v):
    return (u > 0.2 and abs(v - 0.5) < (u - 0.2) * 0.9 and u < 0.55) or (0.5 <= u < 0.85 and abs(v - 0.5) < 0.13)


def arrow_right(u, v):
    return arrow_left(1 - u, v)


def crosshair(u, v):
    d = math.hypot(u - 0.5, v - 0.5)
    return abs(d - 0.3) < 0.06 or (abs(u - 0.5) < 0.04 and (v < 0.35 or v > 0.65)) or \
        (abs(v - 0.5) < 0.04 and (u < 0.35 or u > 0.65))


def lock(u, v):
    body = 0.2 < u < 0.8 and 0.45 < v < 0.88
    d = math.hypot(u - 0.5, v - 0.45)
    shackle = v < 0.47 and abs(d - 0.2) < 0.06
    return body or shackle


def hourglass(u, v):
    if v < 0.12 or v > 0.88:
        return 0.2 < u < 0.8
    w = abs(v - 0.5) * 0.75 + 0.04
    return abs(u - 0.5) < w


def chat(u, v):
    in_box = 0.1 < u < 0.9 and 0.15 < v < 0.68
    tail = 0.25 < u < 0.45 and 0.68 <= v < 0.68 + (0.45 - u) * 1.2
    return in_box or tail


def flag(u, v):
    pole = 0.2 < u < 0.28 and 0.1 < v < 0.9
    cloth = 0.28 <= u < 0.82 and 0.12 < v < 0.5 - abs(u - 0.55) * 0.15
    return pole or cloth


def slope(u, v):
    return v > 0.85 - u * 0.6 and v < 0.92


def lootbox(name, body, trim):
    w, h = 96, 80

    def pixel(x, y):
        if y < 26:  # the lid
            inside = 4 <= x < w - 4 and y >= 6
        else:
            inside = 10 <= x < w - 10 and y < h - 4
        if not inside:
            return (0, 0, 0, 0)
        if abs(x - w / 2) < 7 or 24 <= y < 30:
            return trim + (255,)
        shade = 1.0 - 0.3 * (y / h)
        return tuple(int(c * shade) for c in body) + (255,)

    write_png(path(name), w, h, pixel)


def main():
    os.makedirs(OUT, exist_ok=True)
    bar("HealthGreen", (70, 200, 80))
    bar("HealthRed", (215, 60, 55))
    bar("Armor", (80, 160, 235))
    bar("ArmorBlack", (25, 25, 30))
    bar("BarBack", (40, 36, 32))
    bar("Fuel", (240, 190, 60), 240, 20)
    disc("TimerRing", 96, (250, 210, 80, 255), hole=0.72)
    disc("PipEmpty", 16, (30, 30, 30, 200), edge=(200, 200, 200, 255))
    disc("PipFull", 10, (250, 210, 80, 255))
    disc("Flash", 128, (255, 240, 170, 170))
    disc("Turbo", 64, (255, 120, 40, 220), hole=0.55)
    disc("LastShot", 40, (255, 70, 60, 230), hole=0.5)
    icon("MoveLeft", 64, arrow_left)
    icon("MoveRight", 64, arrow_right)
    icon("Shoot", 64, crosshair)
    icon("ShootLocked", 64, lock, (230, 230, 230, 255))
    icon("EnemyTurn", 64, hourglass, (240, 200, 120, 255))
    icon("Chat", 64, chat)
    icon("Resign", 64, flag, (240, 90, 80, 255))
    icon("LowMotor", 64, slope, (240, 190, 60, 255))
    write_png(path("Bubble"), 48, 48, rounded(48, 48, 14, (250, 250, 245, 240), edge=(60, 60, 60, 255), edge_width=2))
    settings(path("Bubble")[:-4] + ".sprite.json", pixelsPerUnit=100, pivot=[0.5, 0.5], border=[16, 16, 16, 16])
    lootbox("LootboxBronze", (165, 105, 60), (95, 60, 30))
    lootbox("LootboxSilver", (175, 180, 190), (110, 115, 125))
    lootbox("LootboxGolden", (235, 185, 60), (160, 110, 20))


if __name__ == "__main__":
    main()
