#!/usr/bin/env python3
"""Draws the projectiles of the ground-moving, bouncing and splitting shell kinds, their hit effects
and the raised wall, and writes their object templates (builder "ShellPart").

Run from anywhere: python3 assets/generate_ground_movers.py. The outputs are committed; a designer may
replace any picture with hand-made art of the same name, and tune the templates' bodies (mass,
radius, bounciness) by hand.
"""
import json
import math
import os

from generate_toolkit import write_png

HERE = os.path.dirname(os.path.abspath(__file__))
PPU = 100  # pixels a world unit


def ensure(folder):
    os.makedirs(os.path.join(HERE, folder), exist_ok=True)


def disc(path, radius_px, fill, rim, mark=None):
    size = radius_px * 2 + 2
    c = size / 2.0

    def pixel(x, y):
        d = math.hypot(x + 0.5 - c, y + 0.5 - c)
        if d > radius_px:
            return (0, 0, 0, 0)
        if mark == "spoke" and abs(y + 0.5 - c) < radius_px * 0.18:
            return rim + (255,)
        if mark == "cross" and (abs(y + 0.5 - c) < 2 or abs(x + 0.5 - c) < 2):
            return rim + (255,)
        if d > radius_px - 2:
            return rim + (255,)
        return fill + (255,)

    write_png(path, size, size, pixel)


def square(path, half_px, fill, rim):
    size = half_px * 2

    def pixel(x, y):
        edge = min(x, y, size - 1 - x, size - 1 - y)
        return (rim if edge < 2 else fill) + (255,)

    write_png(path, size, size, pixel)


def ring(path, radius_px, color, width):
    size = radius_px * 2 + 2
    c = size / 2.0

    def pixel(x, y):
        d = math.hypot(x + 0.5 - c, y + 0.5 - c)
        if radius_px - width <= d <= radius_px:
            alpha = int(255 * (1 - (radius_px - d) / width * 0.6))
            return color + (alpha,)
        return (0, 0, 0, 0)

    write_png(path, size, size, pixel)


def bricks(path, w, h):
    def pixel(x, y):
        row = y // 20
        offset = 0 if row % 2 == 0 else 20
        if y % 20 < 2 or (x + offset) % 40 < 2:
            return (120, 110, 100, 255)
        return (168, 84, 52, 255)

    write_png(path, w, h, pixel)


def template(name, data):
    data = dict(builder="ShellPart", **data)
    with open(os.path.join(HERE, "ShellPrefabs", name + ".json"), "w") as f:
        json.dump(data, f, indent=2, ensure_ascii=False)
        f.write("\n")


def effect(name, data):
    data = dict(builder="ShellPart", **data)
    with open(os.path.join(HERE, "ShellEffects", name + ".json"), "w") as f:
        json.dump(data, f, indent=2, ensure_ascii=False)
        f.write("\n")


def image(name, sprite, order=5):
    return {"name": name, "sprite": sprite, "sortingOrder": order}


SMOKE = {"name": "Smoke", "particles": {"rate": 25, "lifetime": 0.5, "speed": 0.4, "spread": 60, "size": 0.1,
                                         "endSize": 0.25, "color": [0.55, 0.52, 0.48, 0.7]}}
FUSE = {"name": "Fuse", "active": False, "particles": {"rate": 30, "lifetime": 0.25, "speed": 1.2, "spread": 35,
                                                       "size": 0.05, "endSize": 0.01, "color": [1.0, 0.8, 0.2, 1]}}


def projectile(name, sprite, mass, radius, bounciness=0.0, children=None):
    body = {"body": {"type": "Dynamic", "mass": mass}, "circle": {"radius": radius, "bounciness": bounciness}}
    template(name, dict(layer="Shell", children=children or [image("Image", sprite)], **body))


