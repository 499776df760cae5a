"""Menu icons for the shells that have no picture in ShellSprites: each suggests its kind (a grenade,
a roller, a hammer, a volcano ...). The pictures the projectiles fly with live elsewhere."""
import math

from screen_kit_raster import (OUTLINE, WHITE, Canvas, circle, ellipse, emboss, polygon, radial, rect,
                               regular, segment, sparkle, star, tone, union, vertical, wedge)

S = 96
UNITS = 128.0  # drawn in 128 design units

IRON = ((150, 156, 166), (54, 58, 66))
BRASS = ((255, 220, 120), (196, 130, 40))
ARMY = ((150, 180, 90), (70, 96, 40))
LAVA = ((255, 220, 90), (230, 70, 20))
ROCK = ((110, 96, 90), (50, 42, 40))


def ball(c, x, y, r, colours=IRON, sheen=0.45):
    emboss(c, circle(x, y, r), colours[0], colours[1], width=max(2.0, r * 0.1), sheen=sheen)
    c.fill(circle(x - r * 0.35, y - r * 0.38, r * 0.22), WHITE, 0.55)


def grenade(c, x=64, y=70, k=1.0, colours=ARMY):
    body = ellipse(x, y + 6 * k, 30 * k, 36 * k)
    emboss(c, body, colours[0], colours[1], width=3 * k)
    for i in (-1, 0, 1):
        c.fill(rect(x - 30 * k, y + (6 + i * 14) * k - 1.5 * k, x + 30 * k, y + (6 + i * 14) * k + 1.5 * k) & body,
               tone(colours[1], 0.7), 0.7)
    c.fill(segment(x, y - 34 * k, x, y + 44 * k, 3 * k) & body, tone(colours[1], 0.7), 0.7)
    cap = rect(x - 12 * k, y - 40 * k, x + 12 * k, y - 26 * k, 3 * k)
    emboss(c, cap, IRON[0], IRON[1], width=2.5 * k, shadow=False)
    lever = segment(x + 8 * k, y - 38 * k, x + 26 * k, y - 20 * k, 6 * k)
    emboss(c, lever, IRON[0], IRON[1], width=2 * k, shadow=False)
    c.fill(circle(x - 18 * k, y - 38 * k, 9 * k).stroke(3 * k).grow(2 * k), OUTLINE)
    c.fill(circle(x - 18 * k, y - 38 * k, 9 * k).stroke(3 * k), BRASS[0])


def wheel(c, x=64, y=64, r=44, colours=IRON, hub=BRASS):
    emboss(c, circle(x, y, r), (60, 60, 64), (24, 24, 28), width=3)
    c.fill(circle(x, y, r * 0.74), vertical(y - r, y + r, colours[0], colours[1]))
    for a in range(0, 360, 60):
        t = math.radians(a + 15)
        c.fill(segment(x, y, x + r * 0.7 * math.cos(t), y + r * 0.7 * math.sin(t), r * 0.14), tone(colours[1], 0.8))
    emboss(c, circle(x, y, r * 0.24), hub[0], hub[1], width=2, shadow=False)
    for a in range(0, 360, 30):
        t = math.radians(a)
        c.fill(circle(x + r * 0.88 * math.cos(t), y + r * 0.88 * math.sin(t), r * 0.05), (110, 110, 116))


def motion_lines(c, x, y, length, colour=WHITE):
    for k, dy in enumerate((-14, 0, 14)):
        c.fill(segment(x - length + k * 6, y + dy, x - 6, y + dy, 5), colour, 0.75)


def bomb(c, x=64, y=64, k=1.0, colours=IRON, turn=-35):
    """A finned bomb, its nose to the right turned by `turn` degrees (clockwise on screen)."""
    def shape(s):
        return s.rotate(turn, x, y)
    body = ellipse(x + 4 * k, y, 36 * k, 20 * k)
    fins = rect(x - 50 * k, y - 6 * k, x - 24 * k, y + 6 * k, 2 * k)
    for side in (-1, 1):
        fins = fins | polygon([(x - 54 * k, y + side * 22 * k), (x - 44 * k, y + side * 22 * k),
                               (x - 28 * k, y + side * 4 * k), (x - 50 * k, y + side * 4 * k)])
    emboss(c, shape(fins), tone(colours[0], 0.9), colours[1], width=2.5 * k)
    emboss(c, shape(body), colours[0], colours[1], width=3 * k)
    band = rect(x - 8 * k, y - 22 * k, x - 2 * k, y + 22 * k) & body
    c.fill(shape(band), tone(colours[1], 0.75), 0.8)
    c.fill(shape(ellipse(x + 26 * k, y, 10 * k, 12 * k) & body), tone(colours[1], 0.8), 0.6)


