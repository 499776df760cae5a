"""The twelve avatars, AvatarSprites/Avatar_<role>: head-and-shoulders portraits on a coloured tile,
told apart by headgear, face and uniform."""
from screen_kit_raster import (OUTLINE, WHITE, Canvas, circle, ellipse, emboss, mix, polygon, radial, rect,
                               segment, star, tone, union, vertical)

S = 128
CX = 64
SKINS = [(246, 208, 170), (226, 178, 132), (196, 138, 96), (156, 104, 72), (236, 190, 150)]
EYES = (40, 30, 28)


def tile(c, colour):
    shape = rect(2, 2, S - 2, S - 2, 20)
    c.fill(shape, OUTLINE)
    c.fill(shape.grow(-2.5), vertical(4, S - 4, mix(colour, WHITE, 0.25), tone(colour, 0.6)))
    c.fill(circle(CX, 58, 56) & shape.grow(-2.5), radial(CX, 58, 56, WHITE + (90,), WHITE + (0,)))


def body(c, top, bottom, collar=None):
    torso = ellipse(CX, 136, 54, 40) & rect(0, 0, S, S - 4)
    c.fill(rect(54, 84, 74, 104), OUTLINE)
    emboss(c, torso, top, bottom, width=2.5, shadow=False, sheen=0.2)
    if collar:
        c.fill(polygon([(CX - 18, 98), (CX, 112), (CX + 18, 98), (CX + 12, 94), (CX, 104), (CX - 12, 94)]), collar)


def face(c, skin, brows=(60, 40, 30), smile=True):
    c.fill(rect(55, 80, 73, 102, 4), tone(skin, 0.8))
    for x in (39, 89):
        emboss(c, ellipse(x, 66, 6, 8), skin, tone(skin, 0.85), width=2.5, shadow=False, sheen=0)
    emboss(c, ellipse(CX, 62, 24, 28), tone(skin, 1.05), tone(skin, 0.88), width=2.5, shadow=False, sheen=0.15)
    for x in (54, 74):
        c.fill(ellipse(x, 64, 3.2, 3.8), EYES)
        c.fill(circle(x + 1, 62.8, 1.1), WHITE)
    if brows:
        c.fill(segment(49, 56, 58, 55, 2.6) | segment(70, 55, 79, 56, 2.6), brows)
    c.fill(ellipse(CX, 72, 3.5, 2.5), tone(skin, 0.78))
    mouth = segment(57, 79, 64, 81.5, 2.2) | segment(64, 81.5, 71, 79, 2.2) if smile else segment(58, 80, 70, 80, 2.2)
    c.fill(mouth, (140, 60, 50))


def helmet(c, top, bottom, band=None):
    dome = ellipse(CX, 48, 30, 24) & rect(0, 0, S, 52)
    rim = ellipse(CX, 51, 34, 6)
    emboss(c, dome | rim, top, bottom, width=2.5, shadow=False)
    if band:
        c.fill(rect(36, 40, 92, 46) & dome, band)


def peaked_cap(c, top, bottom, badge=(255, 214, 90), visor=(30, 30, 34)):
    crown = ellipse(CX, 38, 34, 13) | rect(38, 38, 90, 50, 3)
    emboss(c, crown, top, bottom, width=2.5, shadow=False)
    c.fill(rect(38, 46, 90, 51), tone(bottom, 0.7))
    emboss(c, ellipse(CX, 53, 28, 5), visor, tone(visor, 0.6), width=2.2, shadow=False)
    emboss(c, star(CX, 40, 7, 3), badge, tone(badge, 0.75), width=1.8, shadow=False, sheen=0)


def goggles(c, y, frame=(120, 110, 100), lens=(120, 210, 240)):
    c.fill(rect(38, y - 2, 90, y + 2), (60, 50, 44))
    for x in (53, 75):
        emboss(c, circle(x, y, 8), frame, tone(frame, 0.7), width=2, shadow=False, sheen=0)
        c.fill(circle(x, y, 5.5), vertical(y - 6, y + 6, mix(lens, WHITE, 0.4), lens))


def soldier(c):
    tile(c, (224, 160, 80))
    body(c, (130, 146, 84), (76, 88, 48), collar=(96, 110, 60))
    face(c, SKINS[1])
    helmet(c, (128, 146, 82), (70, 84, 44), band=(90, 102, 56))
    c.fill(segment(40, 56, 46, 84, 2.2) | segment(88, 56, 82, 84, 2.2), (60, 50, 36))


