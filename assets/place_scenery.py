#!/usr/bin/env python3
"""Stands the scenery props on their map's ground: sets the height of every prop (trees, lamps,
towers, poles) to the lowest point of the ground surface under its foot, a little sunk in.

Run from anywhere after changing a ground or moving a prop sideways: python3 assets/place_scenery.py.
"""
import json
import os

from generate_battle import GROUND_W, hills, plateau, valley

HERE = os.path.dirname(os.path.abspath(__file__))

PIXELS_PER_UNIT = 100
GROUND_TOP = 0.5  # the ground pictures are 6 units tall, centred at y = -2.5
SINK = 0.06       # how far a foot goes into the ground
FOOT = 0.15       # half the width a prop stands on

# Each props file, the ground it stands on and the offset of its root.
PLACEMENTS = [
    ("Scenery/DesertTrees.json", plateau, 0.0),
    ("Scenery/StreetLamps.json", valley, 0.0),
    ("Scenery/GroveTrees.json", hills, 0.0),
    ("Scenery/WatchTowers.json", hills, 0.0),
    ("Scenery/PolesAndCables.json", hills, -0.2),
]


def surface_y(surface, x):
    """The world height of the ground's top at world x."""
    column = min(max(int(round((x + GROUND_W / PIXELS_PER_UNIT / 2) * PIXELS_PER_UNIT)), 0), GROUND_W - 1)
    return GROUND_TOP - surface(column) / PIXELS_PER_UNIT


def foot_y(surface, x):
    samples = [x - FOOT, x - FOOT / 2, x, x + FOOT / 2, x + FOOT]
    return min(surface_y(surface, s) for s in samples) - SINK


def main():
    for path, surface, root_y in PLACEMENTS:
        full = os.path.join(HERE, path)
        with open(full, encoding="utf-8") as f:
            data = json.load(f)
        props = data.get("props") or data.get("poles") or []
        for prop in props:
            x = prop["position"][0]
            prop["position"][1] = round(foot_y(surface, x) - root_y, 3)
        with open(full, "w", encoding="utf-8") as f:
            json.dump(data, f, ensure_ascii=False, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