def main():
    ensure("ShellPrefabs/Images")
    ensure("ShellEffects")
    img = "ShellPrefabs/Images/"

    # Ground movers and bouncers (fired shells: mass 10, like every fired shell).
    disc(img + "Roller.png", 13, (90, 90, 96), (40, 40, 44), "spoke")
    disc(img + "Groller.png", 13, (70, 150, 70), (30, 80, 30), "spoke")
    disc(img + "Bouncer.png", 12, (230, 120, 40), (140, 60, 20))
    disc(img + "Growncer.png", 12, (200, 60, 160), (110, 30, 90))
    square(img + "Hammer.png", 12, (110, 110, 120), (50, 50, 60))
    square(img + "HeavyHammer.png", 14, (80, 80, 95), (35, 35, 45))
    square(img + "GreenSquare.png", 12, (60, 200, 90), (20, 110, 40))
    disc(img + "Grenade.png", 12, (70, 100, 50), (35, 55, 25), "cross")
    disc(img + "Wall.png", 12, (168, 84, 52), (100, 50, 30), "cross")
    projectile("Roller", img + "Roller", 10, 0.12, children=[image("Image", img + "Roller"), SMOKE])
    projectile("Groller", img + "Groller", 10, 0.12, children=[image("Image", img + "Groller")])
    projectile("Bouncer", img + "Bouncer", 10, 0.11, bounciness=0.6)
    projectile("Growncer", img + "Growncer", 10, 0.11, bounciness=0.6)
    projectile("Hammer", img + "Hammer", 10, 0.12)
    projectile("HeavyHammer", img + "HeavyHammer", 10, 0.14)
    projectile("GreenSquare", img + "GreenSquare", 10, 0.12)
    projectile("Grenade", img + "Grenade", 10, 0.11, bounciness=0.3, children=[FUSE, image("Image", img + "Grenade")])
    projectile("Wall", img + "Wall", 10, 0.11)

    # Splitting shells and their sub-shells. Sub-shell masses turn the kinds' force tables into
    # speeds of a few units a second; pellets weigh what the fired shell weighs.
    disc(img + "Multinade.png", 13, (90, 120, 60), (45, 65, 30), "cross")
    disc(img + "Shotgun.png", 10, (150, 40, 40), (80, 20, 20))
    disc(img + "Cluster.png", 13, (200, 170, 50), (120, 95, 20), "cross")
    disc(img + "MegaCluster.png", 15, (220, 140, 30), (130, 80, 10), "cross")
    disc(img + "Umbrella.png", 13, (60, 120, 200), (30, 60, 120), "spoke")
    disc(img + "RollerCluster.png", 13, (120, 120, 140), (60, 60, 80), "cross")
    disc(img + "Volcano.png", 13, (200, 70, 30), (110, 30, 10))
    disc(img + "VolcanicStone.png", 12, (90, 60, 50), (200, 80, 30))
    disc(img + "Breaker.png", 13, (130, 130, 130), (70, 70, 70), "cross")
    disc(img + "SubShell.png", 7, (230, 200, 80), (140, 110, 30))
    disc(img + "SubShell_Pellet.png", 5, (60, 60, 60), (20, 20, 20))
    disc(img + "SubShell_Hot.png", 7, (240, 110, 40), (150, 50, 10))
    projectile("Multinade", img + "Multinade", 10, 0.12, bounciness=0.3,
               children=[FUSE, image("Image", img + "Multinade")])
    projectile("Shotgun", img + "Shotgun", 10, 0.1)
    projectile("Cluster", img + "Cluster", 10, 0.12)
    projectile("MegaCluster", img + "MegaCluster", 10, 0.14)
    projectile("Umbrella", img + "Umbrella", 10, 0.12)
    projectile("RollerCluster", img + "RollerCluster", 10, 0.12)
    projectile("Volcano", img + "Volcano", 10, 0.12)
    projectile("VolcanicStone", img + "VolcanicStone", 10, 0.11, bounciness=0.5)
    projectile("Breaker", img + "Breaker", 10, 0.12)
    projectile("SubShell_Multinade", img + "SubShell", 1.2, 0.07)
    projectile("SubShell_Breaker", img + "SubShell", 1.2, 0.07)
    projectile("SubShell_Volcano", img + "SubShell_Hot", 1.2, 0.07)
    projectile("SubShell_VolcanicStone", img + "SubShell_Hot", 1.2, 0.07)
    projectile("SubShell_Umbrella", img + "SubShell", 3.5, 0.07)
    projectile("SubShell_Cluster", img + "SubShell", 1, 0.07)
    projectile("SubShell_Pellet", img + "SubShell_Pellet", 10, 0.05)
    projectile("SubShell_Roller", img + "Roller", 5, 0.1, children=[image("Image", img + "Roller"), SMOKE])
    projectile("SubShell_RevRoller", img + "Roller", 5, 0.1, children=[image("Image", img + "Roller"), SMOKE])

    # Effects and the raised wall.
    ring("ShellEffects/GrollerSmallHit.png", 40, (120, 220, 90), 10)
    ring("ShellEffects/GrollerBigHit.png", 80, (120, 220, 90), 18)
    ring("ShellEffects/NoImpact.png", 30, (200, 200, 255), 6)
    ring("ShellEffects/UmbrellaOpen.png", 60, (90, 160, 240), 12)
    effect("GrollerSmallHit", {"sprite": "ShellEffects/GrollerSmallHit", "sortingOrder": 20})
    effect("GrollerBigHit", {"sprite": "ShellEffects/GrollerBigHit", "sortingOrder": 20})
    effect("NoImpact", {"sprite": "ShellEffects/NoImpact", "sortingOrder": 20})
    effect("UmbrellaOpen", {"sprite": "ShellEffects/UmbrellaOpen", "sortingOrder": 20})
    effect("VolcanoSmoke", {"particles": {"rate": 12, "lifetime": 2.0, "speed": 0.5, "spread": 20, "size": 0.25,
                                          "endSize": 0.7, "color": [0.35, 0.3, 0.3, 0.6]}})
    bricks("ShellPrefabs/Images/RaisedWall.png", 40, 160)
    # The wall stands on the ground and stops shells like the indestructible floor does.
    template("RaisedWall", {"tag": "IndestructibleGround", "layer": "Ground",
                            "body": {"type": "Static"}, "box": {"size": [0.4, 1.6], "offset": [0, 0.8]},
                            "children": [{"name": "Image", "sprite": "ShellPrefabs/Images/RaisedWall",
                                          "position": [0, 0.8], "sortingOrder": 3}]})


if __name__ == "__main__":
    main()
