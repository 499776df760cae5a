#!/usr/bin/env python3
"""Draws the tutorial panels' art (UI/Tutorial): the spotlight cover with its soft round cut-out, the
pointing hand (up and down), the speech box and the tank commander who speaks in it. The OK buttons
use the kit's green button (UI/Kit/ButtonGreen).

Run from anywhere: python3 assets/generate_tutorial_art.py. The outputs are committed; a designer may
replace any of them with hand-made art of the same name (and edit the .sprite.json beside it).
"""
import math
import os
import sys

sys.dont_write_bytecode = True  # no compiled copies of the drawing modules among the assets

from generate_toolkit import write_png, settings
from screen_kit_raster import (Canvas, OUTLINE, WHITE, circle, drop_shadow, ellipse, emboss, gloss, linear, radial,
                               rect, segment, star, vertical)

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = "UI/Tutorial/"

# The cover: a 16:9 sheet, dark but for a round cut-out in its middle. A panel sizes it to more than
# twice its canvas each way, so at scale 1 it still hides the whole screen around the cut-out.
COVER_W, COVER_H = 1650, 930
HOLE_RADIUS = 54        # texels: the clear middle ends here...
HOLE_FEATHER = 21       # ...and the cover reaches its full darkness this much further out
RIM_WIDTH = 7.5
COVER_ALPHA = 190
DARK = (8, 10, 20)
RIM = (255, 214, 120)   # a warm glow along the cut-out's edge


def smooth(t):
    t = 0.0 if t < 0 else (1.0 if t > 1 else t)
    return t * t * (3 - 2 * t)


def cover():
    cx, cy = COVER_W / 2.0, COVER_H / 2.0

    def pixel(x, y):
        d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
        if d >= HOLE_RADIUS + HOLE_FEATHER:
            return DARK + (COVER_ALPHA,)
        k = smooth((d - HOLE_RADIUS) / HOLE_FEATHER)
        glow = smooth(1 - abs(d - HOLE_RADIUS) / RIM_WIDTH) * 0.55
        a = max(k * COVER_ALPHA, glow * 160)
        if a <= 0:
            return (0, 0, 0, 0)
        share = min(1.0, glow * 160 / a)
        r, g, b = (int(base + (rim - base) * share) for base, rim in zip(DARK, RIM))
        return (r, g, b, int(a + 0.5))

    os.makedirs(os.path.join(HERE, OUT), exist_ok=True)
    write_png(OUT + "SpotlightCover.png", COVER_W, COVER_H, pixel)


# --- the pointing hand: its fingertip is the middle of the image's top edge ---------------------------

SKIN_TOP, SKIN_BOTTOM = (255, 222, 184), (226, 170, 120)
CUFF_TOP, CUFF_BOTTOM = (92, 150, 230), (40, 84, 170)


def hand_shape():
    finger = segment(64, 18, 64, 86, 28)
    fist = rect(30, 72, 104, 142, 20)
    knuckles = [circle(86 - 13 * i, 80, 11) for i in range(3)]
    thumb = segment(34, 112, 20, 88, 22)
    shape = finger | fist | thumb
    for k in knuckles:
        shape = shape | k
    return shape


def hand(name, down=False):
    c = Canvas(128, 176, 1.0)
    shape = hand_shape()
    emboss(c, shape, SKIN_TOP, SKIN_BOTTOM, width=4.0, sheen=0.35)
    # The folded fingers' creases and the nail.
    for i in range(2):
        c.fill(segment(74 - 13 * i, 96, 74 - 13 * i, 110, 2.4), OUTLINE + (140,))
    c.fill(rect(55, 20, 73, 38, 8), (255, 236, 214))
    cuff = rect(36, 140, 98, 172, 6)
    emboss(c, cuff, CUFF_TOP, CUFF_BOTTOM, width=3.5, shadow=False, sheen=0.4)
    if down:
        flipped = Canvas(c.w, c.h, 1.0)
        for y in range(c.h):
            for x in range(c.w):
                i, j = y * c.w + x, (c.h - 1 - y) * c.w + x
                flipped.r[j], flipped.g[j], flipped.b[j], flipped.a[j] = c.r[i], c.g[i], c.b[i], c.a[i]
        c = flipped
    c.save(OUT + name)


# --- the speech box and its speaker --------------------------------------------------------------

def speech_box():
    c = Canvas(120, 120, 1.0)
    box = rect(8, 6, 112, 110, 26)
    drop_shadow(c, box, dy=4, blur=5, alpha=0.5)
    c.fill(box.grow(5), (122, 84, 30))
    c.fill(box.grow(3), vertical(2, 116, (255, 222, 130), (196, 138, 52)))
    c.fill(box, vertical(6, 110, (40, 52, 86), (22, 28, 52)))
    c.fill(box.grow(-4).stroke(1.5), WHITE + (40,))
    gloss(c, box, inset=6, strength=0.12)
    c.save(OUT + "SpeechBox", border=[40, 40, 40, 40])


def commander():
    """A tank commander of our own: a round face under a helmet with goggles, and a moustache."""
    c = Canvas(160, 160, 1.0)
    ring = circle(80, 80, 74)
    emboss(c, ring, (255, 222, 130), (190, 130, 46), width=4.0, sheen=0.2)
    c.fill(circle(80, 80, 66), radial(80, 60, 90, (96, 140, 190), (36, 62, 110)))
    # Shoulders and collar.
    body = ellipse(80, 160, 60, 36)
    c.fill(body & circle(80, 80, 66), vertical(124, 160, (104, 120, 60), (64, 78, 34)))
    # Face and ears.
    face = ellipse(80, 90, 34, 38)
    emboss(c, face, SKIN_TOP, SKIN_BOTTOM, width=3.0, shadow=False, sheen=0.2)
    for ex in (44, 116):
        c.fill(circle(ex, 94, 8), OUTLINE)
        c.fill(circle(ex, 94, 6), SKIN_BOTTOM)
    # Eyes, brows, moustache and a smile.
    for ex in (66, 94):
        c.fill(circle(ex, 90, 4.2), OUTLINE)
        c.fill(segment(ex - 8, 80, ex + 8, 79, 3.5), (96, 60, 30))
    c.fill(segment(64, 108, 80, 104, 6) | segment(80, 104, 96, 108, 6), (110, 70, 34))
    c.fill(segment(72, 116, 88, 116, 2.5), (150, 70, 60))
    # Helmet with its rim, a star, and goggles pushed up on it.
    dome = ellipse(80, 66, 44, 32) & rect(20, 20, 140, 72)
    emboss(c, dome, (120, 138, 70), (74, 88, 40), width=3.5, shadow=False, sheen=0.3)
    c.fill(rect(34, 66, 126, 76, 5), OUTLINE)
    c.fill(rect(36, 67, 124, 74, 4), (88, 102, 48))
    c.fill(rect(46, 48, 114, 58, 4), (60, 48, 40))
    for gx in (64, 96):
        c.fill(circle(gx, 52, 11), OUTLINE)
        c.fill(circle(gx, 52, 8.5), linear(gx - 8, 44, gx + 8, 60, (200, 236, 255), (70, 130, 190)))
    c.fill(star(80, 40, 9, round_by=1.0), (255, 214, 90))
    c.save(OUT + "Commander")


def main():
    cover()
    hand("Hand")
    hand("HandDown", down=True)
    speech_box()
    commander()


if __name__ == "__main__":
    main()
