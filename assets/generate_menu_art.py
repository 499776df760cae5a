"""Draws the menu frame's art: the backdrop, the status and tab bars, the mode buttons and badges
(UI/Menu/...), and the shop's cards, price plates, tags and pack pictures (UI/Shop/...).

Run from anywhere: python3 assets/generate_menu_art.py
"""
import math

from screen_kit_raster import (OUTLINE, WHITE, Canvas, circle, ellipse, emboss, gloss, mix, polygon, radial, rect,
                               segment, star, tone, vertical)
from screen_kit_panels import BRASS_BOTTOM, BRASS_TOP, GOLD_BOTTOM, GOLD_TOP, SAND_BOTTOM, SAND_TOP, SLATE_BOTTOM, SLATE_TOP

COIN_TOP, COIN_BOTTOM = (255, 226, 110), (222, 146, 26)
GEM_TOP, GEM_BOTTOM = (196, 132, 255), (112, 52, 200)
MODES = {
    "ModeTraining": ((140, 206, 96), (62, 136, 52)),
    "Mode1v1": ((252, 178, 84), (206, 98, 30)),
    "Mode2v2": ((104, 178, 246), (40, 100, 200)),
    "ModeRealtime": ((246, 104, 96), (170, 36, 44)),
}


def plate(name, w, h, r, top, bottom, border, outline=OUTLINE, rim=None, alpha_body=255):
    c = Canvas(w, h)
    body = rect(3, 3, w - 3, h - 4, r)
    c.fill(body.move(0, 2), (0, 0, 0), 0.35, feather=2)
    c.fill(body.grow(1.5), outline)
    c.fill(body, vertical(3, h - 4, top + (alpha_body,), bottom + (alpha_body,)))
    if rim:
        c.fill(body.grow(-2).stroke(1.2), rim, 0.6)
    c.save(name, border=border)


def background():
    w, h = 320, 180
    c = Canvas(w, h)
    c.fill(rect(0, 0, w, h), vertical(0, h, (44, 58, 92), (226, 150, 92)))
    c.fill(circle(250, 70, 22), radial(250, 70, 60, (255, 236, 180, 170), (255, 200, 120, 0)))
    c.fill(circle(250, 70, 14), (255, 232, 176))
    for cx, cy, rx, ry, col in ((60, 200, 190, 70, (196, 128, 70)), (260, 210, 200, 80, (176, 108, 58)),
                                (150, 230, 260, 80, (150, 90, 50))):
        c.fill(ellipse(cx, cy, rx, ry), col)
    c.fill(rect(0, 0, w, h), (10, 12, 20), 0.28)
    c.save("UI/Menu/Background")


def bars():
    plate("UI/Menu/StatusBar", 96, 48, 10, (40, 46, 62), (26, 30, 42), [20, 20, 20, 20], rim=(120, 130, 160))
    plate("UI/Menu/TabBar", 96, 64, 12, (44, 50, 68), (24, 28, 40), [22, 22, 22, 22], rim=BRASS_TOP)
    plate("UI/Menu/TabOff", 64, 64, 14, (70, 78, 102), (50, 56, 76), [20, 20, 20, 20], rim=(120, 130, 160))
    plate("UI/Menu/TabOn", 64, 64, 14, SAND_TOP, SAND_BOTTOM, [20, 20, 20, 20], outline=(90, 46, 14),
          rim=(255, 240, 200))
    plate("UI/Menu/ResourcePlate", 64, 40, 16, (20, 24, 34), (12, 14, 22), [18, 18, 18, 18], rim=(90, 100, 130),
          alpha_body=220)
    plate("UI/Menu/CostPlate", 64, 40, 16, (30, 24, 20), (16, 12, 10), [18, 18, 18, 18], rim=(160, 120, 70),
          alpha_body=230)
    plate("UI/Menu/LockShade", 64, 64, 16, (10, 12, 18), (6, 8, 12), [22, 22, 22, 22], alpha_body=120)
    plate("UI/Menu/FreeTag", 64, 28, 11, (255, 96, 80), (196, 30, 34), [12, 12, 12, 12], outline=(100, 14, 10))


def mode_buttons():
    for name, (top, bottom) in MODES.items():
        w, h = 160, 104
        c = Canvas(w, h)
        body = rect(4, 4, w - 4, h - 6, 22)
        c.fill(body.move(0, 3), (0, 0, 0), 0.45, feather=3)
        c.fill(body.grow(2.5), OUTLINE)
        c.fill(body, tone(bottom, 0.65))
        face = rect(4, 4, w - 4, h - 14, 22)
        c.fill(face, vertical(4, h - 14, top, bottom))
        c.fill(face.grow(-3).stroke(1.4), mix(top, WHITE, 0.6), 0.6)
        gloss(c, face, inset=5, strength=0.3)
        # chevrons in the left border, pointing the way into battle
        for k in range(2):
            x = 18 + k * 12
            c.fill(polygon([(x, 30), (x + 10, 45), (x, 60), (x + 5, 60), (x + 15, 45), (x + 5, 30)]), WHITE, 0.35)
        c.save("UI/Menu/" + name, border=[44, 34, 44, 34])


