"""The 31 rank badges, Badges/Badge0 .. Badge30: a shield in the tier's metal (bronze, silver, gold)
with chevrons, then stars, then a wreath and wings as the rank grows; the last rank stands alone."""
import math

from screen_kit_raster import (WHITE, Canvas, chevron, circle, ellipse, emboss, mix, polygon, radial, sparkle,
                               star, tone, union, vertical)

S = 128
CX = 64

# (metal top, metal bottom, outline, enamel top, enamel bottom) a tier
TIERS = [
    ((240, 176, 116), (150, 84, 40), (66, 32, 12), (108, 128, 70), (52, 66, 34)),
    ((246, 248, 252), (136, 148, 168), (36, 42, 56), (70, 104, 170), (30, 46, 96)),
    ((255, 238, 130), (222, 144, 22), (104, 52, 6), (214, 60, 56), (120, 20, 32)),
    ((255, 238, 130), (222, 144, 22), (84, 30, 70), (168, 84, 222), (70, 28, 116)),
]


def shield_shape(top=24, bottom=114, half=38):
    return polygon([(CX - half, top + 4), (CX - half * 0.5, top), (CX, top + 4), (CX + half * 0.5, top),
                    (CX + half, top + 4), (CX + half, top + 48), (CX, bottom), (CX - half, top + 48)]).grow(3)


def wreath(c, metal):
    """Two laurel branches curving up around the shield."""
    top, bottom, outline = metal
    for side in (1, -1):
        leaves = []
        for k in range(7):
            a = math.radians(-75 + k * 24)
            x, y = CX + side * 52 * math.cos(a), 68 - 48 * math.sin(a)
            leaves.append(ellipse(x, y, 10, 4.4).rotate(-side * (k * 24 - 75 + 100), x, y))
        leaves.append(ellipse(CX + side * 12, 118, 12, 4).rotate(side * 10, CX + side * 12, 118))
        branch = union(*leaves)
        emboss(c, branch, top, bottom, outline=outline, width=2.5, sheen=0.3)


def wings(c, metal):
    top, bottom, outline = metal
    for side in (1, -1):
        feathers = []
        for k in range(4):
            length = 34 - k * 6
            y = 34 + k * 11
            x0 = CX + side * 28
            x1 = CX + side * (28 + length)
            feathers.append(polygon([(x0, y), (x1, y - 18 + k * 4), (x1 - side * 6, y + 2), (x0, y + 12)]).grow(2))
        emboss(c, union(*feathers), tone(top, 1.05), bottom, outline=outline, width=2.5, sheen=0.3)


def insignia_star(c, x, y, r, metal):
    top, bottom, outline = metal
    emboss(c, star(x, y, r, r * 0.45, round_by=max(0.8, r * 0.08)), mix(top, WHITE, 0.3), bottom, outline=outline,
           width=2.2, shadow=False, sheen=0.3)


def insignia_chevrons(c, count, y0, metal, half=26, rise=16, thick=8, gap=12):
    top, bottom, outline = metal
    shape = union(*[chevron(CX, y0 + k * gap, half, rise, thick) for k in range(count)])
    emboss(c, shape, mix(top, WHITE, 0.3), bottom, outline=outline, width=2.2, shadow=False, sheen=0.3)


def badge(level):
    tier, step = (3, 10) if level == 30 else divmod(level, 10)
    mt, mb, ol, et, eb = TIERS[tier]
    metal = (mt, mb, ol)
    c = Canvas(S, S)
    if step >= 9:
        wings(c, metal)
    if step >= 6:
        wreath(c, metal)
    shield = shield_shape()
    emboss(c, shield, mt, mb, outline=ol, width=3)
    inner = shield.grow(-6)
    c.fill(inner.grow(1.2), tone(mb, 0.6))
    c.fill(inner, vertical(26, 112, et, eb))
    c.fill(inner & circle(CX, 40, 40), radial(CX, 36, 44, WHITE + (60,), WHITE + (0,)))
    if step <= 2:
        insignia_chevrons(c, step + 1, 62 - step * 7, metal)
    elif step <= 5:
        for k in range(step - 2):
            insignia_star(c, CX + (k - (step - 3) / 2.0) * 19, 42, 8.5, metal)
        insignia_chevrons(c, 3, 56, metal, half=24, rise=14, thick=7, gap=11)
    elif step <= 8:
        count = step - 5
        if count == 1:
            insignia_star(c, CX, 64, 22, metal)
        else:
            for k in range(count):
                insignia_star(c, CX + (k - (count - 1) / 2.0) * (26 if count == 2 else 22), 62 + (6 if k % 2 else 0) *
                              (count == 3), 13 if count == 2 else 11, metal)
            insignia_chevrons(c, 1, 80, metal, half=20, rise=12, thick=6)
    else:
        insignia_star(c, CX, 60, 24, metal)
        insignia_chevrons(c, 2, 84, metal, half=18, rise=10, thick=5, gap=8)
    if step == 10:
        gem = polygon([(CX, 4), (CX + 10, 14), (CX, 26), (CX - 10, 14)])
        emboss(c, gem, (255, 120, 150), (170, 20, 60), outline=ol, width=2.5)
        sparkle(c, CX + 30, 30, 11)
    if step >= 9:
        sparkle(c, CX - 28, 34, 9)
    c.save("Badges/Badge%d" % level)


def main():
    for level in range(31):
        badge(level)
