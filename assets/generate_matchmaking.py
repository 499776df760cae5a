#!/usr/bin/env python3
"""Draws the matchmaking panel's art, writes its animations and its layout, and synthesises the radar's beep.

Run from anywhere: python3 assets/generate_matchmaking.py. The outputs are committed; a designer may
replace any of them (UI/MatchMaking/*, Animations/Matchmaking*.json, Screens/MatchMakingPanel.json,
Sounds/radar_beep.wav) with hand-made ones of the same name.
"""
import json
import math
import os

from generate_sounds import RATE, envelope, write_wav
from screen_kit_raster import (OUTLINE, Canvas, circle, emboss, ellipse, gloss, mix, radial, rect, segment, vertical,
                               wedge)

HERE = os.path.dirname(os.path.abspath(__file__))

# The two radars: a green scope for normal matches, an amber one for the single-weapon event.
SCOPES = {
    "RadarNormal": ((18, 70, 52), (6, 30, 24), (96, 236, 150)),
    "RadarWeaponEvent": ((92, 52, 16), (40, 20, 6), (255, 176, 64)),
}
TEAM_COLOURS = {"Blue": ((70, 132, 214), (30, 64, 128)), "Red": ((214, 80, 64), (128, 30, 28))}


# --- art --------------------------------------------------------------------------------------------

def backdrop():
    c = Canvas(32, 360)
    c.fill(rect(0, 0, 32, 360), vertical(0, 360, (28, 34, 52), (46, 38, 36), (70, 52, 34)))
    c.save("UI/MatchMaking/Backdrop")


def scope(name, inner, outer, line):
    size = 360
    h = size / 2
    c = Canvas(size, size)
    c.fill(circle(h, h + 3, h - 4), (0, 0, 0), 0.5, feather=4)
    c.fill(circle(h, h, h - 4), vertical(0, size, (230, 196, 128), (150, 104, 52)))
    c.fill(circle(h, h, h - 14), OUTLINE)
    c.fill(circle(h, h, h - 17), radial(h, h, h - 17, inner, outer))
    for r in (0.25, 0.5, 0.75):
        c.fill(circle(h, h, (h - 17) * r).stroke(1.2), line, 0.45)
    c.fill(segment(h, 20, h, size - 20, 1.2), line, 0.35)
    c.fill(segment(20, h, size - 20, h, 1.2), line, 0.35)
    for k in range(36):
        a = math.radians(k * 10)
        r0, r1 = h - 24, h - (30 if k % 3 == 0 else 27)
        c.fill(segment(h + r0 * math.cos(a), h + r0 * math.sin(a), h + r1 * math.cos(a), h + r1 * math.sin(a), 1.0),
               line, 0.6)
    # A few contacts on the scope.
    for x, y in ((h + 70, h - 52), (h - 96, h + 40), (h + 30, h + 104)):
        c.fill(circle(x, y, 9), radial(x, y, 9, line + (200,), line + (0,)))
        c.fill(circle(x, y, 3), (235, 255, 240))
    gloss(c, circle(h, h, h - 17), inset=6, strength=0.18)
    c.save("UI/MatchMaking/" + name)


def sweep(name, line):
    size = 360
    h = size / 2
    c = Canvas(size, size)
    r = h - 17
    # A fading beam behind its leading edge (the leading edge points up, the beam trails to the left).
    for k in range(12):
        c.fill(wedge(h, h, r, -90 - (k + 1) * 5, -90 - k * 5), line, 0.45 * (1 - k / 12))
    c.fill(segment(h, h, h, h - r, 2.0), line, 0.9)
    c.save("UI/MatchMaking/" + name)


def card(colour, top, bottom):
    w, hgt = 160, 56
    c = Canvas(w, hgt)
    shape = rect(4, 3, w - 4, hgt - 6, 14)
    emboss(c, shape, top, bottom, width=2.5, sheen=0.25)
    c.fill(shape.grow(-5).stroke(1.2), (255, 255, 255), 0.25)
    c.save("UI/MatchMaking/Card" + colour, border=[20, 20, 20, 20])


def avatar_frame():
    c = Canvas(96, 96)
    c.fill(circle(48, 50, 44), (0, 0, 0), 0.45, feather=3)
    c.fill(circle(48, 48, 44), vertical(4, 92, (240, 206, 140), (150, 104, 52)))
    c.fill(circle(48, 48, 38), OUTLINE)
    c.fill(circle(48, 48, 36), (28, 32, 44))
    c.save("UI/MatchMaking/AvatarFrame")


