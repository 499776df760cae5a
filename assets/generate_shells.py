#!/usr/bin/env python3
"""Draws the plain shell's pictures and sounds: the projectile, the in-flight pictures of the plain kinds
(Simple, HeavyShot, Sniper, Nuke), the explosion flashes and the battle's critical-hit and damage-doubler
marks; the shell sounds (shot, explosion, in two sizes, and a bounce).

Run from anywhere: python3 assets/generate_shells.py. The outputs are committed; a designer may
replace any of them with hand-made art or sound of the same name.
"""
import math
import os

from generate_sounds import burst, write_wav
from generate_toolkit import write_png

HERE = os.path.dirname(os.path.abspath(__file__))


def disc(size, inner, outer, glow):
    """A round picture: `inner` at the centre fading to `outer` at the rim, soft edge `glow` wide."""
    c = (size - 1) / 2

    def pixel(x, y):
        d = math.hypot(x - c, y - c) / c
        if d > 1:
            return (0, 0, 0, 0)
        t = min(1.0, d)
        rgb = tuple(int(inner[i] + (outer[i] - inner[i]) * t) for i in range(3))
        alpha = 255 if d < 1 - glow else int(255 * (1 - d) / glow)
        return rgb + (alpha,)

    return pixel


def shell(w, h, body, nose, band=None, fins=(60, 62, 70)):
    """A shell seen from the side, nose to the right (+x), lit from above: a rounded body, an ogive
    nose, tail fins and an optional painted band."""
    r = h / 2.0
    nose_start = w * 0.62
    tail = w * 0.2

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        dy = abs(py - r)
        light = 1.3 - 0.7 * (py / h)
        if px < tail:
            # Fins: a wedge that widens toward the back.
            if dy <= r * (0.35 + 0.65 * (tail - px) / tail):
                return tuple(min(255, int(c * light)) for c in fins) + (255,)
            return (0, 0, 0, 0)
        half = r * 0.78
        if px > nose_start:
            t = (px - nose_start) / (w - nose_start)
            half = r * 0.78 * math.sqrt(max(0.0, 1 - t * t))
        if dy > half:
            return (0, 0, 0, 0)
        c = nose if px > nose_start else body
        if band and band[0] * w <= px <= band[1] * w:
            c = band[2]
        return tuple(min(255, int(v * light)) for v in c) + (255,)

    return pixel


def write(name, size, pixel, pixels_per_unit, height=None):
    path = os.path.join(HERE, name + ".png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_png(path, size, height or size, pixel)
    with open(os.path.join(HERE, name + ".sprite.json"), "w") as f:
        f.write('{"pixelsPerUnit": %d}\n' % pixels_per_unit)


def main():
    # 20 pixels a unit: the projectile is 0.2 units across, as its collider.
    write("ShellPrefabs/PlainShell", 8, disc(8, (90, 90, 96), (30, 30, 34), 0.3), 40)
    # In flight, nose along the velocity; 100 pixels a unit, about the collider's width tall.
    write("ShellPrefabs/Images/Simple", 34, shell(34, 20, (95, 105, 85), (70, 78, 62)), 100, 20)
    write("ShellPrefabs/Images/HeavyShot", 40, shell(40, 26, (70, 72, 80), (200, 80, 40), (0.42, 0.5, (230, 190, 60))),
          100, 26)
    write("ShellPrefabs/Images/Sniper", 44, shell(44, 14, (170, 175, 185), (200, 160, 60)), 100, 14)
    write("ShellPrefabs/Images/Nuke", 50, shell(50, 32, (235, 205, 40), (40, 40, 40), (0.36, 0.5, (30, 30, 30))),
          100, 32)
    write("ShellEffects/Explosion", 64, disc(64, (255, 240, 170), (230, 90, 20), 0.5), 64)
    write("ShellEffects/SmallExplosion", 40, disc(40, (255, 235, 160), (220, 100, 30), 0.5), 64)
    write("ShellEffects/CriticalHit", 48, disc(48, (255, 255, 255), (255, 40, 40), 0.6), 64)
    write("ShellEffects/DamageDoubler", 48, disc(48, (255, 255, 200), (250, 200, 40), 0.6), 64)
    write_wav("Shells/Shot.wav", burst(0.4, 90, 9, 11, 0.5))
    write_wav("Shells/SmallShot.wav", burst(0.25, 120, 12, 12, 0.6))
    write_wav("Shells/Explosion.wav", burst(0.9, 50, 4.5, 13, 0.2))
    write_wav("Shells/SmallExplosion.wav", burst(0.5, 70, 7, 14, 0.3))
    write_wav("Shells/GrenadeBounce.wav", burst(0.12, 220, 30, 15, 0.7))


if __name__ == "__main__":
    main()
