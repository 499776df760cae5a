#!/usr/bin/env python3
"""Draws the pictures of the volley, flyer, strike and sky shell kinds: their projectiles (also their
menu icons), the strike vehicles and the effects they stage.

Run from anywhere: python3 assets/generate_shell_art.py. The outputs are committed; a designer may
replace any of them with hand-made art of the same name.
"""
import math
import os

from generate_toolkit import write_png, settings

HERE = os.path.dirname(os.path.abspath(__file__))


def clamp(v):
    return max(0, min(255, int(v)))


def shade(c, f):
    return tuple(clamp(c[i] * f) for i in range(3))


def inside_capsule(x, y, w, h):
    r = h / 2.0
    cx = min(max(x, r), w - r)
    return (x - cx) ** 2 + (y - r) ** 2 <= r * r


def bullet(w, h, body, tip):
    """A shell seen from the side, nose to the right (+x), lit from above."""
    def pixel(x, y):
        if not inside_capsule(x + 0.5, y + 0.5, w, h):
            return (0, 0, 0, 0)
        light = 1.25 - 0.6 * (y / h)
        c = tip if x > w * 0.62 else body
        if w * 0.18 < x < w * 0.24:
            c = shade(body, 0.6)
        return shade(c, light) + (255,)
    return pixel


def orb(d, inner, outer, glow=False):
    r = d / 2.0

    def pixel(x, y):
        dist = math.hypot(x + 0.5 - r, y + 0.5 - r) / r
        if dist > 1:
            return (0, 0, 0, 0)
        c = tuple(clamp(inner[i] + (outer[i] - inner[i]) * dist) for i in range(3))
        a = 255 if not glow else clamp(255 * (1 - dist) ** 0.7)
        return c + (a,)
    return pixel


def beam(w, h, core, edge):
    def pixel(x, y):
        t = abs((y + 0.5) - h / 2.0) / (h / 2.0)
        if t > 1:
            return (0, 0, 0, 0)
        c = tuple(clamp(core[i] + (edge[i] - core[i]) * t) for i in range(3))
        fade = min(1.0, (x + 1) / (w * 0.15), (w - x) / (w * 0.15))
        return c + (clamp(255 * (1 - t * t) * fade),)
    return pixel


def column(w, h, top, bottom):
    def pixel(x, y):
        t = abs((x + 0.5) - w / 2.0) / (w / 2.0)
        flick = 0.08 * math.sin(y / 5.0 + x / 3.0)
        if t > 0.95 + flick:
            return (0, 0, 0, 0)
        k = y / float(h)
        c = tuple(clamp(top[i] + (bottom[i] - top[i]) * k) for i in range(3))
        return c + (clamp(255 * (1 - t) ** 0.5),)
    return pixel


def boomerang(d, colour):
    r = d / 2.0

    def pixel(x, y):
        ax, ay = x + 0.5 - r, y + 0.5 - r
        dist = math.hypot(ax, ay) / r
        ang = math.atan2(ay, ax)
        if 0.45 < dist < 0.95 and (ang < 0.3 or ang > 2.2 or ang < -2.2):
            return shade(colour, 1.2 - 0.4 * dist) + (255,)
        return (0, 0, 0, 0)
    return pixel


def rain(w, h, colour):
    def pixel(x, y):
        if (x * 7 + y * 3) % 23 < 2 and (x % 6) == 0:
            return colour + (200,)
        if y < 10:
            return shade(colour, 0.5) + (clamp(160 - y * 10),)
        return (0, 0, 0, 0)
    return pixel


def bolt(w, h, colour):
    path = [w / 2.0 + (w / 3.0) * math.sin(k * 1.7) * (1 if k % 2 else -1) for k in range(9)]

    def pixel(x, y):
        k = y / float(h) * 8
        i = min(int(k), 7)
        cx = path[i] + (path[i + 1] - path[i]) * (k - i)
        d = abs(x + 0.5 - cx)
        if d < 2:
            return (255, 255, 255, 255)
        if d < 6:
            return colour + (clamp(255 * (1 - d / 6.0)),)
        return (0, 0, 0, 0)
    return pixel