def pilot(c):
    tile(c, (90, 160, 230))
    body(c, (150, 96, 56), (100, 60, 32))
    c.fill(ellipse(CX, 104, 30, 9), vertical(95, 113, (250, 240, 220), (210, 196, 170)))
    face(c, SKINS[0])
    cap = (ellipse(CX, 52, 28, 25) & rect(0, 0, S, 56)) | rect(36, 50, 46, 78, 5) | rect(82, 50, 92, 78, 5)
    emboss(c, cap, (160, 100, 56), (100, 60, 30), width=2.5, shadow=False)
    goggles(c, 42)


def medic(c):
    tile(c, (90, 196, 180))
    body(c, (246, 248, 250), (190, 200, 210), collar=(210, 220, 230))
    face(c, SKINS[2])
    helmet(c, (250, 250, 250), (196, 204, 214))
    cross = rect(60, 28, 68, 46, 1.5) | rect(55, 33, 73, 41, 1.5)
    c.fill(cross, (220, 40, 40))
    c.fill(rect(82, 108, 104, 124, 3), (220, 40, 40))
    c.fill(rect(90, 110, 96, 122) | rect(87, 113, 99, 119), WHITE)


def sniper(c):
    tile(c, (64, 110, 64))
    body(c, (96, 112, 64), (56, 66, 36))
    for x, y in ((40, 108), (84, 112), (62, 118)):
        c.fill(ellipse(x, y, 10, 5), (50, 60, 30), 0.8)
    hood = ellipse(CX, 60, 36, 38) - ellipse(CX, 66, 23, 27)
    emboss(c, hood & rect(0, 0, S, 96), (96, 120, 60), (50, 66, 30), width=2.5, shadow=False)
    face(c, SKINS[4], brows=(50, 40, 30), smile=False)
    for x in (49, 79):
        c.fill(segment(x - 4, 70, x + 4, 74, 3), (60, 80, 40), 0.85)
    tufts = union(*[ellipse(CX + dx, 30 + dy, 6, 3).rotate(a, CX + dx, 30 + dy)
                    for dx, dy, a in ((-20, 6, -40), (-8, -2, -15), (6, -3, 20), (20, 5, 40), (28, 18, 70))])
    emboss(c, tufts, (120, 150, 70), (70, 96, 40), width=2, shadow=False, sheen=0)


def engineer(c):
    tile(c, (250, 196, 60))
    body(c, (255, 140, 40), (210, 90, 20))
    c.fill(rect(30, 108, 98, 114), (230, 236, 240))
    face(c, SKINS[3])
    beard = (ellipse(CX, 80, 22, 12) & rect(0, 74, S, S)) - ellipse(CX, 80, 8, 3)
    c.fill(beard, (70, 46, 30))
    hat = (ellipse(CX, 46, 30, 24) & rect(0, 0, S, 50)) | ellipse(CX, 50, 36, 6)
    emboss(c, hat, (255, 230, 80), (230, 170, 20), width=2.5, shadow=False)
    c.fill(rect(60, 22, 68, 48, 3), (240, 190, 30))


def commander(c):
    tile(c, (60, 80, 140))
    body(c, (60, 70, 110), (30, 36, 64), collar=(240, 240, 240))
    for x in (30, 98):
        emboss(c, rect(x - 12, 102, x + 12, 110, 3), (255, 220, 110), (210, 150, 40), width=2, shadow=False, sheen=0)
    face(c, SKINS[0])
    c.fill(ellipse(58, 77, 7, 3) | ellipse(70, 77, 7, 3), (110, 80, 50))
    peaked_cap(c, (70, 80, 120), (36, 42, 70))


def scout(c):
    tile(c, (196, 96, 70))
    body(c, (210, 180, 130), (150, 122, 80), collar=(180, 150, 100))
    c.fill(segment(44, 96, 64, 110, 2) | segment(84, 96, 64, 110, 2), (60, 40, 30))
    for x in (58, 70):
        emboss(c, rect(x - 5, 108, x + 5, 122, 2), (70, 70, 74), (34, 34, 38), width=2, shadow=False, sheen=0)
    face(c, SKINS[2])
    c.fill(ellipse(CX, 38, 24, 14) & rect(0, 0, S, 44), (60, 40, 26))
    band = rect(38, 40, 90, 49, 3)
    emboss(c, band, (230, 60, 50), (170, 30, 26), width=2.2, shadow=False, sheen=0)
    tails = polygon([(90, 44), (104, 38), (100, 48)]) | polygon([(90, 46), (106, 54), (98, 58)])
    emboss(c, tails, (230, 60, 50), (170, 30, 26), width=2, shadow=False, sheen=0)