def icons():
    c = Canvas(64, 64)
    disc = circle(32, 32, 26)
    emboss(c, disc, (132, 214, 86), (52, 150, 52), width=3)
    c.fill(polygon([(25, 19), (47, 32), (25, 45)]), WHITE)
    c.save("UI/Menu/Play")

    c = Canvas(64, 64)
    c.fill(rect(20, 10, 44, 36, 12).stroke(6), (200, 204, 214))
    emboss(c, rect(13, 28, 51, 56, 6), BRASS_TOP, BRASS_BOTTOM, width=2.5)
    c.fill(circle(32, 40, 4.5), OUTLINE)
    c.fill(rect(30, 40, 34, 49, 1.5), OUTLINE)
    c.save("UI/Menu/Lock")

    c = Canvas(96, 96)
    emboss(c, circle(48, 48, 40), BRASS_TOP, BRASS_BOTTOM, width=3)
    c.fill(circle(48, 48, 33), vertical(15, 81, SLATE_TOP, SLATE_BOTTOM))
    c.fill(ellipse(48, 44, 20, 16) & rect(0, 0, 96, 46), (120, 140, 90))
    c.fill(rect(26, 42, 70, 48, 3), (90, 104, 66))
    c.fill(ellipse(48, 64, 15, 12), (236, 196, 160))
    c.save("UI/Menu/ProfileButton")

    for name, top, bottom, stripes in (("XpFactorNone", (150, 156, 170), (92, 98, 112), 0),
                                       ("XpFactor1", (132, 214, 86), (52, 150, 52), 1),
                                       ("XpFactor2", GEM_TOP, GEM_BOTTOM, 2)):
        c = Canvas(96, 96)
        emboss(c, star(48, 50, 42, 20, round_by=3), top, bottom, width=3)
        for k in range(stripes):
            y = 44 + k * 12
            c.fill(polygon([(34, y + 8), (48, y - 4), (62, y + 8), (56, y + 8), (48, y + 2), (40, y + 8)]), WHITE)
        if stripes == 0:
            c.fill(circle(48, 50, 8), (70, 74, 86))
        c.save("UI/Menu/" + name)

    c = Canvas(96, 96)
    emboss(c, rect(14, 40, 82, 86, 6), (250, 108, 84), (192, 44, 38), width=3)
    emboss(c, rect(10, 28, 86, 44, 5), (255, 132, 104), (214, 60, 48), width=3)
    c.fill(rect(42, 28, 54, 86), GOLD_TOP)
    c.fill(ellipse(38, 22, 12, 8).stroke(5), GOLD_BOTTOM)
    c.fill(ellipse(58, 22, 12, 8).stroke(5), GOLD_BOTTOM)
    c.save("UI/Menu/DailyReward")

    c = Canvas(96, 96)
    coin(c, 48, 50, 34)
    c.fill(rect(44, 30, 52, 70, 2), WHITE)
    c.fill(rect(28, 46, 68, 54, 2), WHITE)
    c.save("UI/Menu/FreeCoin")

    c = Canvas(96, 96)
    emboss(c, rect(10, 16, 86, 68, 18), (96, 176, 248), (36, 102, 204), width=3)
    c.fill(polygon([(26, 64), (22, 84), (44, 66)]), (36, 102, 204))
    for x in (32, 48, 64):
        c.fill(circle(x, 42, 5), WHITE)
    c.save("UI/Menu/SocialMedia")

    bolt = polygon([(54, 8), (24, 52), (44, 52), (38, 88), (72, 40), (52, 40), (62, 8)])
    c = Canvas(96, 96)
    emboss(c, bolt, GOLD_TOP, GOLD_BOTTOM, outline=(120, 60, 10), width=3)
    c.save("UI/Menu/Turbo")
    c = Canvas(240, 56)
    emboss(c, rect(4, 4, 236, 50, 22), (60, 68, 92), (34, 40, 56), width=2.5)
    small = polygon([(36, 10), (18, 32), (30, 32), (26, 48), (46, 24), (34, 24), (40, 10)])
    emboss(c, small, GOLD_TOP, GOLD_BOTTOM, outline=(120, 60, 10), width=2)
    c.save("UI/Menu/TurboWide")

    c = Canvas(96, 96)
    emboss(c, rect(30, 74, 66, 86, 3), BRASS_TOP, BRASS_BOTTOM, width=2.5)
    emboss(c, rect(42, 56, 54, 76, 2), BRASS_TOP, BRASS_BOTTOM, width=2.5)
    cup = ellipse(48, 30, 28, 30) & rect(0, 6, 96, 60)
    emboss(c, cup, GOLD_TOP, GOLD_BOTTOM, outline=(120, 60, 10), width=3)
    c.fill(star(48, 30, 12, 5), (255, 250, 210))
    c.save("UI/Menu/EventPrize")