def plane(w, h, colour, jet=False):
    def pixel(x, y):
        cy = h / 2.0
        body = inside_capsule(x + 0.5, y + 0.5 - (cy - h * 0.15), w, h * 0.3)
        wing = abs(x - w * 0.45) < w * 0.12 + (y - cy) * 0.2 and abs(y + 0.5 - cy) < h * 0.45
        tail = x < w * 0.15 and y < cy
        if body or wing or tail:
            return shade(colour, 1.15 - 0.5 * y / h) + (255,)
        if jet and x < 4 and abs(y - cy) < 3:
            return (255, 170, 60, 255)
        return (0, 0, 0, 0)
    return pixel


def helicopter(w, h, colour):
    def pixel(x, y):
        cabin = math.hypot((x - w * 0.6) / (w * 0.3), (y - h * 0.6) / (h * 0.3)) <= 1
        boom = x < w * 0.6 and abs(y - h * 0.55) < h * 0.07
        rotor = y < h * 0.12 and abs(x - w * 0.6) < w * 0.45
        mast = abs(x - w * 0.6) < 2 and h * 0.1 <= y < h * 0.32
        skid = abs(y - h * 0.95) < 2 and w * 0.4 < x < w * 0.85
        if cabin or boom or rotor or mast or skid:
            return shade(colour, 1.1 - 0.4 * y / h) + (255,)
        return (0, 0, 0, 0)
    return pixel