def vs_emblem():
    c = Canvas(160, 160)
    shape = circle(80, 80, 70)
    emboss(c, shape, (255, 214, 96), (214, 110, 30), width=4, sheen=0.4)
    c.fill(circle(80, 80, 58), radial(80, 70, 62, (150, 40, 24), (86, 18, 12)))
    c.fill(circle(80, 80, 58).stroke(1.5), (255, 230, 160), 0.6)
    c.save("UI/MatchMaking/Vs")


def pedestal():
    c = Canvas(220, 60)
    c.fill(ellipse(110, 34, 100, 20), (0, 0, 0), 0.45, feather=6)
    c.fill(ellipse(110, 30, 92, 16), vertical(14, 46, (120, 96, 70), (70, 52, 38)))
    c.fill(ellipse(110, 27, 84, 11), mix((150, 122, 88), (255, 230, 180), 0.2), 0.8)
    c.save("UI/MatchMaking/Pedestal")


def radar_beep():
    seconds = 0.18
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        f = 1320 if t < 0.08 else 1760
        out.append(math.sin(2 * math.pi * f * t) * envelope(t, seconds, 0.004, 0.06))
    write_wav("radar_beep.wav", out)


# --- animations -------------------------------------------------------------------------------------

def clip(name, length, tracks, loop=False, events=None):
    c = {"length": length, "loop": loop, "tracks": tracks}
    if events:
        c["events"] = events
    return {"name": name, "clip": c}


def track(path, prop, keys):
    return {"path": path, "property": prop, "keys": keys}


def animations():
    spin = [[0, 0], [2, -360]]
    radar = {"defaultState": "Search",
             "states": [clip("Search", 2, [track("NormalRadar/Sweep", "localRotation", spin),
                                            track("WeaponEventRadar/Sweep", "localRotation", spin)],
                             loop=True, events=[{"time": 0.05, "name": "playRadarBibBib"}])]}
    card_pulse = {"defaultState": "Searching",
                  "states": [clip("Searching", 1.2, [track("AvatarPart", "localScale", [[0, 1], [0.6, 0.9], [1.2, 1]])],
                                  loop=True)]}
    tank_place = {"defaultState": "Idle",
                  "states": [clip("Idle", 2, [track("", "localScale", [[0, 1], [1, 1.03], [2, 1]])], loop=True)]}
    vs = {"defaultState": "Idle",
          "states": [clip("Idle", 1.6, [track("", "localScale", [[0, 1], [0.8, 1.06], [1.6, 1]])], loop=True),
                     clip("Outro", 0.5, [track("", "localScale", [[0, 1], [0.2, 1.35], [0.5, 1.15]])])]}
    transition = {"defaultState": "Idle",
                  "states": [clip("Idle", 1, [track("", "alpha", [[0, 0], [1, 0]])]),
                             clip("Matchmaking_Transition_Start_02", 1.2, [track("", "alpha", [[0, 0], [1.2, 1]])])]}
    for name, data in (("MatchmakingRadar", radar), ("MatchmakingCard", card_pulse),
                       ("MatchmakingTankPlace", tank_place), ("MatchmakingVs", vs),
                       ("MatchmakingTransition", transition)):
        write_json("Animations/" + name, data)


# --- layout -----------------------------------------------------------------------------------------

def at(x, y, w, h, anchor=(0.5, 0.5)):
    return {"anchor": list(anchor), "pivot": [0.5, 0.5], "pos": [x, y], "size": [w, h]}


def animator(controller):
    return {"type": "Animator", "controller": "Animations/" + controller}


def player_card(name, x, y, colour, searching, active=True):
    node = {"name": name, "active": active, "rect": at(x, y, 340, 104),
            "image": {"sprite": "UI/MatchMaking/Card" + colour, "type": "sliced", "raycastTarget": False},
            "children": [
                {"name": "BadgePart", "rect": at(46, 0, 68, 68, (0, 0.5)),
                 "children": [{"name": "Badge", "image": {"sprite": "Badges/Badge0", "preserveAspect": True,
                                                          "raycastTarget": False}}]},
                {"name": "AvatarPart", "rect": at(-54, 0, 88, 88, (1, 0.5)),
                 "image": {"sprite": "UI/MatchMaking/AvatarFrame", "raycastTarget": False},
                 "children": [{"name": "Avatar", "rect": {"stretch": [8, 8, 8, 8]},
                               "image": {"sprite": "AvatarSprites/Avatar_Soldier", "preserveAspect": True,
                                         "raycastTarget": False}}]},
                {"name": "NamePart", "rect": {"stretch": [86, 14, 104, 14]},
                 "children": [{"name": "Name", "text": {"text": "", "size": 30, "color": "#ffffff",
                                                        "font": "NazliBold", "bestFit": True, "minSize": 16}}]},
            ]}
    if searching:
        node["components"] = [animator("MatchmakingCard")]
    return node


