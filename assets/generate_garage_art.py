"""The garage's and the armory's art: part icons, the wrench, stars, lock, turntable, sparkle, armory
cards and slot icons, and the skin buttons "TankSkinBtns/<tank>/<skin>".

Run from anywhere: python3 assets/generate_garage_art.py
"""
from screen_kit_raster import (OUTLINE, WHITE, Canvas, circle, ellipse, emboss, gloss, polygon, radial, rect,
                               regular, segment, sparkle, star, vertical)

# The skins' colours, by skin id (the body's top and bottom tones).
SKIN_COLOURS = [((214, 178, 112), (150, 112, 60)), ((110, 150, 80), (60, 92, 44)),
                ((70, 80, 110), (34, 38, 60)), ((220, 200, 90), (170, 120, 30))]
TANK_COUNT = 5
SKINS_PER_TANK = 4


def wrench(name, size=128):
    c = Canvas(size, size, size / 128.0)
    handle = segment(36, 96, 84, 48, 18)
    head = circle(90, 40, 26) - circle(100, 30, 13) - rect(96, 14, 128, 30)
    emboss(c, handle | head, (226, 232, 240), (140, 150, 165))
    c.save(name)


def shield(name, size=96):
    c = Canvas(size, size, size / 96.0)
    s = polygon([(48, 8), (84, 20), (80, 58), (48, 88), (16, 58), (12, 20)])
    emboss(c, s, (120, 200, 255), (30, 100, 190))
    c.fill(polygon([(48, 22), (70, 30), (67, 56), (48, 74)]), WHITE + (90,))
    c.save(name)


def fuel(name, size=96):
    c = Canvas(size, size, size / 96.0)
    can = rect(20, 24, 76, 88, 8) | rect(24, 12, 46, 26, 4)
    emboss(c, can, (240, 96, 70), (170, 40, 30))
    c.fill(segment(34, 44, 62, 72, 6), WHITE + (160,))
    c.fill(segment(62, 44, 34, 72, 6), WHITE + (160,))
    c.save(name)


def motor(name, size=96):
    c = Canvas(size, size, size / 96.0)
    teeth = regular(48, 48, 40, 8)
    gear = (teeth | circle(48, 48, 32)) - circle(48, 48, 13)
    emboss(c, gear, (250, 210, 90), (200, 130, 30))
    c.save(name)


def arrow_up(name, size=64):
    c = Canvas(size, size, size / 64.0)
    emboss(c, polygon([(32, 6), (58, 34), (42, 34), (42, 58), (22, 58), (22, 34), (6, 34)]),
           (180, 255, 170), (60, 190, 80), width=2.5)
    c.save(name)


def lock(name, size=64):
    c = Canvas(size, size, size / 64.0)
    c.fill(rect(16, 6, 48, 36, 14).stroke(5), (190, 196, 204))
    emboss(c, rect(10, 28, 54, 60, 6), (250, 205, 90), (200, 130, 30), width=2.5)
    c.fill(circle(32, 42, 5), OUTLINE)
    c.fill(rect(30, 42, 34, 52), OUTLINE)
    c.save(name)


def stars(name, full, w=420, h=76):
    c = Canvas(w, h, 1.0)
    for i in range(5):
        s = star(42 + i * 84, 40, 34, 15, round_by=2)
        if full:
            emboss(c, s, (255, 236, 120), (236, 150, 20), width=3)
        else:
            c.fill(s.grow(3), (20, 26, 32))
            c.fill(s, (60, 70, 80))
    c.save(name)


def turntable(name, w=560, h=60):
    c = Canvas(w, h, 1.0)
    c.fill(ellipse(280, 30, 270, 26), radial(280, 30, 270, (80, 96, 112), (30, 40, 50)))
    c.fill(ellipse(280, 26, 250, 18).stroke(2), WHITE + (40,))
    c.save(name)


def sparkles(name, size=160):
    c = Canvas(size, size, 1.0)
    c.fill(circle(80, 80, 70), radial(80, 80, 70, (255, 240, 160, 150), (255, 200, 80, 0)))
    for x, y, r in [(80, 80, 40), (36, 44, 16), (124, 50, 20), (44, 122, 14), (120, 118, 18)]:
        sparkle(c, x, y, r, (255, 250, 210))
    c.save(name)


def card(name, size=96, top=(44, 58, 72), bottom=(30, 40, 52), edge=(90, 110, 130)):
    c = Canvas(size, size, 1.0)
    body = rect(3, 3, size - 3, size - 3, 16)
    c.fill(body.grow(2), edge)
    c.fill(body, vertical(0, size, top, bottom))
    gloss(c, body, inset=4, strength=0.12)
    c.save(name, border=[24, 24, 24, 24])


def slot(name, full, size=32):
    c = Canvas(size, size, 1.0)
    if full:
        emboss(c, ellipse(16, 16, 9, 12), (255, 214, 120), (214, 120, 30), width=2)
    else:
        c.fill(ellipse(16, 16, 10, 13).stroke(2), (130, 146, 160))
    c.save(name)


def skin_button(name, skin, size=112):
    c = Canvas(size, size, size / 112.0)
    tile = rect(4, 4, 108, 108, 18)
    top, bottom = SKIN_COLOURS[skin % len(SKIN_COLOURS)]
    c.fill(tile.grow(2), (16, 22, 28))
    c.fill(tile, vertical(0, 112, (58, 74, 90), (32, 42, 54)))
    # A small side view of a tank in the skin's colours.
    hull = polygon([(18, 62), (94, 62), (86, 80), (26, 80)])
    turret = rect(38, 44, 72, 62, 8)
    c.fill(segment(66, 50, 98, 40, 6), (40, 44, 50))
    emboss(c, hull | turret, top, bottom, width=2.5, sheen=0.3)
    for x in (32, 48, 64, 80):
        c.fill(circle(x, 82, 7), (30, 32, 36))
        c.fill(circle(x, 82, 3), (120, 124, 130))
    c.save(name)


def main():
    wrench("Garage/Wrench")
    shield("Garage/Armor")
    fuel("Garage/Fuel")
    motor("Garage/Motor")
    arrow_up("Garage/UpgradeArrow")
    lock("Garage/Lock")
    stars("Garage/StarsFull", True)
    stars("Garage/StarsEmpty", False)
    turntable("Garage/Turntable")
    sparkles("Garage/Sparkle")
    card("Armory/Card")
    card("Armory/SeparatorTag", size=64, top=(230, 230, 230), bottom=(190, 190, 190), edge=(250, 250, 250))
    slot("Armory/SlotFull", True)
    slot("Armory/SlotEmpty", False)
    for tank in range(TANK_COUNT):
        for skin in range(SKINS_PER_TANK):
            skin_button("TankSkinBtns/%d/%d" % (tank, skin), skin)


if __name__ == "__main__":
    main()
