#!/usr/bin/env python3
"""Draws the daily missions' pictures (the status-bar button, the final chest's three looks, the row marks)
and writes the missions layout (the manager's root with its panel, row template, notice template and the
final chest's opening screen) and its two animations.

Run from anywhere: python3 assets/generate_missions.py. The outputs are committed; a designer may replace
any picture with hand-made art of the same name, and edit the layouts by hand.
"""
import json
import os

from screen_kit_raster import Canvas, OUTLINE, WHITE, circle, emboss, polygon, radial, rect, segment, sparkle, tone, vertical
from generate_chests import box, button, label, picture, reward_template, save_json

HERE = os.path.dirname(os.path.abspath(__file__))

PARCHMENT = ((250, 230, 180), (214, 180, 120))
TEAL = ((70, 200, 190), (20, 120, 120))
GREY = ((170, 176, 186), (104, 110, 122))
GOLD = ((255, 214, 64), (196, 128, 10))


# --- pictures -------------------------------------------------------------------------------------

def scroll_button():
    """The status-bar button: a mission scroll with a tick."""
    c = Canvas(96, 96, 1.0)
    emboss(c, circle(48, 48, 44), TEAL[0], TEAL[1], width=3.0)
    emboss(c, rect(26, 20, 70, 76, 6), PARCHMENT[0], PARCHMENT[1], width=2.5, shadow=False)
    for y in (32, 44):
        c.fill(rect(33, y, 63, y + 4, 2), tone(PARCHMENT[1], 0.7))
    c.fill(segment(36, 60, 45, 68, 5) | segment(45, 68, 62, 50, 5), (40, 150, 60))
    c.save("DailyMissions/Button")


def final_chest(name, body, band, glow=False, tick=False):
    c = Canvas(160, 140, 1.0)
    if glow:
        c.fill(circle(80, 74, 68), radial(80, 74, 70, (255, 244, 170, 220), (255, 220, 90, 0)))
        for x, y in ((28, 30), (132, 36), (120, 112)):
            sparkle(c, x, y, 10)
    top, bottom = body
    emboss(c, rect(22, 34, 138, 70, 14), tone(top, 1.1), bottom, width=3.0)
    emboss(c, rect(22, 66, 138, 122, 8), top, bottom, width=3.0)
    for x in (38, 114):
        c.fill(rect(x, 34, x + 8, 122, 2), vertical(34, 122, band[0], band[1]))
    c.fill(rect(22, 64, 138, 72, 2), vertical(64, 72, band[0], band[1]))
    emboss(c, rect(68, 60, 92, 86, 5), band[0], band[1], width=2.0, shadow=False)
    c.fill(circle(80, 71, 3.5), OUTLINE)
    if tick:
        emboss(c, circle(118, 106, 24), (90, 210, 110), (30, 140, 60), width=2.5)
        c.fill(segment(106, 106, 115, 115, 6) | segment(115, 115, 131, 97, 6), WHITE)
    c.save("DailyMissions/" + name)


def marks():
    c = Canvas(64, 64, 1.0)
    emboss(c, circle(32, 32, 28), (90, 210, 110), (30, 140, 60), width=2.5)
    c.fill(segment(19, 33, 28, 42, 6) | segment(28, 42, 45, 23, 6), WHITE)
    c.save("DailyMissions/Claimed")
    c = Canvas(64, 64, 1.0)
    emboss(c, rect(8, 14, 56, 54, 8), GOLD[0], GOLD[1], width=2.5)
    c.fill(polygon([(20, 30), (32, 42), (44, 30), (40, 26), (32, 34), (24, 26)]), WHITE)
    c.save("DailyMissions/Received")
    c = Canvas(64, 64, 1.0)
    emboss(c, circle(32, 32, 26), (255, 255, 255), (200, 206, 214), width=2.5)
    c.fill(rect(30.5, 15, 33.5, 33, 1.5), OUTLINE)
    c.fill(rect(31, 30.5, 45, 33.5, 1.5), OUTLINE)
    c.save("DailyMissions/Clock")


def pictures():
    scroll_button()
    final_chest("ChestLocked", GREY, ((200, 204, 210), (120, 126, 136)))
    final_chest("ChestActive", ((150, 92, 48), (92, 52, 24)), GOLD, glow=True)
    final_chest("ChestReceived", ((150, 92, 48), (92, 52, 24)), GOLD, tick=True)
    marks()


# --- layouts --------------------------------------------------------------------------------------

def final_chest_looks(size):
    w, h = size
    return [
        picture("Locked", "DailyMissions/ChestLocked", {"stretch": [0, 0, 0, 0]}),
        {"name": "Active", "active": False, "rect": {"stretch": [0, 0, 0, 0]},
         "image": {"sprite": "DailyMissions/ChestActive", "preserveAspect": True}, "button": {}},
        picture("Received", "DailyMissions/ChestReceived", {"stretch": [0, 0, 0, 0]}, active=False),
    ]