def bullet(c, x, y, length, width, colours, tip, turn=-40):
    case = rect(x - length / 2, y - width / 2, x + length * 0.15, y + width / 2, 2)
    nose = polygon([(x + length * 0.15, y - width / 2), (x + length * 0.32, y - width * 0.42),
                    (x + length / 2, y), (x + length * 0.32, y + width * 0.42), (x + length * 0.15, y + width / 2)])
    emboss(c, (case | nose.grow(1)).rotate(turn, x, y), colours[0], colours[1], width=3)
    c.fill(nose.rotate(turn, x, y), tip)
    c.fill(rect(x - length / 2 + 4, y - width / 2, x - length / 2 + 8, y + width / 2).rotate(turn, x, y),
           tone(colours[1], 0.7))


def lava_rock(c, x=64, y=66, k=1.0):
    rock = polygon([(x - 40 * k, y - 4 * k), (x - 22 * k, y - 34 * k), (x + 14 * k, y - 38 * k),
                    (x + 40 * k, y - 10 * k), (x + 34 * k, y + 28 * k), (x - 8 * k, y + 38 * k),
                    (x - 36 * k, y + 22 * k)]).grow(3 * k)
    c.fill(circle(x, y, 52 * k), radial(x, y, 52 * k, LAVA[1] + (150,), LAVA[1] + (0,)))
    emboss(c, rock, ROCK[0], ROCK[1], width=3 * k)
    cracks = [((-26, -6), (-6, 2), (4, 22)), ((-6, 2), (14, -18), (30, -14)), ((14, -18), (8, -32))]
    for line in cracks:
        pts = [(x + a * k, y + b * k) for a, b in line]
        shape = union(*[segment(*pts[i], *pts[i + 1], 4 * k) for i in range(len(pts) - 1)])
        c.fill(shape.grow(2 * k), LAVA[1], 0.6, feather=3 * k)
        c.fill(shape, LAVA[0])


def fireball(c, x=64, y=64, k=1.0):
    c.fill(circle(x, y, 50 * k), radial(x, y, 50 * k, LAVA[0] + (200,), LAVA[1] + (0,)))
    flame = (circle(x, y + 10 * k, 28 * k) | polygon([(x - 26 * k, y + 2 * k), (x - 6 * k, y - 46 * k),
                                                      (x + 26 * k, y + 2 * k)]))
    emboss(c, flame, LAVA[0], LAVA[1], outline=(120, 30, 10), width=3 * k)
    core = circle(x, y + 14 * k, 14 * k) | polygon([(x - 13 * k, y + 10 * k), (x, y - 18 * k),
                                                    (x + 13 * k, y + 10 * k)])
    c.fill(core, (255, 250, 200))


# --- one drawer a shell -------------------------------------------------------------------------

def simple(c):
    ball(c, 64, 64, 38)


def heavy_shot(c):
    c.fill(circle(64, 64, 56), radial(64, 64, 56, (255, 120, 40, 140), (255, 80, 20, 0)))
    ball(c, 64, 64, 44, colours=((120, 110, 104), (36, 32, 30)))
    c.fill(circle(64, 64, 44).stroke(3) & rect(0, 56, 128, 72), BRASS[1])
    for x in (30, 48, 80, 98):
        c.fill(circle(x, 64, 2.5), BRASS[0])


def shotgun(c):
    """Three shotgun cartridges: red cases on brass heads."""
    for dx, dy in ((-26, 8), (0, -4), (26, 8)):
        x, y = 64 + dx, 64 + dy
        emboss(c, rect(x - 11, y - 34, x + 11, y + 34, 4), (236, 70, 56), (150, 24, 24), width=3)
        c.fill(rect(x - 11, y + 14, x + 11, y + 34, 3), vertical(y + 14, y + 34, BRASS[0], BRASS[1]))
        c.fill(rect(x - 11, y + 14, x + 11, y + 17), tone(BRASS[1], 0.7))
        c.fill(ellipse(x, y - 31, 7, 2.5), (120, 20, 20))


def roller(c):
    motion_lines(c, 30, 68, 26)
    wheel(c, 72, 66, 42)


def multinade(c):
    grenade(c, 40, 74, 0.55)
    grenade(c, 88, 74, 0.55)
    grenade(c, 64, 50, 0.6)


