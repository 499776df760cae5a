"""The icons the screens share: the four resources, their receive bursts and the six tab icons."""

from screen_kit_raster import (OUTLINE, WHITE, Canvas, chevron, circle, drop_shadow, ellipse, emboss, gloss, linear,
                               mix, polygon, radial, rect, regular, segment, sparkle, star, tone,
                               vertical, wedge)

S = 128  # icon size in pixels, also its design units

COIN = ((255, 226, 96), (226, 146, 24))
GEM = ((120, 230, 255), (30, 120, 220))
TICKET = ((255, 130, 160), (214, 44, 92))
XP = ((150, 240, 110), (40, 160, 70))


def coin(c, cx=64, cy=64, r=50):
    """A gold coin seen a little from above: its edge below, an inner ring and a star."""
    face = ellipse(cx, cy - 4, r, r * 0.92)
    edge = ellipse(cx, cy + 4, r, r * 0.92)
    drop_shadow(c, edge.grow(3), dy=4, blur=6)
    c.fill((face | edge).grow(3), (92, 50, 10))
    c.fill(edge, vertical(cy, cy + r, (214, 132, 22), (150, 84, 10)))
    c.fill(face, linear(cx - r, cy - r, cx + r, cy + r, COIN[0], COIN[1]))
    inner = ellipse(cx, cy - 4, r * 0.74, r * 0.68)
    c.fill(inner.stroke(3.5), (176, 104, 14), 0.8)
    c.fill(inner.grow(-1.5), linear(cx - r, cy - r, cx + r, cy + r, (240, 178, 40), (255, 222, 100)))
    mark = star(cx, cy - 2, r * 0.46, r * 0.2, round_by=1.5)
    c.fill(mark.move(0, 2), (170, 98, 10))
    c.fill(mark, vertical(cy - r * 0.5, cy + r * 0.4, (255, 248, 200), (255, 206, 70)))
    gloss(c, face, inset=5, strength=0.35)
    sparkle(c, cx - r * 0.55, cy - r * 0.55, r * 0.28)


def gem(c, cx=64, cy=62, r=48):
    """A cut diamond: the crown's facets above the girdle, the pavilion below."""
    top, mid, tip = cy - r * 0.72, cy - r * 0.2, cy + r * 1.0
    outline = [(cx - r * 0.55, top), (cx + r * 0.55, top), (cx + r, mid), (cx, tip), (cx - r, mid)]
    body = polygon(outline)
    drop_shadow(c, body.grow(3), dy=4, blur=6)
    c.fill(body.grow(3.5), (14, 40, 96))
    light, base, deep = (200, 248, 255), GEM[0], GEM[1]
    facets = [
        ([(cx - r * 0.55, top), (cx - r * 0.2, top), (cx - r * 0.45, mid), (cx - r, mid)], mix(light, base, 0.3)),
        ([(cx - r * 0.2, top), (cx + r * 0.2, top), (cx + r * 0.45, mid), (cx - r * 0.45, mid)], light),
        ([(cx + r * 0.2, top), (cx + r * 0.55, top), (cx + r, mid), (cx + r * 0.45, mid)], base),
        ([(cx - r, mid), (cx - r * 0.45, mid), (cx, tip)], base),
        ([(cx - r * 0.45, mid), (cx + r * 0.45, mid), (cx, tip)], mix(base, deep, 0.35)),
        ([(cx + r * 0.45, mid), (cx + r, mid), (cx, tip)], deep),
    ]
    for pts, colour in facets:
        c.fill(polygon(pts), vertical(top, tip, tone(colour, 1.08), tone(colour, 0.88)))
    for pts in ([(cx - r, mid), (cx + r, mid)], [(cx - r * 0.45, mid), (cx, tip)], [(cx + r * 0.45, mid), (cx, tip)],
                [(cx - r * 0.2, top), (cx - r * 0.45, mid)], [(cx + r * 0.2, top), (cx + r * 0.45, mid)]):
        c.fill(segment(*pts[0], *pts[1], 1.6), WHITE, 0.45)
    sparkle(c, cx - r * 0.3, top + r * 0.12, r * 0.3)