def mission_row():
    """A mission row; its parts are read by position: name, status (progress, claim, claimed), reward
    (preview with amount and the coin, gem, weapon and ticket icons; received mark)."""
    icon = lambda name, sprite: picture(name, sprite, box((0, 0.5), (8, 0), (40, 40), (0, 0.5)), active=False)
    return {
        "name": "Mission", "rect": {"size": [0, 60]},
        "image": {"sprite": "UI/Kit/PanelFrame", "type": "sliced"},
        "children": [
            label("Name", "", {"stretch": [350, 6, 24, 6]}, 28, "#ffffff", True),
            {"name": "Status", "rect": box((0, 0.5), (178, 0), (160, 50), (0, 0.5)), "children": [
                {"name": "Progress", "rect": {"stretch": [0, 0, 0, 0]},
                 "image": {"sprite": "UI/Menu/ResourcePlate", "type": "sliced", "raycastTarget": False},
                 "children": [label("Count", "0/0", {"stretch": [8, 4, 8, 4]}, 30, "#ffffff", True, rtl=False)]},
                button("ClaimButton", "UI/Kit/ButtonGreen", {"stretch": [0, 0, 0, 0]}, "دریافت", active=False),
                picture("ClaimedMark", "DailyMissions/Claimed", box((0.5, 0.5), (0, 0), (48, 48)), active=False),
            ]},
            {"name": "Reward", "rect": box((0, 0.5), (12, 0), (156, 50), (0, 0.5)),
             "image": {"sprite": "UI/Menu/CostPlate", "type": "sliced", "raycastTarget": False}, "children": [
                 {"name": "Preview", "rect": {"stretch": [0, 0, 0, 0]}, "children": [
                     label("Amount", "", box((1, 0.5), (-8, 0), (100, 44), (1, 0.5)), 28, "#ffffff", True, rtl=False),
                     icon("Coin", "Icons/Coin"), icon("Gem", "Icons/Gem"), icon("Weapon", "ShellSprites/Simple"),
                     icon("Ticket", "Icons/Ticket")]},
                 picture("ReceivedMark", "DailyMissions/Received", box((0.5, 0.5), (0, 0), (44, 44)), active=False),
             ]},
        ],
    }


def notice():
    """The notice of a completed mission; its second child holds the text."""
    return {
        "name": "MissionCompletedNotification", "rect": box((0.5, 1), (0, -110), (640, 96), (0.5, 1)),
        "image": {"sprite": "UI/Kit/PanelFrame", "type": "sliced", "raycastTarget": False},
        "children": [
            picture("Icon", "DailyMissions/Claimed", box((1, 0.5), (-16, 0), (64, 64), (1, 0.5))),
            label("Text", "", {"stretch": [24, 12, 96, 12]}, 30, "#3b2206", True),
        ],
    }


def opening_panel():
    places = [{"name": "P%d" % k, "rect": box((0.5, 0.5), (375 - 150 * k, 150), (10, 10))} for k in range(6)]
    return {
        "name": "ChestOpeningPanel", "active": False, "image": {"color": "#0b1220ee"},
        "components": [{"type": "Animator", "controller": "Animations/DailyMissionChestOpening"},
                       {"type": "AudioSource", "clip": "Sounds/chest_prizes.wav"},
                       {"type": "AudioSource", "clip": "Sounds/chest_opening.wav"},
                       {"type": "PanelBackScript"}, {"type": "DailyMissionChestOpeningPanel"}],
        "children": [
            label("Title", "صندوق ماموریت های روزانه", box((0.5, 1), (0, -40), (800, 80), (0.5, 1)), 52, "#f2c14e", True),
            {"name": "Places", "children": places},
            {"name": "Chest", "rect": box((0.5, 0.5), (0, -90), (320, 280)),
             "children": [picture("Locked", "DailyMissions/ChestActive", {"stretch": [0, 0, 0, 0]}),
                          picture("Opened", "Chests/GoldenOpen", {"stretch": [0, 0, 0, 0]}, active=False)]},
            {"name": "CreatePos", "rect": box((0.5, 0.5), (0, -60), (10, 10))},
            {"name": "Rewards"},
            {"name": "Templates", "active": False,
             "children": [reward_template("Coin", "Icons/Coin"), reward_template("Gem", "Icons/Gem"),
                          reward_template("Ticket", "Icons/Ticket"), reward_template("Shell", "Icons/Coin")]},
            button("SkipButton", "UI/Kit/ButtonBlue", box((1, 0), (-40, 36), (220, 80), (1, 0)), "رد کردن"),
            button("OkButton", "UI/Kit/ButtonGreen", box((0.5, 0), (0, 36), (280, 86), (0.5, 0)), "تایید", active=False),
        ],
    }