def bouncer(c):
    for k in range(4):
        c.fill(circle(18 + k * 12, 100 - 40 * math.sin(k / 4 * math.pi), 3.5), WHITE, 0.8)
    ball(c, 80, 56, 32, colours=((255, 150, 60), (220, 70, 20)))
    c.fill(circle(80, 56, 30) & rect(0, 50, 128, 62), (60, 120, 220))


def cluster(c, mega=False):
    colours = ((250, 90, 70), (170, 30, 26)) if mega else IRON
    bomb(c, 64, 58, 0.85 if mega else 0.75, colours)
    spots = ((28, 96), (54, 108), (86, 102), (104, 80)) if not mega else \
        ((20, 96), (40, 110), (64, 116), (90, 110), (110, 92), (112, 68))
    for x, y in spots:
        ball(c, x, y, 9, colours=((255, 200, 80), (200, 110, 20)), sheen=0.3)


def drill(c, x=64, y=64, k=1.0):
    cone = polygon([(x - 22 * k, y - 30 * k), (x + 22 * k, y - 30 * k), (x, y + 46 * k)])
    emboss(c, cone, (230, 236, 244), (120, 130, 146), width=3 * k)
    for i in range(4):
        yy = y - 22 * k + i * 16 * k
        c.fill(segment(x - 20 * k + i * 5 * k, yy, x + 18 * k - i * 5 * k, yy + 10 * k, 3 * k) & cone, (90, 100, 116))
    emboss(c, rect(x - 26 * k, y - 46 * k, x + 26 * k, y - 28 * k, 4 * k), BRASS[0], BRASS[1], width=3 * k,
           shadow=False)


def breaker(c):
    c.fill(star(64, 100, 30, 12, n=8), (255, 200, 80), 0.6, feather=4)
    drill(c, 64, 56, 0.95)


def hammer(c, heavy=False):
    turn = -30
    handle = segment(64, 60, 64, 118, 12)
    emboss(c, handle.rotate(turn, 64, 70), (180, 120, 70), (110, 70, 36), width=3)
    head = rect(26, 26, 102, 56, 6) if heavy else rect(34, 30, 94, 54, 5)
    metal = ((100, 100, 110), (40, 40, 46)) if heavy else IRON
    emboss(c, head.rotate(turn, 64, 70), metal[0], metal[1], width=3)
    c.fill(rect(56, 26 if heavy else 30, 72, 56 if heavy else 54).rotate(turn, 64, 70),
           vertical(20, 60, BRASS[0], BRASS[1]))


def volcano(c):
    c.fill(circle(64, 40, 40), radial(64, 40, 40, LAVA[0] + (160,), LAVA[1] + (0,)))
    mountain = polygon([(10, 112), (46, 44), (82, 44), (118, 112)]).grow(2)
    emboss(c, mountain, (140, 100, 70), (80, 52, 36), width=3)
    flow = polygon([(48, 46), (80, 46), (74, 64), (84, 90), (70, 76), (60, 98), (56, 70)])
    c.fill(flow, vertical(44, 98, LAVA[0], LAVA[1]))
    for x, y, r in ((50, 24, 7), (70, 14, 6), (86, 28, 5)):
        c.fill(circle(x, y, r).grow(2), OUTLINE)
        c.fill(circle(x, y, r), LAVA[0])


def groller(c):
    motion_lines(c, 30, 70, 26)
    spikes = union(*[regular(74, 66, 40, 3, turn=a) for a in (0, 40, 80)])
    emboss(c, spikes, ARMY[0], ARMY[1], width=3)
    ball(c, 74, 66, 28, colours=ARMY)


def umbrella(c):
    canopy = (circle(64, 62, 46) & rect(0, 0, 128, 62)) - circle(34, 66, 16) - circle(64, 66, 16) - circle(94, 66, 16)
    emboss(c, canopy, (110, 170, 240), (40, 90, 190), width=3)
    for x in (40, 88):
        c.fill(segment(64, 18, x, 52, 2) & canopy, (200, 230, 255), 0.8)
    c.fill(segment(64, 60, 64, 98, 5).grow(2), OUTLINE)
    c.fill(segment(64, 60, 64, 98, 5), (80, 60, 50))
    for x, y in ((30, 96), (98, 96), (64, 112)):
        bomb(c, x, y, 0.28, turn=90)


def roller_cluster(c):
    wheel(c, 36, 84, 22)
    wheel(c, 92, 84, 22)
    wheel(c, 64, 44, 28)