def ufo(w, h):
    def pixel(x, y):
        dome = math.hypot((x - w / 2.0) / (w * 0.22), (y - h * 0.4) / (h * 0.3)) <= 1 and y < h * 0.5
        disc = math.hypot((x - w / 2.0) / (w * 0.5), (y - h * 0.6) / (h * 0.18)) <= 1
        if dome:
            return (150, 230, 255, 230)
        if disc:
            lamp = abs(y - h * 0.62) < 2 and (x // 6) % 3 == 0
            return ((255, 240, 120, 255) if lamp else shade((160, 170, 190), 1.1 - 0.5 * y / h) + (255,))
        return (0, 0, 0, 0)
    return pixel


def sprite(name, w, h, pixel, ppu=100, pivot=None):
    write_png(name + ".png", w, h, pixel)
    values = {"pixelsPerUnit": ppu}
    if pivot:
        values["pivot"] = pivot
    settings(name + ".sprite.json", **values)


GREY, STEEL, BRASS = (120, 125, 130), (150, 160, 175), (210, 170, 70)
RED, FIRE, CYAN, GREEN, VIOLET = (200, 60, 50), (255, 140, 40), (60, 220, 255), (90, 220, 110), (190, 90, 255)

PROJECTILES = {
    "MachineGun": (40, 16, bullet(40, 16, GREY, BRASS)),
    "SubShell_Bullet": (24, 10, bullet(24, 10, BRASS, (240, 210, 120))),
    "MissileLoad": (44, 16, bullet(44, 16, STEEL, RED)),
    "SubShell_Missile": (40, 14, bullet(40, 14, (230, 230, 230), RED)),
    "SimpleMachineGun": (40, 16, bullet(40, 16, (90, 95, 100), BRASS)),
    "SubShell_HeavyBullet": (28, 12, bullet(28, 12, (180, 140, 60), (230, 200, 120))),
    "LaserMachinegun": (28, 28, orb(28, (240, 255, 255), VIOLET)),
    "SubShell_Laser": (48, 12, beam(48, 12, (255, 255, 255), VIOLET)),
    "SimpleLaser": (56, 14, beam(56, 14, (255, 255, 255), CYAN)),
    "HomingMissile": (44, 16, bullet(44, 16, (230, 230, 230), (255, 90, 40))),
    "TwinHoming": (44, 16, bullet(44, 16, (200, 230, 200), (255, 90, 40))),
    "Boomrang": (36, 36, boomerang(36, (200, 120, 50))),
    "AirStrike": (24, 24, orb(24, (255, 255, 180), (230, 60, 40))),
    "SubShell_Bomb": (36, 18, bullet(36, 18, (70, 80, 70), (50, 55, 50))),
    "FighterStrike": (24, 24, orb(24, (255, 255, 200), (255, 150, 30))),
    "SubShell_Kamikaze": (64, 30, plane(64, 30, (110, 120, 100), jet=True)),
    "Helicopter": (24, 24, orb(24, (220, 255, 220), (60, 160, 60))),
    "SubShell_Rocket": (36, 12, bullet(36, 12, (220, 220, 220), (240, 70, 40))),
    "UfoStrike": (24, 24, orb(24, (230, 255, 255), (60, 200, 255))),
    "SubShell_UfoBeam": (40, 12, beam(40, 12, (255, 255, 255), GREEN)),
    "FireFall": (26, 26, orb(26, (255, 240, 160), (230, 70, 20))),
    "Napalm": (26, 26, orb(26, (255, 220, 120), (180, 40, 10))),
    "CyberRain": (26, 26, orb(26, (220, 255, 255), (30, 120, 255))),
    "SubShell_CyberDrop": (16, 16, orb(16, (230, 255, 255), (40, 150, 255))),
    "Mortars": (34, 18, bullet(34, 18, (100, 110, 90), (70, 75, 60))),
    "DoubleMortar": (38, 20, bullet(38, 20, (90, 95, 110), (60, 65, 80))),
    "SubShell_Mortar": (28, 14, bullet(28, 14, (100, 110, 90), (70, 75, 60))),
    "Lightening": (26, 26, orb(26, (255, 255, 230), (250, 220, 40))),
    "LaserBomb": (28, 28, orb(28, (255, 230, 255), (230, 40, 200))),
}

EFFECTS = {
    # name: (width, height, pixel, pixels per unit)
    "StrikeSmoke": (40, 40, orb(40, (255, 120, 90), (220, 40, 30), glow=True), 100),
    "StrikeBeacon": (40, 40, orb(40, (140, 255, 255), (30, 140, 255), glow=True), 100),
    "FireFallCaller": (60, 60, orb(60, (255, 230, 120), (255, 80, 20), glow=True), 100),
    "FireFallTop": (90, 50, orb(90, (255, 210, 90), (240, 60, 10), glow=True), 100),
    "FireFallTrail": (40, 200, column(40, 200, (255, 230, 140), (230, 60, 10)), 50),
    "FireFallBottom": (120, 60, orb(120, (255, 220, 120), (230, 50, 10), glow=True), 100),
    "CyberCaller": (60, 60, orb(60, (200, 255, 255), (40, 120, 255), glow=True), 100),
    "CyberRain": (200, 80, rain(200, 80, (120, 200, 255)), 100),
    "MortarBurst": (80, 80, orb(80, (255, 250, 200), (255, 140, 40), glow=True), 100),
    "MortarDrift": (30, 30, orb(30, (255, 250, 220), (255, 200, 90), glow=True), 100),
    "LighteningGlow": (70, 70, orb(70, (255, 255, 220), (250, 220, 60), glow=True), 100),
    "LighteningBolt": (40, 380, bolt(40, 380, (200, 220, 255)), 100),
    "LaserImpact": (70, 70, orb(70, (255, 230, 255), (220, 40, 200), glow=True), 100),
    "Cartridge": (10, 5, lambda x, y: BRASS + (255,), 100),
}

VEHICLES = {
    "AirStrikePlane": (120, 50, plane(120, 50, (130, 140, 150))),
    "Helicopter": (110, 60, helicopter(110, 60, (80, 110, 70))),
    "Ufo": (110, 60, ufo(110, 60)),
}


def main():
    for name, (w, h, drawer) in PROJECTILES.items():
        sprite(os.path.join("ShellSprites", name), w, h, drawer, ppu=160)
    for name, (w, h, drawer, ppu) in EFFECTS.items():
        sprite(os.path.join("ShellArt", name), w, h, drawer, ppu=ppu)
    for name, (w, h, drawer) in VEHICLES.items():
        sprite(os.path.join("ShellArt", name), w, h, drawer, ppu=100)


if __name__ == "__main__":
    main()
