#!/usr/bin/env python3
"""Draws the battle result screen's art: the victory, draw and defeat banners, the XP bar, the level-up
chest (closed, open, its glow) and the hint figures, and synthesises the chest's sounds and the XP
bar's fill sound.

Run from anywhere: python3 assets/generate_result_screen.py. The outputs are committed; a designer may
replace any of them with art of the same name and size.
"""
import math

from generate_sounds import chirp, note, write_wav
from screen_kit_raster import (OUTLINE, WHITE, Canvas, circle, ellipse, emboss, gloss, polygon, radial, rect,
                               segment, sparkle, star, vertical, wedge)

OUT = "UI/MatchResult/"

# Banner colours: top and bottom of the ribbon, its folded ends, the rim.
BANNERS = {
    "Victory": ((255, 226, 110), (230, 146, 30), (176, 96, 22), (120, 60, 10)),
    "Draw": ((176, 206, 236), (92, 128, 176), (62, 88, 128), (34, 48, 76)),
    "Defeat": ((236, 110, 96), (150, 36, 40), (104, 24, 30), (64, 14, 18)),
}


def banner(name, top, bottom, fold, rim):
    """A ribbon of 720x180 with folded ends and, for the victory, laurels and stars."""
    c = Canvas(720, 180)
    for side in (-1, 1):
        inner, outer = 360 + side * 240, 360 + side * 350
        tail = polygon([(inner, 70), (outer, 70), (outer - side * 30, 110), (outer, 150), (inner, 150)])
        emboss(c, tail, fold, tuple(v * 0.7 for v in fold), outline=rim, width=4, sheen=0.1)
    body = rect(90, 40, 630, 130, 18)
    emboss(c, body, top, bottom, outline=rim, width=5, sheen=0.45)
    c.fill(rect(110, 52, 610, 58, 3), WHITE, 0.35)
    if name == "Victory":
        for k in range(3):
            x = 300 + k * 60
            size = 26 if k == 1 else 20
            emboss(c, star(x, 22 - (6 if k == 1 else 0), size, size * 0.45, round_by=2),
                   (255, 250, 190), (240, 170, 40), outline=rim, width=3, sheen=0.3)
        for side in (-1, 1):
            for k in range(5):
                a = math.radians(200 - k * 22) if side < 0 else math.radians(-20 + k * 22)
                x = 360 + side * 250 + math.cos(a) * 40
                y = 86 + math.sin(a) * 40
                c.fill(ellipse(x, y, 12, 6), (90, 160, 60))
        sparkle(c, 140, 40, 14)
        sparkle(c, 590, 124, 10)
    elif name == "Defeat":
        crack = [(420, 40), (404, 72), (428, 92), (410, 130)]
        for a, b in zip(crack, crack[1:]):
            c.fill(segment(a[0], a[1], b[0], b[1], 4), (60, 10, 14), 0.8)
    c.save(OUT + name + "Banner")


def xp_bar():
    frame = Canvas(420, 44)
    emboss(frame, rect(4, 4, 416, 40, 18), (34, 38, 52), (20, 22, 32), outline=(200, 160, 90), width=3, sheen=0.1)
    frame.save(OUT + "XpBarFrame", border=[22, 22, 22, 22])
    fill = Canvas(408, 32)
    fill.fill(rect(0, 0, 408, 32, 14), vertical(0, 32, (150, 230, 255), (40, 120, 220)))
    gloss(fill, rect(0, 0, 408, 32, 14), inset=3, strength=0.5)
    fill.save(OUT + "XpBarFill")


