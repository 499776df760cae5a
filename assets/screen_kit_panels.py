"""The kit's panel parts: the red dot, stars, the sliced frame, header and buttons, the close button
and the loading spinner."""
import math

from screen_kit_raster import (OUTLINE, WHITE, Canvas, circle, emboss, gloss, mix, radial, rect, segment, star,
                               tone, vertical)

# The UI's palette: slate panels (as UI/panel), brass rims, sand headers.
SLATE_TOP, SLATE_BOTTOM = (58, 67, 88), (38, 44, 60)
BRASS_TOP, BRASS_BOTTOM = (238, 204, 132), (160, 112, 56)
SAND_TOP, SAND_BOTTOM = (246, 196, 96), (205, 128, 44)
GOLD_TOP, GOLD_BOTTOM = (255, 236, 120), (244, 160, 30)
BUTTONS = {
    "Green": ((132, 214, 86), (52, 150, 52)),
    "Red": ((250, 108, 84), (192, 44, 38)),
    "Blue": ((96, 176, 248), (36, 102, 204)),
}


def red_dot():
    c = Canvas(32, 32)
    c.fill(circle(16, 17, 14.5), (0, 0, 0), 0.35, feather=2)
    c.fill(circle(16, 16, 14), (255, 236, 228))
    c.fill(circle(16, 16, 11.5), vertical(4, 28, (255, 96, 80), (196, 24, 28)))
    gloss(c, circle(16, 16, 11.5), inset=2, strength=0.5)
    c.save("UI/Kit/RedDot")


def star_shape(size):
    h = size / 2.0
    return star(h, h * 1.06, h * 0.86, h * 0.40, round_by=size * 0.045)


def stars():
    c = Canvas(64, 64)
    shape = star_shape(64)
    emboss(c, shape, GOLD_TOP, GOLD_BOTTOM, outline=(140, 70, 10), width=3)
    c.fill(star(32, 34, 14, 6.5, round_by=1.5), (255, 250, 210), 0.35)
    c.save("UI/Kit/Star")

    c = Canvas(64, 64)
    emboss(c, shape, (78, 86, 108), (46, 52, 70), outline=(22, 25, 34), width=3, sheen=0.15)
    c.fill(shape.grow(-4).stroke(1.5), (110, 120, 145), 0.6)
    c.save("UI/Kit/StarEmpty")


def rivet(c, x, y, r=3.5):
    c.fill(circle(x, y + 0.8, r), (0, 0, 0), 0.4)
    c.fill(circle(x, y, r), radial(x - r * 0.4, y - r * 0.4, r * 1.6, (255, 240, 200), BRASS_BOTTOM))


def panel_frame():
    size, rim = 96, 7
    c = Canvas(size, size)
    outer = rect(3, 2, size - 3, size - 5, 20)
    c.fill(outer.move(0, 3), (0, 0, 0), 0.45, feather=3)
    c.fill(outer.grow(2), OUTLINE)
    c.fill(outer, vertical(2, size - 5, BRASS_TOP, BRASS_BOTTOM))
    c.fill(outer.grow(-1.5).stroke(1.2), (255, 236, 190), 0.55)
    inner = outer.grow(-rim)
    c.fill(inner.grow(1.5), (60, 40, 22))
    c.fill(inner, vertical(rim, size - 5 - rim, SLATE_TOP, SLATE_BOTTOM))
    # a shade below the rim's top edge, as if the body were set into the frame
    c.fill(inner & rect(0, 0, size, 2 + rim + 8), vertical(rim, rim + 10, (0, 0, 0, 90), (0, 0, 0, 0)))
    for x, y in ((12.5, 11.5), (size - 12.5, 11.5), (12.5, size - 14.5), (size - 12.5, size - 14.5)):
        rivet(c, x, y, 2.6)
    c.save("UI/Kit/PanelFrame", border=[30, 30, 30, 30])


def panel_header():
    w, h = 96, 56
    c = Canvas(w, h)
    plate = rect(4, 4, w - 4, h - 8, 14)
    emboss(c, plate, SAND_TOP, SAND_BOTTOM, outline=(90, 46, 14), width=3)
    c.fill(plate.grow(-3.5).stroke(1.2), (255, 240, 200), 0.5)
    c.fill(rect(8, h - 16, w - 8, h - 12, 2), (150, 80, 20), 0.35)
    c.save("UI/Kit/PanelHeader", border=[26, 22, 26, 22])


def button(name, top, bottom):
    w, h = 96, 64
    c = Canvas(w, h)
    body = rect(4, 4, w - 4, h - 6, 16)
    c.fill(body.move(0, 2.5), (0, 0, 0), 0.45, feather=3)
    c.fill(body.grow(2.5), OUTLINE)
    c.fill(body, tone(bottom, 0.7))  # the lip below the face
    face = rect(4, 4, w - 4, h - 12, 16)
    c.fill(face, vertical(4, h - 12, top, bottom))
    c.fill(face.grow(-2).stroke(1.2), mix(top, WHITE, 0.6), 0.6)
    gloss(c, face, inset=4, strength=0.35)
    c.save("UI/Kit/Button" + name, border=[24, 24, 24, 24])


def close_button():
    c = Canvas(64, 64)
    top, bottom = BUTTONS["Red"]
    disc = circle(32, 30, 25)
    c.fill(disc.move(0, 4), (0, 0, 0), 0.4, feather=3)
    c.fill(circle(32, 32, 27.5), OUTLINE)
    c.fill(circle(32, 32, 25), tone(bottom, 0.7))
    c.fill(disc, vertical(5, 55, top, bottom))
    c.fill(disc.grow(-2).stroke(1.2), mix(top, WHITE, 0.6), 0.6)
    cross = segment(22, 20, 42, 40, 7.5) | segment(42, 20, 22, 40, 7.5)
    c.fill(cross.grow(2.5).move(0, 1.5), (110, 20, 16))
    c.fill(cross, vertical(18, 42, WHITE, (236, 228, 222)))
    gloss(c, disc, inset=3, strength=0.3)
    c.save("UI/Kit/CloseButton")


def loading_spinner():
    c = Canvas(96, 96)
    count = 12
    for k in range(count):
        a = math.radians(-90 + k * 360.0 / count)
        t = (k + 1) / float(count)
        x0, y0 = 48 + 26 * math.cos(a), 48 + 26 * math.sin(a)
        x1, y1 = 48 + 40 * math.cos(a), 48 + 40 * math.sin(a)
        dash = segment(x0, y0, x1, y1, 8.5)
        c.fill(dash.grow(1.5), OUTLINE, 0.25 + 0.6 * t)
        c.fill(dash, mix((120, 100, 70), GOLD_TOP, t), 0.3 + 0.7 * t)
    c.save("UI/Kit/LoadingSpinner")


def main():
    red_dot()
    stars()
    panel_frame()
    panel_header()
    for name, (top, bottom) in BUTTONS.items():
        button(name, top, bottom)
    close_button()
    loading_spinner()
