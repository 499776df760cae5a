"""The small panels' illustrations: news, privacy, rate, support, exit (menu) and quit (battle)."""
import math

from screen_kit_raster import (OUTLINE, WHITE, Canvas, circle, ellipse, emboss, mix, polygon, radial, rect,
                               segment, sparkle, star, vertical, wedge)

W, H = 256, 192
CX, CY = W / 2.0, H / 2.0 + 2


def backdrop(c, colour):
    """A soft round glow with faint rays, behind the picture."""
    light = mix(colour, WHITE, 0.45)
    c.fill(circle(CX, CY, 92), radial(CX, CY, 92, light + (210,), colour + (120,), colour + (0,)))
    for k in range(16):
        a = k * 22.5
        c.fill(wedge(CX, CY, 96, a - 4, a + 4), radial(CX, CY, 96, WHITE + (70,), WHITE + (0,)))


def heart(cx, cy, r):
    lobe = r * 0.52
    return (circle(cx - lobe * 0.92, cy - lobe * 0.3, lobe) | circle(cx + lobe * 0.92, cy - lobe * 0.3, lobe) |
            polygon([(cx - r * 0.93, cy - lobe * 0.05), (cx + r * 0.93, cy - lobe * 0.05), (cx, cy + r * 0.95)]))


def news(c):
    backdrop(c, (250, 170, 60))
    cone = polygon([(92, 86), (160, 48), (170, 52), (170, 140), (160, 144), (92, 110)])
    mouth = ellipse(166, 96, 12, 48)
    grip = polygon([(104, 108), (124, 116), (116, 146), (100, 142)])
    emboss(c, grip, (90, 96, 110), (50, 54, 64), width=3.5)
    emboss(c, cone, (255, 110, 86), (196, 40, 36), width=3.5)
    emboss(c, mouth, (255, 230, 200), (210, 170, 130), width=3.5, shadow=False)
    c.fill(ellipse(168, 96, 7, 34), (160, 60, 40), 0.5)
    emboss(c, rect(74, 80, 96, 116, 6), (230, 236, 244), (150, 160, 176), width=3.5)
    for r in (28, 46):
        arc = (circle(180, 96, r).stroke(6)) & polygon([(180, 96), (260, 40), (260, 152)])
        c.fill(arc.grow(3), OUTLINE)
        c.fill(arc, vertical(50, 142, (255, 250, 220), (255, 206, 80)))
    sparkle(c, 70, 56, 12)
    sparkle(c, 214, 150, 9)


def privacy(c):
    backdrop(c, (80, 150, 240))
    shield = polygon([(CX, 22), (CX + 62, 42), (CX + 56, 110), (CX, 170), (CX - 56, 110), (CX - 62, 42)]).grow(4)
    emboss(c, shield, (110, 180, 250), (30, 80, 180), width=4)
    c.fill(shield.grow(-8).stroke(3), (200, 230, 255), 0.6)
    shackle = (circle(CX, 84, 20).stroke(9) & rect(0, 0, W, 88)) | segment(CX - 20, 84, CX - 20, 96, 9) | \
        segment(CX + 20, 84, CX + 20, 96, 9)
    emboss(c, shackle, (236, 240, 246), (140, 150, 166), width=3.5, shadow=False)
    lock = rect(CX - 32, 92, CX + 32, 140, 8)
    emboss(c, lock, (255, 226, 110), (220, 146, 30), outline=(90, 50, 10), width=3.5)
    hole = circle(CX, 110, 7) | polygon([(CX - 4, 112), (CX + 4, 112), (CX + 6, 128), (CX - 6, 128)])
    c.fill(hole, (96, 54, 12))
    sparkle(c, CX + 54, 34, 11)


def rate(c):
    backdrop(c, (255, 190, 70))
    shape = heart(CX, CY + 2, 62)
    emboss(c, shape, (255, 110, 120), (200, 30, 56), width=4)
    for x, y, r in ((58, 58, 20), (198, 56, 16), (206, 140, 13), (50, 136, 12)):
        emboss(c, star(x, y, r, r * 0.45, round_by=1.2), (255, 240, 130), (244, 160, 30), outline=(130, 64, 10),
               width=3)
    sparkle(c, CX - 34, CY - 34, 13)


