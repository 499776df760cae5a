#!/usr/bin/env python3
"""Draws the plain shell's pictures and sounds: the projectile, the explosion flashes and the battle's
critical-hit and damage-doubler marks; the shell sounds (shot, explosion, in two sizes, and a bounce).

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


def write(name, size, pixel, pixels_per_unit):
    path = os.path.join(HERE, name + ".png")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_png(path, size, size, pixel)
    with open(os.path.join(HERE, name + ".sprite.json"), "w") as f:
        f.write('{"pixelsPerUnit": %d}\n' % pixels_per_unit)


def main():
    # 20 pixels a unit: the projectile is 0.2 units across, as its collider.
    write("ShellPrefabs/PlainShell", 8, disc(8, (90, 90, 96), (30, 30, 34), 0.3), 40)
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
