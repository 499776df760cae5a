#!/usr/bin/env python3
"""Draws the UI toolkit's sprites and synthesises its click sound.

Run from anywhere: python3 assets/generate_toolkit.py. The outputs are committed; a designer may
replace any of them with hand-made art of the same name (and edit the .sprite.json beside it).
"""
import json
import math
import os
import struct
import wave
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            r, g, b, a = pixel(x, y)
            rows += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(os.path.join(HERE, path), "wb") as f:
        f.write(png)


def settings(path, **values):
    with open(os.path.join(HERE, path), "w") as f:
        json.dump(values, f)
        f.write("\n")


def rounded(width, height, radius, fill, edge=None, edge_width=0):
    """A rounded rectangle with a soft (anti-aliased) outline."""
    def pixel(x, y):
        cx = min(max(x + 0.5, radius), width - radius)
        cy = min(max(y + 0.5, radius), height - radius)
        d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
        coverage = max(0.0, min(1.0, radius - d + 0.5))
        if coverage <= 0:
            return (0, 0, 0, 0)
        colour = fill
        if edge and d > radius - edge_width:
            colour = edge
        shade = 1.0 - 0.18 * (y / height)  # lighter at the top
        r, g, b, a = colour
        return (int(r * shade), int(g * shade), int(b * shade), int(a * coverage))
    return pixel


def circle(size, fill):
    def pixel(x, y):
        d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2)
        coverage = max(0.0, min(1.0, size / 2 - d))
        return (fill[0], fill[1], fill[2], int(fill[3] * coverage))
    return pixel


def check(size):
    def pixel(x, y):
        # two strokes of a tick mark
        u, v = x / size, y / size
        d1 = abs((v - 0.55) - (u - 0.2)) if 0.18 <= u <= 0.42 else 9
        d2 = abs((v - 0.77) + (u - 0.42) * 1.5) if 0.40 <= u <= 0.82 else 9
        d = min(d1, d2)
        coverage = max(0.0, min(1.0, (0.07 - d) * size / 2))
        return (255, 255, 255, int(255 * coverage))
    return pixel


def main():
    write_png("UI/white.png", 4, 4, lambda x, y: (255, 255, 255, 255))
    write_png("UI/button.png", 48, 48, rounded(48, 48, 12, (255, 255, 255, 255), (200, 200, 200, 255), 3))
    settings("UI/button.sprite.json", border=[16, 16, 16, 16])
    write_png("UI/panel.png", 48, 48, rounded(48, 48, 16, (52, 60, 78, 240), (120, 136, 170, 255), 3))
    settings("UI/panel.sprite.json", border=[20, 20, 20, 20])
    write_png("UI/bar.png", 32, 16, rounded(32, 16, 8, (255, 255, 255, 255)))
    settings("UI/bar.sprite.json", border=[8, 8, 8, 8])
    write_png("UI/knob.png", 32, 32, circle(32, (255, 255, 255, 255)))
    write_png("UI/check.png", 32, 32, check(32))

    rate = 22050
    frames = int(rate * 0.06)
    with wave.open(os.path.join(HERE, "Sounds/click.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        data = bytearray()
        for i in range(frames):
            t = i / rate
            envelope = math.exp(-t * 70)
            sample = math.sin(2 * math.pi * 1800 * t) * envelope * 0.6
            data += struct.pack("<h", int(sample * 32767))
        w.writeframes(bytes(data))


if __name__ == "__main__":
    main()