def wall(c):
    for row in range(4):
        for col in range(4):
            off = 0 if row % 2 == 0 else 14
            x0 = 8 + col * 28 - off
            brick = rect(max(8, x0), 26 + row * 20, min(120, x0 + 26), 44 + row * 20, 2)
            emboss(c, brick, (220, 130, 90), (160, 80, 50), width=2, shadow=row == 3, sheen=0.25)


def green_square(c):
    c.fill(rect(14, 14, 114, 114, 18), radial(64, 64, 60, (120, 255, 120, 200), (60, 220, 80, 0)))
    face = rect(30, 30, 98, 98, 10)
    emboss(c, face, (150, 255, 140), (40, 170, 60), outline=(16, 70, 30), width=3.5)
    c.fill(rect(40, 40, 88, 88, 6).stroke(3), (220, 255, 220), 0.6)
    sparkle(c, 92, 34, 12)


def volcanic_stone(c):
    lava_rock(c)


def sniper(c):
    c.fill(circle(64, 64, 44).stroke(5).grow(1.5), OUTLINE, 0.8)
    c.fill(circle(64, 64, 44).stroke(5), (230, 60, 50))
    for a, b, d, e in ((64, 8, 64, 34), (64, 94, 64, 120), (8, 64, 34, 64), (94, 64, 120, 64)):
        c.fill(segment(a, b, d, e, 5).grow(1.5), OUTLINE, 0.8)
        c.fill(segment(a, b, d, e, 5), (230, 60, 50))
    bullet(c, 64, 64, 84, 18, BRASS, (150, 156, 166))


def growncer(c):
    ball(c, 28, 94, 12, colours=((150, 240, 110), (40, 160, 70)))
    ball(c, 50, 76, 18, colours=((150, 240, 110), (40, 160, 70)))
    ball(c, 84, 52, 30, colours=((150, 240, 110), (40, 160, 70)))
    c.fill(circle(84, 52, 28) & rect(0, 46, 128, 58), (255, 150, 60))


def nuke(c):
    bomb(c, 66, 62, 1.0, ((255, 224, 80), (200, 140, 20)))
    c.fill(circle(70, 60, 15), OUTLINE)
    for a in (0, 120, 240):
        c.fill(wedge(70, 60, 13, a - 120, a - 60), (255, 224, 80))
    c.fill(circle(70, 60, 3.5), (255, 224, 80))
    c.fill(circle(70, 60, 2), OUTLINE)


def child_roller(c, reverse=False):
    wheel(c, 64, 64, 30)
    if reverse:
        arrow = polygon([(20, 96), (44, 82), (44, 90), (84, 90), (84, 102), (44, 102), (44, 110)])
        emboss(c, arrow, (255, 220, 120), (220, 130, 30), width=2.5)


MENU_ICONS = {
    "Simple": simple, "HeavyShot": heavy_shot, "Grenade": grenade, "Shotgun": shotgun, "Roller": roller,
    "Multinade": multinade, "Bouncer": bouncer, "Cluster": cluster, "Breaker": breaker, "Hammer": hammer,
    "Volcano": volcano, "Groller": groller, "Umbrella": umbrella, "RollerCluster": roller_cluster, "Wall": wall,
    "GreenSquare": green_square, "VolcanicStone": volcanic_stone, "Sniper": sniper, "Growncer": growncer,
    "HeavyHammer": lambda c: hammer(c, heavy=True), "MegaCluster": lambda c: cluster(c, mega=True), "Nuke": nuke,
    "SubShell_Breaker": lambda c: drill(c, 64, 64, 0.7),
    "SubShell_Cluster": lambda c: ball(c, 64, 64, 22, colours=((255, 200, 80), (200, 110, 20))),
    "SubShell_Multinade": lambda c: grenade(c, 64, 68, 0.7),
    "SubShell_Pellet": lambda c: ball(c, 64, 64, 18),
    "SubShell_RevRoller": lambda c: child_roller(c, reverse=True),
    "SubShell_Roller": child_roller,
    "SubShell_Umbrella": lambda c: bomb(c, 64, 64, 0.6, ((110, 170, 240), (40, 90, 190)), turn=90),
    "SubShell_VolcanicStone": lambda c: lava_rock(c, 64, 66, 0.65),
    "SubShell_Volcano": lambda c: fireball(c, 64, 70, 0.75),
}


def main():
    for name, draw in MENU_ICONS.items():
        c = Canvas(S, S, S / UNITS)
        draw(c)
        c.save("ShellSprites/" + name)