def ranger(c):
    tile(c, (56, 130, 90))
    body(c, (100, 130, 80), (56, 76, 44), collar=(80, 104, 60))
    face(c, SKINS[1])
    c.fill(ellipse(CX, 80, 18, 8) & rect(0, 77, S, S), tone(SKINS[1], 0.85), 0.7)
    beret = ellipse(58, 40, 32, 12).rotate(-10, 58, 40) | ellipse(CX, 46, 28, 5)
    emboss(c, beret, (170, 40, 60), (110, 20, 36), width=2.5, shadow=False)
    emboss(c, circle(78, 42, 5), (255, 220, 110), (200, 140, 30), width=1.8, shadow=False, sheen=0)


def general(c):
    tile(c, (180, 50, 56))
    body(c, (120, 110, 80), (76, 68, 46), collar=(160, 40, 40))
    for x in (40, 88):
        c.fill(star(x, 104, 5, 2.2), (255, 220, 110))
    c.fill(rect(70, 110, 92, 118, 1.5), vertical(110, 118, (60, 120, 200), (220, 60, 60)))
    face(c, SKINS[4], brows=(200, 200, 200))
    for x in (39, 89):
        c.fill(ellipse(x, 58, 5, 8), (220, 220, 220))
    c.fill(ellipse(57, 77, 8, 3.5) | ellipse(71, 77, 8, 3.5), (224, 224, 224))
    peaked_cap(c, (130, 118, 84), (82, 72, 48), visor=(50, 40, 30))
    for k in range(4):
        c.fill(ellipse(44 + k * 13, 53, 5, 2), (255, 214, 90))


def desert_fox(c):
    tile(c, (230, 190, 120))
    body(c, (214, 190, 140), (160, 134, 90))
    scarf = ellipse(CX, 98, 26, 9)
    emboss(c, scarf, (250, 246, 236), (210, 200, 184), width=2.2, shadow=False, sheen=0)
    face(c, SKINS[1], smile=False)
    peaked_cap(c, (190, 164, 110), (130, 108, 70), badge=(230, 230, 230), visor=(60, 50, 40))
    goggles(c, 34, frame=(70, 64, 60), lens=(230, 150, 60))


def nomad(c):
    tile(c, (150, 90, 150))
    body(c, (120, 80, 60), (76, 48, 34))
    face(c, SKINS[3], brows=(40, 30, 24))
    wrap = ellipse(CX, 52, 32, 30) - (rect(40, 56, 88, 70, 6))
    emboss(c, wrap & rect(0, 0, S, 56), (246, 236, 214), (200, 184, 156), width=2.5, shadow=False)
    veil = (ellipse(CX, 84, 30, 22) & rect(0, 68, S, S)) | rect(34, 56, 42, 96, 4) | rect(86, 56, 94, 96, 4)
    emboss(c, veil, (70, 72, 130), (36, 36, 80), width=2.5, shadow=False)
    for y in (34, 44):
        c.fill(rect(34, y, 94, y + 2.5) & wrap, (190, 60, 50), 0.8)


def legend(c):
    tile(c, (120, 70, 190))
    body(c, (255, 220, 110), (200, 130, 30), collar=(140, 40, 40))
    face(c, SKINS[2], brows=None)
    shades = union(rect(44, 58, 62, 70, 5), rect(66, 58, 84, 70, 5), rect(60, 60, 68, 63))
    c.fill(shades.grow(1.5), OUTLINE)
    c.fill(shades, vertical(58, 70, (60, 70, 110), (10, 12, 20)))
    c.fill(segment(48, 61, 54, 61, 1.6), WHITE, 0.7)
    plume = ellipse(CX, 22, 8, 18)
    emboss(c, plume, (240, 60, 60), (160, 20, 30), width=2.2, shadow=False)
    helmet(c, (255, 226, 110), (210, 140, 30), band=(180, 110, 20))
    c.fill(star(CX, 40, 6, 2.6), (255, 250, 220))


AVATARS = {"Soldier": soldier, "Pilot": pilot, "Medic": medic, "Sniper": sniper, "Engineer": engineer,
           "Commander": commander, "Scout": scout, "Ranger": ranger, "General": general, "DesertFox": desert_fox,
           "Nomad": nomad, "Legend": legend}


def main():
    for name, draw in AVATARS.items():
        c = Canvas(S, S)
        draw(c)
        c.save("AvatarSprites/Avatar_" + name)