def coin(c, x, y, r):
    c.fill(circle(x, y + r * 0.12, r), (0, 0, 0), 0.3, feather=2)
    c.fill(circle(x, y, r + 2), (120, 66, 8))
    c.fill(circle(x, y, r), vertical(y - r, y + r, COIN_TOP, COIN_BOTTOM))
    c.fill(circle(x, y, r * 0.72).stroke(max(1.5, r * 0.08)), (200, 120, 20), 0.7)
    gloss(c, circle(x, y, r), inset=2, strength=0.35)


def shop():
    plate("UI/Shop/PackCard", 96, 128, 18, (250, 236, 204), (214, 180, 128), [30, 30, 30, 30], outline=(90, 60, 30),
          rim=WHITE)
    plate("UI/Shop/PackCardXp", 96, 128, 18, (226, 214, 255), (150, 120, 220), [30, 30, 30, 30], outline=(60, 36, 110),
          rim=WHITE)
    plate("UI/Shop/PriceGem", 96, 48, 18, GEM_TOP, GEM_BOTTOM, [22, 22, 22, 22], outline=(50, 20, 90),
          rim=(230, 210, 255))
    plate("UI/Shop/PricePlate", 96, 48, 18, (110, 190, 80), (44, 120, 44), [22, 22, 22, 22], outline=(20, 60, 20),
          rim=(210, 250, 190))
    plate("UI/Shop/TagBadge", 64, 32, 12, (255, 96, 80), (196, 30, 34), [14, 14, 14, 14], outline=(100, 14, 10),
          rim=(255, 200, 190))
    c = Canvas(4, 32)
    c.fill(rect(1, 2, 3, 30, 1), WHITE, 0.6)
    c.save("UI/Shop/Divider")

    piles = [[(64, 62)], [(50, 66), (78, 62)], [(40, 70), (64, 60), (88, 70)],
             [(34, 74), (56, 62), (78, 66), (96, 76), (64, 80)]]
    for k, pile in enumerate(piles):
        c = Canvas(128, 104)
        c.fill(ellipse(64, 92, 50, 8), (0, 0, 0), 0.25, feather=3)
        for x, y in pile:
            coin(c, x, y, 24 - k)
        if k == 3:
            sack = ellipse(64, 44, 26, 24)
            emboss(c, sack, (196, 150, 96), (140, 96, 52), width=2.5)
            coin(c, 64, 44, 10)
        c.save("UI/Shop/CoinPack%d" % (k + 1))

    c = Canvas(128, 104)
    for k, (x, y, turn) in enumerate(((52, 58, -0.25), (66, 52, 0.0), (80, 58, 0.25))):
        ticket = rect(x - 30, y - 18, x + 30, y + 18, 6)
        emboss(c, ticket, (255, 130, 150), (214, 58, 90), width=2.5)
        c.fill(star(x, y, 10, 4.5), (255, 236, 120))
    c.save("UI/Shop/TicketPack")

    c = Canvas(96, 72)
    emboss(c, star(48, 38, 32, 15, round_by=2), GEM_TOP, GEM_BOTTOM, width=2.5)
    c.fill(polygon([(36, 44), (48, 30), (60, 44), (54, 44), (48, 38), (42, 44)]), WHITE)
    c.save("UI/Shop/XpPack")

    c = Canvas(64, 64)
    emboss(c, circle(32, 32, 26), SAND_TOP, SAND_BOTTOM, outline=(90, 46, 14), width=3)
    c.fill(polygon([(32, 16), (46, 32), (37, 32), (37, 46), (27, 46), (27, 32), (18, 32)]), WHITE)
    c.save("UI/Shop/QuickTop")

    c = Canvas(128, 128)
    c.fill(circle(64, 64, 62), radial(64, 64, 62, (255, 236, 150, 200), (255, 200, 80, 0)))
    for k in range(8):
        a = k * math.pi / 4
        c.fill(segment(64, 64, 64 + 58 * math.cos(a), 64 + 58 * math.sin(a), 6), (255, 246, 200), 0.35)
    c.save("UI/Shop/RewardGlow")


def main():
    background()
    bars()
    mode_buttons()
    icons()
    shop()


if __name__ == "__main__":
    main()
