#!/usr/bin/env python3
"""Draws the win chests, the daily-reward boxes and the free-chest cards, synthesises their sounds and
writes the layouts and animations of the chest screens.

Run from anywhere: python3 assets/generate_chests.py. The outputs are committed; a designer may replace
any picture or sound with hand-made art of the same name, and edit the layouts by hand.
"""
import json
import math
import os
import random
import struct
import wave

from screen_kit_raster import (Canvas, OUTLINE, WHITE, circle, emboss, ellipse, polygon, radial, rect, sparkle,
                               star, tone, vertical)

HERE = os.path.dirname(os.path.abspath(__file__))

# --- pictures -------------------------------------------------------------------------------------

METALS = {
    "Bronze": ((205, 127, 50), (120, 66, 24)),
    "Silver": ((222, 226, 232), (128, 136, 150)),
    "Golden": ((255, 214, 64), (196, 128, 10)),
}
WOOD = ((150, 92, 48), (92, 52, 24))


def chest(name, metal, opened):
    c = Canvas(160, 128, 1.0)
    top, bottom = metal
    if opened:
        c.fill(ellipse(80, 52, 58, 30), radial(80, 52, 60, (255, 244, 170, 230), (255, 220, 90, 0)))
        lid = rect(22, 6, 138, 34, 10)
        emboss(c, lid, tone(WOOD[0], 1.1), WOOD[1], width=3.0)
        c.fill(rect(22, 26, 138, 34, 3), top)
        c.fill(rect(26, 50, 134, 66, 4), (60, 32, 12))
        for x, y in ((60, 50), (80, 44), (100, 50)):
            sparkle(c, x, y, 9)
    else:
        lid = rect(20, 30, 140, 66, 14)
        emboss(c, lid, tone(WOOD[0], 1.15), WOOD[1], width=3.0)
        c.fill(rect(20, 56, 140, 66, 2), top)
    body = rect(20, 62, 140, 120, 8)
    emboss(c, body, WOOD[0], WOOD[1], width=3.0)
    for x in (34, 118):
        c.fill(rect(x, 30 if not opened else 62, x + 8, 120, 2), vertical(30, 120, top, bottom))
    c.fill(rect(20, 62, 140, 70, 2), vertical(62, 70, top, bottom))
    lock = rect(68, 58, 92, 84, 5)
    emboss(c, lock, top, bottom, width=2.0, shadow=False)
    c.fill(circle(80, 69, 3.5), OUTLINE)
    c.save("Chests/" + name + ("Open" if opened else "Closed"))


def clock():
    c = Canvas(48, 48, 1.0)
    emboss(c, circle(24, 24, 19), (255, 255, 255), (200, 206, 214), width=2.5)
    c.fill(rect(22.5, 11, 25.5, 25, 1.5), OUTLINE)
    c.fill(rect(23, 22.5, 34, 25.5, 1.5), OUTLINE)
    c.save("Chests/Clock")


def video():
    c = Canvas(48, 48, 1.0)
    emboss(c, rect(4, 9, 44, 39, 7), (255, 96, 96), (190, 30, 40), width=2.5)
    c.fill(polygon([(19, 16), (33, 24), (19, 32)]), WHITE)
    c.save("Chests/Video")


DAY_COLOURS = [(96, 170, 255), (110, 200, 140), (255, 170, 80), (200, 120, 230), (255, 110, 120), (80, 200, 210),
               (255, 205, 60)]


def gift(day, opened):
    c = Canvas(112, 112, 1.0)
    colour = DAY_COLOURS[day % len(DAY_COLOURS)]
    if not opened:
        emboss(c, rect(14, 26, 98, 44, 5), tone(colour, 1.2), colour, width=2.5)
    else:
        c.fill(ellipse(56, 40, 36, 16), radial(56, 40, 38, (255, 246, 190, 220), (255, 230, 120, 0)))
        emboss(c, rect(10, 8, 94, 24, 5), tone(colour, 1.2), colour, width=2.5)
    emboss(c, rect(20, 44, 92, 102, 6), colour, tone(colour, 0.65), width=2.5)
    c.fill(rect(50, 44, 62, 102, 2), (255, 236, 150))
    if not opened:
        c.fill(rect(50, 26, 62, 44, 2), (255, 236, 150))
        c.fill(ellipse(46, 22, 10, 6), (255, 236, 150))
        c.fill(ellipse(66, 22, 10, 6), (255, 236, 150))
    else:
        sparkle(c, 40, 36, 8)
        sparkle(c, 72, 32, 7)
    c.save("DailyReward/%s%d" % ("Opened" if opened else "Closed", day))