def ticket(c, cx=64, cy=64, w=104, h=64, turn=-14):
    """A raffle ticket with notched ends, a perforation and a star."""
    x0, y0, x1, y1 = cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2
    stub = x0 + w * 0.28
    notch = h * 0.2
    body = rect(x0, y0, x1, y1, 8) - circle(x0, cy, notch) - circle(x1, cy, notch)
    body = body.rotate(turn, cx, cy)
    drop_shadow(c, body.grow(3), dy=4, blur=6)
    c.fill(body.grow(3.5), (90, 14, 40))
    c.fill(body, linear(x0, y0, x1, y1, TICKET[0], TICKET[1]))
    inner = (rect(x0 + 7, y0 + 7, x1 - 7, y1 - 7, 4) - circle(x0, cy, notch + 5) - circle(x1, cy, notch + 5))
    c.fill(inner.stroke(2).rotate(turn, cx, cy), (255, 220, 230), 0.7)
    for k in range(6):
        yy = y0 + 9 + k * (h - 18) / 5.0
        c.fill(circle(stub, yy, 2.2).rotate(turn, cx, cy), (120, 20, 50), 0.8)
    mark = star(stub + (x1 - stub) / 2, cy, h * 0.3, h * 0.13, round_by=1.2)
    c.fill(mark.rotate(turn, cx, cy).move(0, 2), (140, 20, 56))
    c.fill(mark.rotate(turn, cx, cy), vertical(y0, y1, (255, 250, 220), (255, 214, 90)))
    gloss(c, body, inset=4, strength=0.3)
    sparkle(c, x1 - 14, y0 + 2, 12)


def xp(c, cx=64, cy=64, r=50):
    """A hexagonal medal with two rising chevrons."""
    hexa = regular(cx, cy, r, 6, turn=0).grow(-4).grow(4)
    emboss(c, hexa, XP[0], XP[1], outline=(16, 64, 30), width=3.5)
    c.fill(regular(cx, cy, r - 9, 6).stroke(2.5), (220, 255, 200), 0.55)
    for dy in (-12, 10):
        chev = chevron(cx, cy + dy - 8, 24, 20, 12)
        c.fill(chev.grow(2.5).move(0, 2), (20, 80, 36))
        c.fill(chev, vertical(cy + dy - 8, cy + dy + 24, (255, 255, 230), (255, 214, 80)))
    sparkle(c, cx + r * 0.5, cy - r * 0.62, r * 0.28)


def receive_burst(name, colour):
    """The glow drawn behind a flying resource: a soft halo, rays and twinkles."""
    size = 192
    c = Canvas(size, size)
    h = size / 2.0
    light = mix(colour, WHITE, 0.55)
    c.fill(circle(h, h, h), radial(h, h, h, light + (230,), colour + (150,), colour + (0,)))
    for k in range(12):
        a = k * 30.0 + 8
        c.fill(wedge(h, h, h * 0.98, a - 5, a + 5), radial(h, h, h, light + (200,), colour + (0,)))
    c.fill(circle(h, h, h * 0.34), radial(h, h, h * 0.34, WHITE + (255,), light + (0,)))
    for dx, dy, r in ((-0.52, -0.34, 13), (0.5, -0.48, 10), (0.58, 0.36, 12), (-0.4, 0.56, 9),
                      (0.05, -0.74, 8), (-0.75, 0.1, 8)):
        sparkle(c, h + dx * h, h + dy * h, r)
    c.save("Effects/" + name)


# --- tab icons --------------------------------------------------------------------------------------

STEEL = ((236, 242, 248), (140, 152, 170))
BRASS = ((255, 220, 120), (196, 130, 40))
OLIVE = ((150, 168, 88), (82, 96, 46))


def battle(c):
    """Crossed sabres."""
    for side in (1, -1):
        blade = polygon([(64 - side * 40, 26), (64 - side * 34, 20), (64 + side * 28, 82), (64 + side * 22, 88)])
        blade = blade | polygon([(64 - side * 40, 26), (64 - side * 44, 14), (64 - side * 34, 20)])
        emboss(c, blade, STEEL[0], STEEL[1], width=3)
        guard = segment(64 + side * 14, 86, 64 + side * 34, 66, 8)
        grip = segment(64 + side * 28, 80, 64 + side * 42, 94, 9)
        pommel = circle(64 + side * 45, 98, 7)
        emboss(c, grip | pommel, (150, 90, 50), (90, 50, 24), width=3, shadow=False)
        emboss(c, guard, BRASS[0], BRASS[1], width=3, shadow=False)


def armory(c):
    """Three shells standing side by side."""
    for x, h in ((36, 70), (64, 84), (92, 70)):
        base = 112
        case = rect(x - 12, base - h * 0.55, x + 12, base, 3)
        tip = polygon([(x - 12, base - h * 0.55), (x + 12, base - h * 0.55), (x + 9, base - h * 0.82),
                       (x, base - h), (x - 9, base - h * 0.82)]).grow(0.5)
        emboss(c, tip | case, STEEL[0], STEEL[1], width=3)
        c.fill(case, linear(x - 12, 0, x + 12, 0, (255, 228, 140), (200, 140, 40)))
        c.fill(tip.grow(-1), linear(x - 12, 0, x + 12, 0, (214, 222, 230), (110, 118, 130)))
        c.fill(rect(x - 12, base - 10, x + 12, base - 6), (160, 100, 30))
        gloss(c, rect(x - 9, base - h * 0.95, x - 2, base - 4, 3), inset=0, strength=0.5)