def chest(opened):
    """The level-up chest, 256x256: a brass-bound wooden box, its lid shut or thrown back."""
    c = Canvas(256, 256)
    wood_top, wood_bottom = (196, 112, 54), (124, 62, 30)
    brass_top, brass_bottom = (255, 226, 130), (196, 132, 44)
    c.fill(ellipse(128, 232, 96, 14), (0, 0, 0), 0.35, feather=6)
    body = rect(36, 120, 220, 226, 12)
    emboss(c, body, wood_top, wood_bottom, width=5, sheen=0.25)
    for x in (60, 196):
        c.fill(rect(x - 9, 120, x + 9, 226, 3), vertical(120, 226, brass_top, brass_bottom))
    if opened:
        c.fill(rect(46, 108, 210, 132, 6), (40, 18, 8))
        c.fill(ellipse(128, 116, 74, 16), radial(128, 116, 80, (255, 250, 200), (255, 200, 60, 0)))
        lid = polygon([(40, 112), (216, 112), (200, 40), (56, 40)])
        emboss(c, lid, tone_mul(wood_top, 0.9), tone_mul(wood_bottom, 0.9), width=5, sheen=0.15)
        c.fill(rect(56, 40, 200, 52, 4), vertical(40, 52, brass_top, brass_bottom))
        for k in range(5):
            sparkle(c, 70 + k * 29, 96 - (k % 2) * 18, 9 + (k % 3) * 3)
    else:
        lid = rect(30, 70, 226, 130, 30)
        emboss(c, lid, wood_top, wood_bottom, width=5, sheen=0.35)
        for x in (60, 196):
            c.fill(rect(x - 9, 70, x + 9, 130, 3), vertical(70, 130, brass_top, brass_bottom))
        emboss(c, rect(108, 112, 148, 152, 8), brass_top, brass_bottom, width=3, sheen=0.4)
        c.fill(circle(128, 128, 6), (70, 40, 16))
        c.fill(rect(126, 128, 130, 142, 1), (70, 40, 16))
    c.save(OUT + ("ChestOpen" if opened else "Chest"))


def tone_mul(colour, f):
    return tuple(min(255, v * f) for v in colour)


def glow():
    c = Canvas(512, 512)
    for k in range(12):
        a = k * 30
        c.fill(wedge(256, 256, 250, a - 7, a + 7), (255, 230, 140, 110), feather=6)
    c.fill(circle(256, 256, 150), radial(256, 256, 150, (255, 244, 190, 200), (255, 220, 120, 0)))
    c.save(OUT + "ChestGlow")


def hint_figures():
    """The hint panels' figures: a wrench for the garage's mechanic, a shell for the armory."""
    c = Canvas(160, 160)
    emboss(c, circle(80, 80, 70), (120, 134, 160), (70, 80, 104), width=4, sheen=0.3)
    emboss(c, segment(52, 112, 104, 60, 18), (230, 232, 240), (150, 156, 170), width=3, sheen=0.3)
    emboss(c, circle(108, 54, 20), (230, 232, 240), (150, 156, 170), width=3, sheen=0.3)
    c.fill(circle(116, 46, 9), (100, 112, 138))
    c.save(OUT + "Mechanic")
    c = Canvas(160, 160)
    emboss(c, circle(80, 80, 70), (160, 120, 90), (104, 70, 50), width=4, sheen=0.3)
    emboss(c, rect(62, 60, 98, 124, 6), (240, 200, 110), (190, 130, 50), width=3, sheen=0.3)
    emboss(c, ellipse(80, 58, 18, 26), (220, 220, 228), (140, 140, 150), width=3, sheen=0.4)
    c.save(OUT + "Armoryman")


def sounds():
    # The chest lands with a low thump and a rising shimmer; it opens with a bright arpeggio.
    appear = [math.sin(2 * math.pi * 70 * t / 22050) * math.exp(-t / 2200.0) for t in range(5500)]
    appear += chirp(600, 1300, 0.35)
    write_wav("levelup_lootbox_appear.wav", appear)
    opening = []
    for m in (72, 76, 79, 84):
        opening += chirp(note(m), note(m), 0.12)
    opening += chirp(note(88), note(91), 0.4)
    write_wav("levelup_lootbox_opening.wav", opening)
    write_wav("xp_fill.wav", chirp(300, 900, 0.8))


def main():
    for name, colours in BANNERS.items():
        banner(name, *colours)
    xp_bar()
    chest(False)
    chest(True)
    glow()
    hint_figures()
    sounds()


if __name__ == "__main__":
    main()