def coin_card(n):
    c = Canvas(128, 160, 1.0)
    emboss(c, rect(6, 6, 122, 154, 12), (255, 236, 170), (232, 186, 80), width=3.0)
    random.seed(n)
    coins = [(64, 96)] + [(64 + random.uniform(-34, 34), 112 - random.uniform(0, 56)) for _ in range(2 + 3 * n)]
    for x, y in sorted(coins, key=lambda p: p[1]):
        emboss(c, ellipse(x, y, 17, 11), (255, 220, 60), (200, 140, 10), width=2.0, shadow=False)
    c.save("FreeChest/CoinCard%d" % n)


def gem_card(n):
    c = Canvas(128, 160, 1.0)
    emboss(c, rect(6, 6, 122, 154, 12), (190, 240, 255), (96, 170, 230), width=3.0)
    random.seed(100 + n)
    gems = [(64, 90)] + [(64 + random.uniform(-32, 32), 110 - random.uniform(0, 56)) for _ in range(1 + 2 * n)]
    for x, y in sorted(gems, key=lambda p: p[1]):
        emboss(c, polygon([(x - 12, y - 4), (x - 6, y - 12), (x + 6, y - 12), (x + 12, y - 4), (x, y + 12)]),
               (120, 255, 230), (20, 160, 200), width=2.0, shadow=False)
    c.save("FreeChest/GemCard%d" % n)


def ticket_card():
    c = Canvas(128, 160, 1.0)
    emboss(c, rect(6, 6, 122, 154, 12), (255, 200, 220), (220, 110, 150), width=3.0)
    emboss(c, rect(22, 56, 106, 106, 6), (255, 120, 120), (200, 40, 60), width=2.5)
    c.fill(star(64, 81, 16, 7), (255, 236, 150))
    c.save("FreeChest/TicketCard")


def weapon_card():
    c = Canvas(128, 160, 1.0)
    emboss(c, rect(6, 6, 122, 154, 12), (220, 230, 200), (140, 160, 110), width=3.0)
    for i, x in enumerate((40, 64, 88)):
        emboss(c, rect(x - 9, 50 + 6 * (i % 2), x + 9, 118, 8), (220, 220, 210), (120, 120, 110), width=2.0)
        c.fill(rect(x - 9, 96, x + 9, 106, 0), (200, 60, 40))
    c.save("FreeChest/WeaponCard")


def slot_frame():
    c = Canvas(96, 96, 1.0)
    emboss(c, rect(4, 4, 92, 92, 16), (70, 86, 112), (40, 50, 68), width=3.0, sheen=0.15)
    c.save("Chests/SlotFrame", border=[24, 24, 24, 24])


def pictures():
    for name, metal in METALS.items():
        chest(name, metal, False)
        chest(name, metal, True)
    clock()
    video()
    slot_frame()
    for day in range(7):
        gift(day, False)
        gift(day, True)
    for n in range(7):
        coin_card(n)
        gem_card(n)
    ticket_card()
    weapon_card()


# --- sounds ---------------------------------------------------------------------------------------

RATE = 22050


def write_wav(name, samples):
    path = os.path.join(HERE, "Sounds", name)
    peak = max(1e-9, max(abs(s) for s in samples))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(s / peak * 0.8 * 32767)) for s in samples))


def tone_burst(freqs, seconds, decay, noise=0.0, seed=1):
    rnd = random.Random(seed)
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        f = freqs[min(len(freqs) - 1, int(t / seconds * len(freqs)))]
        s = math.sin(2 * math.pi * f * t) + 0.3 * math.sin(4 * math.pi * f * t) + noise * rnd.uniform(-1, 1)
        out.append(s * math.exp(-t * decay) * min(1.0, t / 0.005))
    return out