def tank_side(c, cx, cy, scale, body, dark):
    """A tank from the side facing right, as the garage shows it."""
    def p(x, y):
        return (cx + x * scale, cy + y * scale)
    hull = polygon([p(-46, 4), p(46, 4), p(38, 22), p(-40, 22)])
    turret = polygon([p(-24, 4), p(-18, -14), p(14, -14), p(22, 4)])
    barrel = segment(*p(14, -7), *p(52, -12), 7 * scale)
    track = rect(*p(-44, 14), *p(42, 34), 10 * scale)
    drop_shadow(c, (hull | turret | track).grow(3), dy=4, blur=6)
    emboss(c, barrel, OLIVE[0], OLIVE[1], width=3, shadow=False)
    emboss(c, track, (90, 90, 86), (44, 44, 42), width=3, shadow=False)
    for k in range(5):
        wx, wy = p(-31 + k * 15.5, 24)
        c.fill(circle(wx, wy, 6 * scale), radial(wx - 2, wy - 2, 8 * scale, (200, 196, 180), (92, 90, 84)))
    emboss(c, hull | turret, body, dark, width=3, shadow=False)
    c.fill(rect(*p(-12, -10), *p(4, -4), 2), tone(dark, 0.85))
    c.fill(star(*p(-2, 12), 6 * scale, 2.6 * scale), (255, 236, 160))


def garage(c):
    tank_side(c, 59, 62, 1.12, OLIVE[0], OLIVE[1])


def shop(c):
    """A market stall under a striped awning."""
    counter = rect(22, 64, 106, 108, 6)
    emboss(c, counter, (214, 156, 96), (146, 92, 48), width=3)
    c.fill(rect(30, 72, 98, 100, 4), vertical(72, 100, (120, 70, 36), (90, 52, 26)))
    coin(c, 64, 90, 12)
    awning = polygon([(20, 30), (108, 30), (118, 62), (10, 62)])
    emboss(c, awning, (255, 110, 90), (200, 40, 36), width=3)
    for k in range(4):
        x0, x1 = 10 + k * 27 + 13.5, 10 + (k + 1) * 27
        stripe = polygon([(20 + (x0 - 10) * 88 / 108, 30), (20 + (x1 - 10) * 88 / 108, 30), (x1, 62), (x0, 62)])
        c.fill(stripe & awning, vertical(30, 62, (255, 250, 236), (230, 220, 200)))
    scallops = [circle(10 + 10.8 + k * 21.6, 62, 10.8) for k in range(5)]
    for s in scallops:
        c.fill(s.grow(3) & rect(0, 62, 128, 80), OUTLINE)
    for k, s in enumerate(scallops):
        c.fill(s & rect(0, 62, 128, 80), vertical(62, 74, (255, 110, 90) if k % 2 == 0 else (250, 244, 230),
                                                 (200, 40, 36) if k % 2 == 0 else (220, 210, 190)))
    c.fill(rect(18, 22, 110, 32, 4).grow(3), OUTLINE)
    c.fill(rect(18, 22, 110, 32, 4), vertical(22, 32, (180, 120, 70), (120, 76, 40)))


def person(c, cx, cy, k, top, bottom):
    head = circle(cx, cy - 20 * k, 16 * k)
    body = rect(cx - 28 * k, cy + 2 * k, cx + 28 * k, cy + 50 * k, 22 * k) & rect(0, 0, 128, cy + 40 * k)
    emboss(c, body, top, bottom, width=3)
    emboss(c, head, (255, 222, 180), (222, 170, 120), width=3)


def friends(c):
    person(c, 84, 58, 0.9, (120, 200, 120), (50, 130, 60))
    person(c, 50, 66, 1.05, (110, 180, 250), (40, 100, 200))


def leaderboard(c):
    """A podium of three steps with a star over the highest."""
    steps = [(20, 64, 76, (220, 226, 236), (140, 150, 170)), (48, 80, 52, (255, 222, 110), (220, 150, 30)),
             (80, 108, 88, (230, 170, 110), (170, 100, 50))]
    for x0, x1, y0, top, bottom in steps:
        emboss(c, rect(x0, y0, x1, 112, 3), top, bottom, width=3)
    emboss(c, star(64, 28, 20, 9, round_by=1.5), (255, 240, 150), (240, 160, 30), outline=(120, 60, 10), width=3)


TABS = {"Battle": battle, "Armory": armory, "Garage": garage, "Shop": shop, "Friends": friends,
        "Leaderboard": leaderboard}


def main():
    for name, draw in (("Coin", coin), ("Gem", gem), ("Ticket", ticket), ("Xp", xp)):
        c = Canvas(S, S)
        draw(c)
        c.save("Icons/" + name)
    for name, colour in (("ReceiveCoin", (255, 196, 40)), ("ReceiveGem", (60, 190, 255)),
                         ("ReceiveTicket", (255, 80, 130))):
        receive_burst(name, colour)
    for name, draw in TABS.items():
        c = Canvas(S, S)
        draw(c)
        c.save("Icons/Tabs/" + name)