def missions_panel():
    header = {"name": "Header", "rect": box((0.5, 1), (0, -6), (480, 84)),
              "image": {"sprite": "UI/Kit/PanelHeader", "type": "sliced", "raycastTarget": False},
              "children": [label("Title", "ماموریت های روزانه", {"stretch": [16, 10, 16, 8]}, 40, "#3b2206", True)]}
    frame = {"name": "Frame", "rect": {"size": [1160, 640]},
             "image": {"sprite": "UI/Kit/PanelFrame", "type": "sliced"},
             "children": [
                 header,
                 {"name": "Timer", "rect": box((1, 1), (-40, -92), (400, 52), (1, 1)),
                  "image": {"sprite": "UI/Menu/ResourcePlate", "type": "sliced", "raycastTarget": False},
                  "children": [picture("Clock", "DailyMissions/Clock", box((1, 0.5), (-4, 0), (48, 48), (1, 0.5))),
                               dict(label("Time", "", {"stretch": [12, 4, 56, 4]}, 30, "#ffffff", True, rtl=True),
                                    components=[{"type": "UpgradeTimerScript"}])]},
                 {"name": "Counter", "rect": box((0, 1), (40, -92), (200, 52), (0, 1)),
                  "image": {"sprite": "UI/Menu/ResourcePlate", "type": "sliced", "raycastTarget": False},
                  "children": [picture("Icon", "DailyMissions/Button", box((0, 0.5), (4, 0), (48, 48), (0, 0.5))),
                               label("Text", "0/7", {"stretch": [60, 4, 12, 4]}, 32, "#ffffff", True, rtl=False)]},
                 {"name": "FinalChest", "rect": box((0, 0), (40, 40), (200, 170), (0, 0)),
                  "children": final_chest_looks((200, 170))},
                 label("FinalChestLabel", "صندوق پایانی", box((0, 0), (40, 210), (200, 40), (0, 0)), 28, "#ffe27a", True),
                 {"name": "List", "rect": {"stretch": [260, 24, 30, 156]}, "children": [
                     {"name": "Viewport", "rect": {"stretch": [0, 0, 0, 0]}, "mask": True,
                      "image": {"color": "#00000001"}, "children": [
                          {"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                       "pos": [0, 0], "size": [0, 0]},
                           "list": {"axis": "vertical", "spacing": 4, "padding": [4, 4, 4, 4],
                                    "controlCrossSize": True, "fitContent": True}}]}],
                  "scroll": {"content": "Viewport/Content", "viewport": "Viewport", "horizontal": False,
                             "vertical": True}},
                 {"name": "CloseButton", "rect": box((1, 1), (-10, -10), (64, 64), (0.5, 0.5)),
                  "image": {"sprite": "UI/Kit/CloseButton", "preserveAspect": True}, "button": {}},
             ]}
    return {
        "name": "DailyMissionPanel", "active": False, "image": {"color": "#05080cc8"},
        "components": [{"type": "PanelBackScript"}, {"type": "DailyMissionPanel"}],
        "children": [frame, {"name": "Templates", "active": False, "children": [mission_row()]}],
    }


def layouts():
    save_json("Screens/Menu/DailyMissions.json", {
        "name": "DailyMissions", "components": [{"type": "DailyMissionManager"}],
        # The opening screen stands beside the panel, so it shows whether the panel is open or not.
        "children": [missions_panel(), opening_panel(), {"name": "Templates", "active": False, "children": [notice()]}],
    })


def animations():
    active = lambda path, keys: {"path": path, "property": "active", "keys": keys}
    save_json("Animations/DailyMissionButton.json", {
        "defaultState": "noFlash",
        "states": [
            {"name": "noFlash", "clip": {"length": 0.1, "tracks": [{"path": "", "property": "localScale", "keys": [[0, 1]]}]}},
            {"name": "Flash", "clip": {"length": 0.8, "loop": True, "tracks": [
                {"path": "", "property": "localScale", "keys": [[0, 1], [0.4, 1.15], [0.8, 1]]}]}},
        ],
    })
    # 2.5 s: the chest comes in and shakes, bursts open at 1.2 s, the items fly out, OK comes up.
    save_json("Animations/DailyMissionChestOpening.json", {
        "defaultState": "DailyMissionChestUnlock",
        "states": [
            {"name": "DailyMissionChestUnlock", "clip": {"length": 2.5, "tracks": [
                {"path": "Chest", "property": "localScale", "keys": [[0, 0.5], [0.4, 1.08], [0.6, 1], [1.1, 1.1], [1.25, 1]]},
                {"path": "Chest", "property": "localRotation",
                 "keys": [[0, 0], [0.6, 0], [0.7, -6], [0.8, 6], [0.9, -6], [1.0, 6], [1.1, 0]]},
                active("Chest/Locked", [[0, 1], [1.2, 0]]), active("Chest/Opened", [[0, 0], [1.2, 1]]),
                active("SkipButton", [[0, 1], [2.0, 0]]), active("OkButton", [[0, 0], [2.0, 1]])],
                "events": [{"time": 0.9, "name": "AnimEvent_PlayOpenSfx"}, {"time": 1.2, "name": "AnimEvent_ShowRewards"},
                           {"time": 2.4, "name": "stopLootboxErrorCor"}]}},
        ],
    })


if __name__ == "__main__":
    pictures()
    layouts()
    animations()