def tank_place(name, x, y, scale_w=1.0):
    return {"name": name, "rect": at(x, y, 240 * scale_w, 160 * scale_w),
            "components": [animator("MatchmakingTankPlace")],
            "children": [{"name": "Pedestal", "rect": at(0, -62 * scale_w, 220 * scale_w, 60 * scale_w),
                          "image": {"sprite": "UI/MatchMaking/Pedestal", "raycastTarget": False}}]}


def radar_picture(name, sprite, sweep_sprite, active):
    return {"name": name, "active": active,
            "image": {"sprite": "UI/MatchMaking/" + sprite, "raycastTarget": False},
            "children": [{"name": "Sweep", "image": {"sprite": "UI/MatchMaking/" + sweep_sprite,
                                                     "raycastTarget": False}}]}


def layout():
    panel = {
        "name": "MatchMakingPanel", "active": False,
        "components": [{"type": "PanelBackScript"}, {"type": "MatchMakingPanel"}],
        "children": [
            {"name": "ScreenDisabler", "active": False, "image": {"color": "#000000b0"}},
            {"name": "Backdrop", "image": {"sprite": "UI/MatchMaking/Backdrop"}},
            {"name": "Title", "rect": at(0, -52, 860, 76, (0.5, 1)),
             "text": {"text": "در جستجوی حریف...", "font": "NazliBold", "size": 46, "color": "#f2c14e"}},
            {"name": "VersusTitle", "active": False, "rect": at(0, -52, 860, 76, (0.5, 1)),
             "text": {"text": "حریف پیدا شد!", "font": "NazliBold", "size": 46, "color": "#ffe9a8"}},
            {"name": "Radar", "rect": at(0, 24, 340, 340),
             "components": [animator("MatchmakingRadar"),
                            {"type": "AudioSource", "clip": "Sounds/radar_beep", "volume": 0.6, "group": "effects"},
                            {"type": "Radar"}],
             "children": [radar_picture("NormalRadar", "RadarNormal", "RadarSweepNormal", True),
                          radar_picture("WeaponEventRadar", "RadarWeaponEvent", "RadarSweepWeaponEvent", False)]},
            {"name": "Tanks", "children": [
                tank_place("TeammateTank1", -290, 118, 0.8),
                tank_place("PlayerTank", -440, 60),
                tank_place("EnemyTank2", 290, 118, 0.8),
                tank_place("EnemyTank1", 440, 60)]},
            {"name": "Cards", "children": [
                player_card("PlayerCard", -410, -150, "Blue", False),
                player_card("TeammateCard1", -410, -262, "Blue", True, active=False),
                player_card("EnemyCard1", 410, -150, "Red", True),
                player_card("EnemyCard2", 410, -262, "Red", True, active=False)]},
            {"name": "Vs", "rect": at(0, 24, 128, 128),
             "image": {"sprite": "UI/MatchMaking/Vs", "raycastTarget": False},
             "components": [animator("MatchmakingVs")],
             "children": [{"name": "Label", "text": {"text": "VS", "font": "NazliBold", "size": 54,
                                                     "color": "#ffe9a8", "rtl": False}}]},
            {"name": "CancelButton", "rect": at(0, 48, 260, 80, (0.5, 0)),
             "image": {"sprite": "UI/Kit/ButtonRed", "type": "sliced"}, "button": {},
             "children": [{"name": "Label", "rect": {"stretch": [8, 8, 8, 4]},
                           "text": {"text": "انصراف", "size": 36, "color": "#ffffff", "font": "NazliBold"}}]},
            {"name": "Transition", "active": False, "image": {"color": "#000000"},
             "components": [animator("MatchmakingTransition")]},
        ]}
    write_json("Screens/MatchMakingPanel", panel)


def write_json(name, data):
    path = os.path.join(HERE, name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    backdrop()
    for name, (inner, outer, line) in SCOPES.items():
        scope(name, inner, outer, line)
        sweep("RadarSweep" + name[len("Radar"):], line)
    for colour, (top, bottom) in TEAM_COLOURS.items():
        card(colour, top, bottom)
    avatar_frame()
    vs_emblem()
    pedestal()
    radar_beep()
    animations()
    layout()


if __name__ == "__main__":
    main()