def sounds():
    write_wav("chest_idle.wav", [0.4 * math.sin(2 * math.pi * 220 * i / RATE) * (0.6 + 0.4 * math.sin(2 * math.pi * 2 * i / RATE))
                                 for i in range(int(2.0 * RATE))])
    write_wav("chest_tap.wav", tone_burst([180], 0.18, 22, noise=0.6, seed=2))
    write_wav("chest_opening.wav", tone_burst([392, 523, 659, 784], 0.9, 3.5))
    write_wav("chest_prizes.wav", tone_burst([1046, 1318, 1568], 0.45, 6))
    write_wav("daily_start.wav", tone_burst([523, 659], 0.35, 6))
    write_wav("daily_item.wav", tone_burst([1318], 0.15, 18))


# --- layouts --------------------------------------------------------------------------------------

def save_json(path, value):
    full = os.path.join(HERE, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(value, f, ensure_ascii=False, indent=1)
        f.write("\n")


def box(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"anchor": list(anchor), "pivot": list(pivot), "pos": list(pos), "size": list(size)}


def label(name, text, r, size=30, colour="#ffffff", bold=False, rtl=True):
    t = {"text": text, "size": size, "color": colour, "bestFit": True, "minSize": 12}
    if bold:
        t["font"] = "NazliBold"
    if not rtl:
        t["rtl"] = False
    return {"name": name, "rect": r, "text": t}


def picture(name, sprite, r, active=True):
    node = {"name": name, "rect": r, "image": {"sprite": sprite, "preserveAspect": True, "raycastTarget": False}}
    if not active:
        node["active"] = False
    return node


def button(name, sprite, r, text=None, children=None, active=True):
    node = {"name": name, "rect": r, "image": {"sprite": sprite, "type": "sliced"}, "button": {},
            "children": list(children or [])}
    if text:
        node["children"].append(label("Label", text, {"stretch": [10, 8, 10, 6]}, 34, bold=True))
    if not active:
        node["active"] = False
    return node


def dialog(name, title, message, ok, with_value=False, value_icon=None):
    children = [
        {"name": "Header", "rect": box((0.5, 1), (0, -6), (440, 84)),
         "image": {"sprite": "UI/Kit/PanelHeader", "type": "sliced", "raycastTarget": False},
         "children": [label("Title", title, {"stretch": [16, 10, 16, 8]}, 40, "#3b2206", True)]},
        label("Message", message, {"stretch": [56, 200, 56, 110]}, 30),
        button("OkButton", "UI/Kit/ButtonGreen", box((0.5, 0), (150, 34), (260, 84), (0.5, 0)), ok),
        button("CancelButton", "UI/Kit/ButtonRed", box((0.5, 0), (-150, 34), (260, 84), (0.5, 0)), "بستن"),
    ]
    if with_value:
        children.insert(2, label("Value", "", box((0.5, 0.5), (0, -10), (420, 70)), 44, "#ffe27a", True, rtl=True))
        if value_icon:
            children.insert(3, picture("Icon", value_icon, box((0.5, 0.5), (-80, -10), (56, 56))))
    return {"name": name, "active": False, "image": {"color": "#05080cb0"},
            "children": [{"name": "Box", "rect": {"size": [760, 480]},
                          "image": {"sprite": "UI/Kit/PanelFrame", "type": "sliced"}, "children": children}]}


def slot(i):
    x = -354 + 236 * i
    return {
        "name": "Slot%d" % i, "rect": box((0.5, 0.5), (x, 0), (220, 196)),
        "image": {"sprite": "Chests/SlotFrame", "type": "sliced"},
        "children": [
            {"name": "ChestButton", "rect": box((0.5, 0.5), (0, 6), (150, 120)),
             "image": {"sprite": "Chests/BronzeClosed", "preserveAspect": True}, "button": {}},
            {"name": "Timer", "rect": box((0.5, 1), (0, -6), (200, 40), (0.5, 1)),
             "children": [picture("Chest", "Chests/BronzeClosed", box((0, 0.5), (20, 0), (40, 32))),
                          picture("Clock", "Chests/Clock", box((0, 0.5), (54, 0), (30, 30))),
                          label("Time", "", box((0.5, 0.5), (22, 0), (130, 36)), 26, rtl=False)]},
            {"name": "Ready", "rect": box((0.5, 1), (0, -6), (200, 40), (0.5, 1)),
             "children": [picture("Chest", "Chests/BronzeClosed", box((0, 0.5), (20, 0), (40, 32))),
                          label("Label", "آماده", box((0.5, 0.5), (14, 0), (140, 36)), 28, "#9dff8a", True)]},
            button("OpenNowButton", "UI/Kit/ButtonGreen", box((0.5, 0), (-22, 8), (150, 46), (0.5, 0)), None,
                   [label("Price", "", box((0.5, 0.5), (18, 0), (90, 38)), 28, bold=True, rtl=False),
                    picture("Gem", "Icons/Gem", box((0.5, 0.5), (-46, 0), (32, 32)))]),
            button("SkipByVideoButton", "UI/Kit/ButtonBlue", box((1, 0), (-10, 8), (54, 46), (1, 0)), None,
                   [picture("Icon", "Chests/Video", {"stretch": [8, 6, 8, 6]})]),
            label("TapToOpen", "شروع گشایش", box((0.5, 0), (0, 10), (200, 40), (0.5, 0)), 26, "#ffe27a", True),
            {"name": "RedDot", "rect": box((1, 1), (-12, -12), (40, 40)),
             "image": {"sprite": "UI/Kit/RedDot", "raycastTarget": False},
             "components": [{"type": "RedDotNotifScript", "notifType": "MENU_LOOTBOX"}]},
        ],
    }


def win_chest_slots():
    save_json("Screens/Menu/WinChestSlots.json", {
        "name": "WinChestSlots", "rect": box((0.5, 0), (0, 24), (960, 210), (0.5, 0)),
        "components": [{"type": "MenuLootboxesManager"}],
        "children": [
            {"name": "Slots", "children": [slot(i) for i in range(4)]},
            dialog("ConfirmLootboxOpeningPanel", "گشایش صندوق", "گشایش این صندوق این‌قدر زمان می‌برد:", "شروع", True),
            dialog("OpenItNowPanel", "همین حالا باز شود؟", "با این مقدار الماس صندوق همین حالا آماده می‌شود:", "باز کن",
                   True, "Icons/Gem"),
            dialog("ConfirmLootboxSkipByAdPanel", "تماشای ویدیو", "با تماشای یک ویدیو زمان گشایش صندوق کوتاه‌تر می‌شود.",
                   "تماشا"),
            dialog("NotEnoughGemsPanel", "الماس کافی نیست", "برای باز کردن این صندوق الماس کافی ندارید.", "باشه"),
            dialog("WaitForOtherLootboxPanel", "کمی صبر کنید", "صندوق دیگری در حال گشایش است. تا پایان آن صبر کنید.",
                   "باشه"),
        ],
    })


def reward_template(name, icon):
    return {"name": name, "rect": {"size": [130, 150]},
            "children": [picture("Icon", icon, box((0.5, 1), (0, 0), (110, 110), (0.5, 1))),
                         label("Amount", "0", box((0.5, 0), (0, 0), (130, 42), (0.5, 0)), 32, bold=True, rtl=False)]}


def opening_screen(name, component, title):
    places = [{"name": "P%d" % k, "rect": box((0.5, 0.5), (375 - 150 * k, 170), (10, 10))} for k in range(6)]
    sources = [{"type": "AudioSource", "clip": "Sounds/chest_idle.wav", "loop": True},
               {"type": "AudioSource", "clip": "Sounds/chest_tap.wav"},
               {"type": "AudioSource", "clip": "Sounds/chest_prizes.wav"},
               {"type": "AudioSource", "clip": "Sounds/chest_opening.wav"}]
    return {
        "name": name, "active": False, "image": {"color": "#0b1220ee"},
        "components": [{"type": "Animator", "controller": "Animations/LootboxOpening"}] + sources +
                      [{"type": "PanelBackScript"}, {"type": component}],
        "children": [
            label("Title", title, box((0.5, 1), (0, -40), (700, 80), (0.5, 1)), 52, "#f2c14e", True),
            {"name": "Places", "children": places},
            {"name": "Chest", "rect": box((0.5, 0.5), (0, -90), (330, 264)), "image": {"color": "#00000000"},
             "button": {},
             "children": [picture("Locked", "Chests/BronzeClosed", {"stretch": [0, 0, 0, 0]}),
                          picture("Opened", "Chests/BronzeOpen", {"stretch": [0, 0, 0, 0]}, active=False)]},
            label("TapToOpen", "برای باز کردن روی صندوق بزنید", box((0.5, 0), (0, 40), (700, 60), (0.5, 0)), 34),
            {"name": "Rewards"},
            {"name": "Templates", "active": False,
             "children": [reward_template("Coin", "Icons/Coin"), reward_template("Gem", "Icons/Gem"),
                          reward_template("Ticket", "Icons/Ticket"), reward_template("Shell", "Icons/Coin")]},
            button("SkipButton", "UI/Kit/ButtonBlue", box((1, 0), (-40, 36), (220, 80), (1, 0)), "رد کردن",
                   active=False),
            button("OkButton", "UI/Kit/ButtonGreen", box((0.5, 0), (0, 36), (280, 86), (0.5, 0)), "تایید",
                   active=False),
        ],
    }


def menu_lootbox_panel():
    save_json("Screens/Menu/MenuLootboxPanel.json", opening_screen("MenuLootboxPanel", "MenuLootboxPanel", "صندوق پیروزی"))


def day_box(i, coins, gems, tickets):
    def item(name, icon):
        return {"name": name, "rect": {"size": [110, 30]},
                "children": [picture("Icon", icon, box((1, 0.5), (-14, 0), (28, 28))),
                             label("Amount", "0", box((0, 0.5), (44, 0), (76, 28)), 24, rtl=False)]}
    return {
        "name": "Day%d" % i, "rect": box((0.5, 0.5), (-456 + 152 * i, -10), (140, 260)),
        "image": {"sprite": "UI/Kit/PanelFrame", "type": "sliced"}, "button": {},
        "components": [{"type": "Animator", "controller": "Animations/DailyRewardBox"}],
        "children": [
            {"name": "Preview", "rect": box((0.5, 0), (0, 10), (120, 100), (0.5, 0)),
             "list": {"axis": "vertical", "spacing": 2},
             "children": [item("Coin", "Icons/Coin"), item("Gem", "Icons/Gem"), item("Ticket", "Icons/Ticket")]},
            picture("Picture", "DailyReward/Closed%d" % i, box((0.5, 1), (0, -44), (104, 104), (0.5, 1))),
            picture("OpenedMark", "UI/check", box((0.5, 0), (0, 30), (64, 64), (0.5, 0)), active=False),
            label("DayLabel", "روز %d" % (i + 1), box((0.5, 1), (0, -6), (120, 36), (0.5, 1)), 26, "#ffe27a", True),
        ],
    }


def daily_reward_panel():
    places = [{"name": "P%d" % k, "rect": box((0.5, 0.5), (300 - 150 * k, 200), (10, 10))} for k in range(5)]
    save_json("Screens/Menu/DailyRewardPanel.json", {
        "name": "DailyRewardPanel", "active": False, "image": {"color": "#05080cc8"},
        "components": [{"type": "PanelBackScript"}, {"type": "DailyRewardPanel"}],
        "children": [
            {"name": "Sounds", "components": [{"type": "AudioSource", "clip": "Sounds/daily_start.wav"},
                                              {"type": "AudioSource", "clip": "Sounds/daily_item.wav"}]},
            {"name": "Frame", "rect": {"size": [1160, 420]}, "image": {"sprite": "UI/Kit/PanelFrame", "type": "sliced"},
             "children": [{"name": "Header", "rect": box((0.5, 1), (0, -6), (440, 84)),
                           "image": {"sprite": "UI/Kit/PanelHeader", "type": "sliced", "raycastTarget": False},
                           "children": [label("Title", "جایزه روزانه", {"stretch": [16, 10, 16, 8]}, 40, "#3b2206", True)]}]},
            {"name": "Boxes", "children": [day_box(i, 0, 0, 0) for i in range(7)]},
            {"name": "Places", "children": places},
            {"name": "Rewards"},
            {"name": "Templates", "active": False, "children": [reward_template("Shell", "Icons/Coin")]},
            {"name": "CloseButton", "rect": box((0.5, 0.5), (560, 190), (64, 64)),
             "image": {"sprite": "UI/Kit/CloseButton", "preserveAspect": True}, "button": {}},
            {"name": "WaitPanel", "active": False, "image": {"color": "#00000080"},
             "children": [label("Text", "لطفا صبر کنید...", box((0.5, 0.5), (0, 0), (600, 80)), 40)]},
        ],
    })


def free_chest_block():
    save_json("Screens/Menu/FreeChestBlock.json", {
        "name": "FreeChestBlock", "rect": {"size": [280, 330]},
        "components": [{"type": "FreeChestManager"}],
        "children": [{"name": "Block", "children": [
            button("Ready", "UI/Kit/PanelFrame", {"stretch": [0, 0, 0, 0]}, None, [
                label("Title", "صندوق رایگان", box((0.5, 1), (0, -14), (240, 50), (0.5, 1)), 34, "#ffe27a", True),
                picture("Chest", "Chests/GoldenClosed", box((0.5, 0.5), (0, 0), (200, 160))),
                label("Label", "باز کن!", box((0.5, 0), (0, 18), (240, 50), (0.5, 0)), 34, "#9dff8a", True)]),
            {"name": "Waiting", "active": False, "rect": {"stretch": [0, 0, 0, 0]},
             "image": {"sprite": "UI/Kit/PanelFrame", "type": "sliced", "color": "#9aa3b0"},
             "children": [
                 label("Title", "صندوق رایگان", box((0.5, 1), (0, -14), (240, 50), (0.5, 1)), 34, "#ffffff", True),
                 {"name": "Chest", "rect": box((0.5, 0.5), (0, 0), (200, 160)),
                  "image": {"sprite": "Chests/GoldenClosed", "preserveAspect": True, "color": "#8a8a8a",
                            "raycastTarget": False}},
                 label("Timer", "", box((0.5, 0), (0, 18), (240, 50), (0.5, 0)), 32, rtl=False)]},
        ]}],
    })


def free_chest_panel():
    slots = [{"name": "Weapon%d" % k, "rect": box((0.5, 0.5), (88 - 88 * k, 0), (86, 120)),
              "children": [picture("Picture", "Icons/Coin", box((0.5, 1), (0, 0), (80, 80), (0.5, 1))),
                           label("Count", "", box((0.5, 0), (0, 0), (86, 32), (0.5, 0)), 28, "#2b3320", True,
                                 rtl=False)]}
             for k in range(3)]
    save_json("Screens/Menu/FreeChestPanel.json", {
        "name": "FreeChestPanel", "active": False, "image": {"color": "#05080cd8"},
        "components": [{"type": "Animator", "controller": "Animations/FreeChestCard"}, {"type": "PanelBackScript"},
                       {"type": "FreeChestPanel"}],
        "children": [
            label("Title", "جایزه صندوق رایگان", box((0.5, 1), (0, -40), (700, 80), (0.5, 1)), 50, "#f2c14e", True),
            {"name": "Card", "rect": box((0.5, 0.5), (0, 10), (300, 380)),
             "children": [picture("Picture", "FreeChest/CoinCard0", {"stretch": [0, 0, 0, 0]}),
                          label("Amount", "", box((0.5, 0), (0, -60), (300, 60), (0.5, 0)), 44, "#ffffff", True,
                                rtl=False),
                          {"name": "Weapons", "active": False, "rect": box((0.5, 0), (0, 14), (340, 120), (0.5, 0)),
                           "children": slots}]},
            button("ClaimButton", "UI/Kit/ButtonGreen", box((0.5, 0), (0, 30), (280, 86), (0.5, 0)), "دریافت"),
            opening_screen("FreeChestLootboxPanel", "FreeChestLootboxPanel", "صندوق رایگان"),
        ],
    })


def animations():
    active = lambda path, keys: {"path": path, "property": "active", "keys": keys}
    save_json("Animations/LootboxOpening.json", {
        "defaultState": "BattleTab_LootBox_Intro", "parameters": {"isReady": False},
        "states": [
            {"name": "BattleTab_LootBox_Intro", "clip": {"length": 0.5, "tracks": [
                {"path": "Chest", "property": "localScale", "keys": [[0, 0.6], [0.35, 1.06], [0.5, 1]]},
                {"path": "Chest", "property": "localRotation", "keys": [[0, 0]]},
                active("Chest/Locked", [[0, 1]]), active("Chest/Opened", [[0, 0]]), active("OkButton", [[0, 0]])],
                "events": [{"time": 0.05, "name": "playIdleSfx"}]}},
            {"name": "BattleTab_LootBox_Opening", "clip": {"length": 0.32, "loop": True, "tracks": [
                {"path": "Chest", "property": "localRotation", "keys": [[0, 0], [0.08, -6], [0.24, 6], [0.32, 0]]},
                {"path": "Chest", "property": "localScale", "keys": [[0, 1], [0.16, 1.04], [0.32, 1]]}]}},
            {"name": "BattleTab_LootBox_PrizesAppearance", "clip": {"length": 1.3, "tracks": [
                {"path": "Chest", "property": "localRotation", "keys": [[0, 0]]},
                {"path": "Chest", "property": "localScale", "keys": [[0, 1], [0.3, 1.15], [0.5, 1]]},
                active("Chest/Locked", [[0, 1], [0.3, 0]]), active("Chest/Opened", [[0, 0], [0.3, 1]]),
                active("TapToOpen", [[0, 0]]), active("OkButton", [[0, 0], [1.2, 1]])],
                "events": [{"time": 0.28, "name": "PlayOpeningSfx"}, {"time": 0.35, "name": "createShellCounts"}]}},
        ],
        "transitions": [{"from": "BattleTab_LootBox_Opening", "to": "BattleTab_LootBox_PrizesAppearance",
                         "conditions": {"isReady": True}}],
    })
    save_json("Animations/DailyRewardBox.json", {
        "defaultState": "Idle",
        "states": [
            {"name": "Idle", "clip": {"length": 0.1, "tracks": [{"path": "", "property": "localScale", "keys": [[0, 1]]}]}},
            {"name": "RewardIsReady", "clip": {"length": 0.9, "loop": True, "tracks": [
                {"path": "", "property": "localScale", "keys": [[0, 1], [0.45, 1.07], [0.9, 1]]}]}},
        ],
    })
    save_json("Animations/FreeChestCard.json", {
        "defaultState": "Shown", "parameters": {"ClaimClicked": False, "ContainsWeapon": False},
        "states": [
            {"name": "Shown", "clip": {"length": 0.35, "tracks": [
                {"path": "Card", "property": "localScale", "keys": [[0, 0.5], [0.25, 1.05], [0.35, 1]]}]}},
            {"name": "Claimed", "clip": {"length": 0.25, "tracks": [
                {"path": "Card", "property": "localScale", "keys": [[0, 1], [0.25, 0.85]]},
                active("ClaimButton", [[0, 0]])]}},
        ],
        "transitions": [{"from": "Shown", "to": "Claimed", "conditions": {"ClaimClicked": True}},
                        {"from": "Claimed", "to": "Shown", "conditions": {"ClaimClicked": False}}],
    })


def layouts():
    win_chest_slots()
    menu_lootbox_panel()
    daily_reward_panel()
    free_chest_block()
    free_chest_panel()
    animations()


if __name__ == "__main__":
    import sys
    layouts()
    if "--layouts" not in sys.argv:
        sounds()
        pictures()