def support(c):
    backdrop(c, (90, 200, 150))
    band = circle(112, 104, 50).stroke(11) & rect(0, 0, W, 104)
    emboss(c, band, (110, 118, 134), (52, 58, 70), width=3.5)
    boom = segment(74, 128, 96, 152, 6) | segment(96, 152, 124, 154, 6)
    emboss(c, boom, (110, 118, 134), (52, 58, 70), width=3, shadow=False)
    emboss(c, ellipse(128, 154, 9, 7), (255, 110, 86), (196, 40, 36), width=3, shadow=False)
    for x in (62, 162):
        emboss(c, rect(x - 14, 92, x + 14, 136, 12), (255, 110, 86), (196, 40, 36), width=3.5)
        c.fill(rect(x - 8, 100, x + 8, 128, 7), (150, 36, 30), 0.5)
    bubble = rect(150, 28, 232, 82, 18) | polygon([(166, 74), (190, 78), (160, 98)])
    emboss(c, bubble, (255, 255, 255), (212, 222, 234), width=3.5)
    for k in range(3):
        c.fill(circle(174 + k * 17, 55, 6), (60, 150, 110))
    sparkle(c, 40, 54, 11)


def exit_door(c):
    backdrop(c, (240, 120, 80))
    frame = rect(64, 28, 148, 166, 6)
    emboss(c, frame, (150, 100, 60), (92, 58, 32), width=4)
    c.fill(rect(74, 38, 138, 166), vertical(38, 166, (40, 34, 40), (22, 20, 26)))
    c.fill(polygon([(138, 38), (138, 166), (74, 166)]) & rect(74, 38, 138, 166), (255, 220, 150), 0.18)
    door = polygon([(74, 38), (112, 26), (112, 178), (74, 166)])
    emboss(c, door, (214, 150, 90), (150, 96, 52), width=3.5, shadow=False)
    c.fill(circle(104, 104, 4.5), (255, 220, 120))
    arrow = polygon([(132, 88), (180, 88), (180, 68), (220, 102), (180, 136), (180, 116), (132, 116)]).grow(2)
    emboss(c, arrow, (140, 230, 100), (40, 150, 60), width=4)
    sparkle(c, 206, 52, 10)


def quit_flag(c):
    backdrop(c, (200, 180, 140))
    dune = ellipse(CX, 168, 100, 18)
    c.fill(dune.move(0, 3), (0, 0, 0), 0.35, feather=4)
    c.fill(dune.grow(3), OUTLINE)
    c.fill(dune, vertical(150, 186, (240, 206, 136), (196, 150, 82)))
    c.fill(ellipse(CX - 30, 160, 40, 5), (255, 236, 190), 0.5)
    pole = segment(92, 30, 92, 164, 8)
    emboss(c, pole, (180, 130, 80), (110, 72, 40), width=3.5)
    emboss(c, circle(92, 28, 8), (255, 226, 110), (220, 146, 30), width=3, shadow=False)
    pts = []
    for i in range(13):
        t = i / 12.0
        pts.append((96 + t * 96, 40 + 8 * math.sin(t * math.pi * 2)))
    for i in range(12, -1, -1):
        t = i / 12.0
        pts.append((96 + t * 96, 104 + 8 * math.sin(t * math.pi * 2 + 0.6) - 4 * t))
    flag = polygon(pts)
    emboss(c, flag, (255, 255, 255), (206, 212, 222), width=3.5)
    for i in range(3):
        x = 112 + i * 28
        c.fill(segment(x, 50 + 8 * math.sin((x - 96) / 96 * math.pi * 2), x + 8,
                       96 + 8 * math.sin((x - 96) / 96 * math.pi * 2), 4), (180, 188, 200), 0.35)


SCENES = {"NewsIllustration": news, "PrivacyIllustration": privacy, "RateIllustration": rate,
          "SupportIllustration": support, "ExitIllustration": exit_door, "QuitIllustration": quit_flag}


def main():
    for name, draw in SCENES.items():
        c = Canvas(W, H)
        draw(c)
        c.save("UI/Kit/" + name)
