#!/usr/bin/env python3
"""Draws the friends tab's and the profile's own art (UI/Friends): the avatar frames of the friend
rows by kind (online, offline, pending), the challenge button by kind, the row plate, the lock and
check marks of the avatar grid and the grid cell. Uses the screen kit's raster helpers.

Run from anywhere: python3 assets/generate_friends_art.py. The outputs are committed; a designer may
replace any of them with hand-made art of the same name.
"""
import sys

sys.dont_write_bytecode = True

from screen_kit_raster import Canvas, circle, emboss, gloss, polygon, rect, segment, vertical

KINDS = {
    "Online": ((132, 214, 86), (52, 150, 52)),
    "Offline": ((150, 156, 170), (88, 94, 108)),
    "Pending": ((246, 196, 96), (205, 128, 44)),
}


def avatar_frame(kind, top, bottom):
    c = Canvas(96, 96)
    ring = circle(48, 47, 44) - circle(48, 47, 37)
    emboss(c, ring, top, bottom, width=2.5)
    c.fill(circle(48, 47, 37), (30, 34, 46))
    c.save("UI/Friends/AvatarFrame" + kind)


def swords(c, colour):
    for ax, ay, bx, by in ((26, 70, 66, 26), (70, 70, 30, 26)):
        c.fill(segment(ax, ay, bx, by, 6), colour)
    for x, y in ((30, 62), (66, 62)):
        c.fill(segment(x - 8, y - 8, x + 8, y + 8, 4), colour)


def challenge_button(kind, top, bottom):
    c = Canvas(96, 96)
    plate = rect(6, 6, 90, 88, 20)
    emboss(c, plate, top, bottom, width=3)
    swords(c, (255, 250, 236))
    c.save("UI/Friends/Challenge" + kind)


def row_plate():
    c = Canvas(96, 64)
    plate = rect(3, 3, 93, 60, 14)
    c.fill(plate.grow(1.5), (24, 28, 38))
    c.fill(plate, vertical(3, 60, (66, 76, 98), (46, 53, 70)))
    gloss(c, plate, inset=3, strength=0.18)
    c.save("UI/Friends/RowPlate", border=[24, 20, 24, 20])


def lock():
    c = Canvas(64, 64)
    c.fill(circle(32, 24, 15) - circle(32, 24, 9) - rect(0, 26, 64, 64), (210, 214, 226))
    body = rect(14, 26, 50, 56, 6)
    emboss(c, body, (246, 196, 96), (205, 128, 44), width=2.5)
    c.fill(circle(32, 38, 4.5), (60, 36, 12))
    c.fill(rect(30, 38, 34, 48, 1.5), (60, 36, 12))
    c.save("UI/Friends/Lock")


def check():
    c = Canvas(64, 64)
    emboss(c, circle(32, 32, 26), (132, 214, 86), (52, 150, 52), width=2.5)
    c.fill(polygon([(18, 33), (27, 42), (46, 22), (50, 26), (27, 50), (14, 37)]), (255, 255, 255))
    c.save("UI/Friends/Check")


def cell():
    c = Canvas(64, 64)
    plate = rect(3, 3, 61, 61, 12)
    c.fill(plate.grow(1.5), (24, 28, 38))
    c.fill(plate, vertical(3, 61, (78, 88, 112), (50, 57, 76)))
    c.save("UI/Friends/Cell", border=[18, 18, 18, 18])


def main():
    for kind, (top, bottom) in KINDS.items():
        avatar_frame(kind, top, bottom)
        challenge_button(kind, top, bottom)
    row_plate()
    lock()
    check()
    cell()


if __name__ == "__main__":
    main()
