"""Writes the menu frame's layouts: the status bar, the tab bar, the battle tab with its mode buttons,
the shop tab with its three shop layouts, and the menu's shared panels (Screens/Menu/...).

The menu controller and the shop panels find these nodes by name (and, where a panel's parts are read
by position, by the child order kept here). Run from anywhere: python3 assets/menu_layouts.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SCREENS = os.path.join(HERE, "Screens", "Menu")

WHITE = "#ffffff"
DARK = "#3b2206"
GOLD = "#f2c14e"


def node(name, rect=None, children=None, **widgets):
    n = {"name": name}
    if "active" in widgets:
        n["active"] = widgets.pop("active")
    if rect is not None:
        n["rect"] = rect
    n.update(widgets)
    if children:
        n["children"] = children
    return n


def at(anchor, pos, size, pivot=None):
    return {"anchor": anchor, "pivot": pivot or anchor, "pos": pos, "size": size}


def fill(left=0, bottom=0, right=0, top=0):
    return {"stretch": [left, bottom, right, top]}


def label(name, text, size, rect=None, color=WHITE, font="NazliBold", **extra):
    t = {"text": text, "size": size, "color": color, "font": font}
    t.update(extra)
    return node(name, rect, text=t)


def image(name, sprite, rect=None, children=None, **extra):
    img = {"sprite": sprite}
    active = extra.pop("active", True)
    img.update(extra)
    if active:
        return node(name, rect, children, image=img)
    return node(name, rect, children, image=img, active=False)


def button(name, sprite, rect, action=None, children=None, sliced=False):
    img = {"sprite": sprite}
    if sliced:
        img["type"] = "sliced"
    return node(name, rect, children, image=img, button={"onClick": action} if action else {})


def write(path, layout):
    full = os.path.join(HERE, "Screens", path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(layout, f, ensure_ascii=False, indent=1)
        f.write("\n")


# --- status bar and tab bar -----------------------------------------------------------------------

def resource(name, icon, target, x):
    return node(name, at([1, 0.5], [x, 0], [170, 56]), [
        image("Plate", "UI/Menu/ResourcePlate", fill(), type="sliced", raycastTarget=False),
        image(target, icon, at([0, 0.5], [-6, 0], [64, 64], [0, 0.5]), preserveAspect=True, raycastTarget=False),
        # The scene gives the label its TextSetter for `field`.
        node("Text", fill(60, 4, 14, 4), text={"text": "0", "size": 34, "color": WHITE, "font": "NazliBold",
                                               "rtl": False, "align": "middleCenter"}),
    ])


def status_bar():
    return node("StatusBar", None, [
        image("Plate", "UI/Menu/StatusBar", fill(), type="sliced", raycastTarget=False),
        resource("Coin", "Icons/Coin", "coinTarget", -204),
        resource("Gem", "Icons/Gem", "gemTarget", -390),
        resource("Ticket", "Icons/Ticket", "ticketTarget", -576),
        node("ProfileToggle", at([1, 0.5], [-112, 0], [76, 76]), [
            image("Avatar", "UI/Menu/ProfileButton", fill(), preserveAspect=True),
        ], toggle={"isOn": False}),
        node("XpFactor", at([0, 0.5], [16, 0], [280, 76]), [
            image("Plate", "UI/Menu/ResourcePlate", fill(), type="sliced", raycastTarget=False),
            image("Image", "UI/Menu/XpFactorNone", at([0, 0.5], [4, 0], [68, 68], [0, 0.5]), preserveAspect=True),
            label("Description", "", 24, fill(76, 34, 10, 4), color=GOLD),
            node("RemainingTime", fill(76, 4, 10, 40), text={"text": "", "size": 22, "color": WHITE, "font": "Nazli"}),
        ]),
        dict(button("DailyRewardButton", "UI/Menu/DailyReward", at([0, 0.5], [304, 0], [76, 76], [0, 0.5]),
                    "openDailyReward"), components=[{"type": "Animator", "controller": "Animations/MenuPulse"}]),
        button("SocialMediaButton", "UI/Menu/FreeCoin", at([0, 0.5], [386, 0], [76, 76], [0, 0.5]),
               "openSettingsDropdown", [
                   image("FreeCoinTag", "UI/Menu/FreeTag", at([0.5, 0], [0, -6], [70, 30], [0.5, 0]),
                         [label("Label", "رایگان", 18)]),
               ]),
        # The turbo badge sits on the experience box's upper corner, clear of the missions button.
        image("TurboBadge", "UI/Menu/Turbo", at([0, 0.5], [292, 22], [40, 40], [0.5, 0.5]), active=False,
              preserveAspect=True),
        # The daily missions' button, between the free-coin button and the tickets; the missions layout
        # binds it and writes its counter.
        dict(button("DailyMissionButton", "DailyMissions/Button", at([0, 0.5], [464, 6], [62, 62], [0, 0.5]), None, [
            image("Counter", "UI/Menu/CostPlate", at([0.5, 0], [0, -14], [64, 26], [0.5, 0]), [
                node("Text", fill(2, 0, 2, 0), text={"text": "0/7", "size": 20, "color": WHITE, "font": "NazliBold",
                                                     "rtl": False, "align": "middleCenter"})],
                  type="sliced", raycastTarget=False),
        ]), components=[{"type": "Animator", "controller": "Animations/DailyMissionButton"}]),
    ])


TABS = [("BattleToggle", "Battle", "نبرد"), ("ArmoryToggle", "Armory", "زرادخانه"),
        ("GarageToggle", "Garage", "گاراژ"), ("ShopToggle", "Shop", "فروشگاه"),
        ("FriendsToggle", "Friends", "دوستان"), ("LeaderboardToggle", "Leaderboard", "رتبه‌ها")]


def tab_bar():
    toggles = []
    for i, (name, icon, text) in enumerate(TABS):
        toggles.append(node(name, {"size": [204, 0]}, [
            image("Background", "UI/Menu/TabOff", fill(4, 6, 4, 6), type="sliced"),
            image("Checkmark", "UI/Menu/TabOn", fill(0, 0, 0, 0), type="sliced", raycastTarget=False),
            image("Icon", "Icons/Tabs/" + icon, at([0.5, 1], [0, -8], [64, 64], [0.5, 1]), preserveAspect=True,
                  raycastTarget=False),
            label("Label", text, 24, at([0.5, 0], [0, 6], [200, 30], [0.5, 0])),
        ], toggle={"isOn": i == 0, "graphic": "Checkmark", "inGroup": True}))
    return node("TabBar", None, [
        image("Plate", "UI/Menu/TabBar", fill(), type="sliced", raycastTarget=False),
        node("Toggles", fill(8, 0, 8, 0), toggles, toggleGroup={"allowSwitchOff": False},
             list={"axis": "horizontal", "spacing": 6, "controlCrossSize": True, "reverse": True,
                   "fitContent": False}),
    ])


# --- battle tab -----------------------------------------------------------------------------------

def cost_panel(name="CostPanel"):
    return node(name, at([0, 0.5], [14, 0], [92, 48], [0, 0.5]), [
        image("Plate", "UI/Menu/CostPlate", fill(), type="sliced", raycastTarget=False),
        image("Icon", "Icons/Ticket", at([0, 0.5], [2, 0], [40, 40], [0, 0.5]), preserveAspect=True,
              raycastTarget=False),
        label("Amount", "1", 28, fill(42, 2, 6, 2), rtl=False),
    ])


def mode_button(name, sprite, title, mode, extra, action="modeClicked"):
    return button(name, sprite, {"size": [0, 104]}, {"action": action, "arg": mode},
                  [label("Label", title, 36, fill(110, 8, 20, 8), align="middleRight")] + extra, sliced=True)


def lock(name="Lock"):
    return node(name, fill(), [
        image("Shade", "UI/Menu/LockShade", fill(), type="sliced", raycastTarget=False),
        image("Icon", "UI/Menu/Lock", at([0, 0.5], [24, 0], [56, 56], [0, 0.5]), preserveAspect=True,
              raycastTarget=False),
        label("LevelNeeded", "4", 26, at([0, 0.5], [88, 12], [200, 34], [0, 0.5]), rtl=False, align="middleLeft"),
        label("PlayerLevel", "0", 20, at([0, 0.5], [88, -20], [200, 28], [0, 0.5]), color="#d8d8d8", rtl=False,
              align="middleLeft"),
    ], active=False)


def realtime_button(name, title, mode):
    # The lock comes first: it dims the face and leaves the label readable.
    return button(name, "UI/Menu/ModeRealtime", {"size": [0, 96]}, {"action": "startRealtimeBattle", "arg": mode}, [
        node("Lock", fill(), [
            image("Shade", "UI/Menu/LockShade", fill(), type="sliced", raycastTarget=False),
            image("Icon", "UI/Menu/Lock", at([0, 0.5], [24, 0], [52, 52], [0, 0.5]), preserveAspect=True,
                  raycastTarget=False),
            label("LevelNeeded", "8", 28, at([0, 0.5], [84, 0], [80, 40], [0, 0.5]), rtl=False),
        ], active=False),
        label("Label", title, 28, fill(160, 8, 18, 8), align="middleRight"),
        image("Icon", "UI/Menu/Play", at([0, 0.5], [112, 0], [44, 44], [0, 0.5]), preserveAspect=True,
              raycastTarget=False),
        node("TicketsPanel", at([0, 0.5], [14, 0], [92, 48], [0, 0.5]), [
            image("Plate", "UI/Menu/CostPlate", fill(), type="sliced", raycastTarget=False),
            image("Icon", "Icons/Ticket", at([0, 0.5], [2, 0], [40, 40], [0, 0.5]), preserveAspect=True,
                  raycastTarget=False),
            label("Amount", "2", 28, fill(42, 2, 6, 2), rtl=False),
        ], active=False),
    ], sliced=True)


def social_button(name, sprite, holder, action):
    return button(name, sprite, {"size": [84, 84]}, action, [
        image(holder, "UI/Menu/FreeTag", at([0.5, 0], [0, -10], [80, 30], [0.5, 0]), [
            label("Amount", "150", 20, fill(), rtl=False),
        ]),
    ])


def battle_tab():
    modes = node("Modes", at([1, 1], [-18, -18], [360, 0], [1, 1]), [
        mode_button("TrainingButton", "UI/Menu/ModeTraining", "تمرین", 0, []),
        mode_button("OneVsOneButton", "UI/Menu/Mode1v1", "نبرد تک به تک", 1, [cost_panel()]),
        mode_button("TwoVsTwoButton", "UI/Menu/Mode2v2", "نبرد دو به دو", 2, [
            cost_panel(),
            image("PlayMarker", "UI/Menu/Play", at([0, 0.5], [112, 0], [40, 40], [0, 0.5]), preserveAspect=True,
                  raycastTarget=False),
            lock(),
        ]),
    ], list={"axis": "vertical", "spacing": 14, "controlCrossSize": True, "fitContent": True})
    realtime = node("RealtimeModes", at([0, 1], [18, -18], [380, 0], [0, 1]), [
        realtime_button("Realtime1vs1Button", "همزمان تک به تک", 5),
        realtime_button("Realtime2vs2Button", "همزمان دو به دو", 6),
    ], list={"axis": "vertical", "spacing": 14, "controlCrossSize": True, "fitContent": True})
    social = node("Social", at([0, 0], [18, 150], [200, 84], [0, 0]), [
        social_button("TelegramButton", "UI/Settings/telegram", "TelegramPrizeHolder", "telegramClicked"),
        social_button("InstagramButton", "UI/Settings/instagram", "InstagramPrizeHolder", "instagramClicked"),
    ], list={"axis": "horizontal", "spacing": 16, "controlCrossSize": True, "fitContent": False})
    return node("BattleTab", None, [
        node("BattleCarousel", fill(350, 140, 390, 0), include="Screens/Menu/BattleCarousel"),
        node("WinChestSlots", {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "pos": [0, 4],
                               "size": [-700, 132]}, include="Screens/Menu/WinChestSlots"),
        modes, realtime, social,
        node("EventButtons", None, include="Screens/Menu/EventButtons"),
        image("TurboBadge2", "UI/Menu/TurboWide", at([0.5, 1], [0, -8], [240, 56], [0.5, 1]), active=False,
              preserveAspect=True),
    ])


# --- shop -----------------------------------------------------------------------------------------

def price(sprite="UI/Shop/PricePlate"):
    # The price label is the third child.
    return image("Price", sprite, at([0.5, 0], [0, 12], [170, 50], [0.5, 0]), [
        image("Icon", "Icons/Gem", at([0, 0.5], [6, 0], [38, 38], [0, 0.5]), preserveAspect=True, raycastTarget=False),
        image("Divider", "UI/Shop/Divider", at([0, 0.5], [48, 0], [4, 34], [0, 0.5]), raycastTarget=False),
        label("Label", "0", 30, fill(54, 2, 10, 2), rtl=False),
    ], type="sliced")


def tag_badge():
    return image("Tag", "UI/Shop/TagBadge", at([1, 1], [8, 8], [112, 40], [1, 1]), [
        label("Label", "", 22, fill(6, 2, 6, 2)),
    ], type="sliced", active=False)


def pack_button(name, icon, amount, action, index, size):
    # Parts in order: icon, amount, price, tag badge.
    return button(name, "UI/Shop/PackCard", {"size": size}, {"action": action, "arg": index}, [
        image("Icon", icon, at([0.5, 1], [0, -18], [150, 120], [0.5, 1]), preserveAspect=True, raycastTarget=False),
        node("Amount", at([0.5, 0], [0, 70], [200, 44], [0.5, 0]), [label("Label", amount, 30, fill(), color=DARK)]),
        price(),
        tag_badge(),
    ], sliced=True)


def xp_button(name, index, size):
    # Parts in order: duration, factor, price image (its third child is the price label).
    return button(name, "UI/Shop/PackCardXp", {"size": size}, {"action": "buyXpFactor", "arg": index}, [
        node("Duration", at([0.5, 1], [0, -14], [180, 40], [0.5, 1]), [
            label("Label", "0", 30, fill(96, 0, 0, 0), color="#3c2470", rtl=False, align="middleLeft"),
            label("Hours", "ساعت", 26, fill(0, 0, 88, 0), color="#3c2470", align="middleRight"),
        ]),
        label("Factor", "", 28, at([0.5, 0], [0, 70], [200, 44], [0.5, 0]), color="#3c2470"),
        price(),
        image("Icon", "UI/Shop/XpPack", at([0.5, 1], [0, -58], [110, 82], [0.5, 1]), preserveAspect=True,
              raycastTarget=False),
    ], sliced=True)


def section(name, title, buttons, axis_horizontal, cell):
    lay = {"axis": "horizontal", "spacing": 18, "controlCrossSize": False, "fitContent": True,
           "padding": [10, 10, 0, 0], "reverse": True}
    return node(name, {"size": cell}, [
        image("Header", "UI/Kit/PanelHeader", {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                                "pos": [0, 0], "size": [420 if cell[0] == 0 else min(420, cell[0] - 20), 52]},
              [label("Label", title, 30, fill(10, 2, 10, 2), color=DARK)], type="sliced"),
        node("Buttons", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 1], "pivot": [0.5, 1], "pos": [0, -62],
                         "size": [0, -62]}, buttons, list=lay),
    ])


def coin_section(cell, card):
    icons = ["UI/Shop/CoinPack1", "UI/Shop/CoinPack2", "UI/Shop/CoinPack3", "UI/Shop/CoinPack4"]
    return section("CoinPacks", "سکه", [pack_button("CoinPack%d" % (i + 1), icons[i], "", "buyCoinPackClicked", i, card)
                                         for i in range(3)], True, cell)


def ticket_section(cell, card):
    return section("TicketPack", "بلیط", [pack_button("TicketButton", "UI/Shop/TicketPack", "",
                                                     "buyTicketPackClicked", 0, card)], True, cell)


def xp_section(cell, card):
    return section("XpFactorPacks", "تجربه چند برابر", [xp_button("XpPack%d" % (i + 1), i, card) for i in range(3)],
                   True, cell)


def free_chest(cell):
    return node("FreeChestBlock", {"size": cell}, include="Screens/Menu/FreeChestBlock")


def confirm_panels():
    return [node("AreYouSureToExchangePanel", None, include="Screens/Menu/Panels/ConfirmPanel", active=False),
            node("AreYouSureToExchangeGemWithTicketPanel", None, include="Screens/Menu/Panels/ConfirmPanel",
                 active=False),
            node("AreYouSureToBuyXpFactorPanel", None, include="Screens/Menu/Panels/ConfirmXpFactorPanel",
                 active=False)]


def quick_scroll(vertical):
    anchor = [1, 0.5] if vertical else [0.5, 0]
    return node("QuickScroll", at(anchor, [-8, 0] if vertical else [0, 4], [64, 220] if vertical else [260, 60]), [
        button("Top", "UI/Shop/QuickTop", {"size": [60, 60]}, "setShopPanelScrollValueOnTop"),
        button("Coins", "Icons/Coin", {"size": [60, 60]}, "setShopPanelScrollValueOnCoin"),
        button("Gems", "Icons/Gem", {"size": [60, 60]}, "setShopPanelScrollValueOnGem"),
    ], list={"axis": "vertical" if vertical else "horizontal", "spacing": 10, "controlCrossSize": False,
             "fitContent": False})


def daily_missions_block(horizontal):
    """The shop's copy of the daily missions' count-down, counter and final chest: in the upper corner of
    a column of sections, in the lower corner below sections side by side."""
    chest = lambda name, sprite, active: dict(image(name, sprite, fill(), preserveAspect=True, raycastTarget=False),
                                             **({} if active else {"active": False}))
    place = at([0, 0], [8, 8], [300, 100], [0, 0]) if horizontal else at([0, 1], [8, -8], [300, 112], [0, 1])
    return image("DailyMissions", "UI/Kit/PanelFrame", place, [
        node("FinalChest", at([0, 0.5], [8, 0], [96, 88], [0, 0.5]), [
            chest("Locked", "DailyMissions/ChestLocked", True), chest("Active", "DailyMissions/ChestActive", False),
            chest("Received", "DailyMissions/ChestReceived", False)]),
        node("Counter", at([1, 1], [-10, -12], [180, 40], [1, 1]), [
            node("Text", fill(), text={"text": "0/7", "size": 30, "color": GOLD, "font": "NazliBold", "rtl": False,
                                       "align": "middleCenter"})]),
        node("Timer", at([1, 0], [-10, 12], [180, 40], [1, 0]), [
            node("Time", fill(), text={"text": "", "size": 22, "color": WHITE, "font": "Nazli", "bestFit": True,
                                       "minSize": 12, "align": "middleCenter"},
                 components=[{"type": "UpgradeTimerScript"}])]),
    ], type="sliced", raycastTarget=False)


def shop(name, sections, horizontal):
    content_rect = ({"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "pos": [0, 0], "size": [0, 0]}
                    if horizontal else
                    {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "pos": [0, 0], "size": [0, 0]})
    content = node("Content", content_rect, sections,
                   list={"axis": "horizontal" if horizontal else "vertical", "spacing": 28,
                         "padding": [24, 24, 16, 16], "controlCrossSize": not horizontal, "fitContent": True})
    return node(name, None, [
        node("Scroll", fill(0, 0, 0, 0), [
            node("Viewport", fill(0, 0, 0, 0), [content], mask=True, image={"color": "#00000001"}),
        ], scroll={"content": "Viewport/Content", "viewport": "Viewport", "horizontal": horizontal,
                   "vertical": not horizontal}),
        quick_scroll(not horizontal),
        daily_missions_block(horizontal),
    ] + confirm_panels())


def shops():
    card = [196, 250]
    # The default layout: one column of sections, scrolled up and down.
    write("Menu/Shop/ShopPanel", shop("ShopPanel", [
        xp_section([0, 330], card), coin_section([0, 330], card), free_chest([0, 200]),
        ticket_section([0, 330], card)], False))
    # "group-e": sections side by side, coins first.
    write("Menu/Shop/ShopPanelGroupE", shop("ShopPanelSecondGroup", [
        coin_section([680, 470], card), ticket_section([260, 470], card), free_chest([300, 470]),
        xp_section([680, 470], card)], True))
    # "group-f": the free chest and XP packs first, coins at the far end.
    write("Menu/Shop/ShopPanelGroupF", shop("ShopPanelThirdGroup", [
        free_chest([300, 470]), xp_section([680, 470], card), ticket_section([260, 470], card),
        coin_section([680, 470], card)], True))
    write("Menu/ShopTab", node("ShopTab", None, [
        node("ShopPanel", None, include="Screens/Menu/Shop/ShopPanel", active=False),
        node("ShopPanelSecondGroup", None, include="Screens/Menu/Shop/ShopPanelGroupE", active=False),
        node("ShopPanelThirdGroup", None, include="Screens/Menu/Shop/ShopPanelGroupF", active=False),
    ]))


# --- shared panels --------------------------------------------------------------------------------

def box(children, size=(720, 440), header=None, header_sprite="UI/Kit/PanelHeader"):
    kids = list(children)
    if header is not None:
        kids.append(image("Header", header_sprite, at([0.5, 1], [0, -6], [440, 84], [0.5, 0.5]),
                          [label("Title", header, 40, fill(16, 10, 16, 8), color=DARK)], type="sliced",
                          raycastTarget=False))
    return image("Box", "UI/Kit/PanelFrame", {"size": list(size)}, kids, type="sliced")


def message_label():
    return label("Label", "", 32, fill(56, 130, 56, 70), font="Nazli", bestFit=True, minSize=18, lineSpacing=1.1)


def ok_button(action=None, text="باشه", sprite="UI/Kit/ButtonGreen", x=0):
    return button("OkButton", sprite, at([0.5, 0], [x, 30], [260, 84]), action,
                  [label("Label", text, 36, fill(8, 8, 8, 4))], sliced=True)


def dim(name, children):
    return node(name, None, children, image={"color": "#05080cb0"})


def panels():
    write("Menu/Panels/MessagePanel", dim("MessagePanel", [box([message_label(), ok_button()], header="پیام")]))
    write("Menu/Panels/FailurePanel", dim("FailurePanel", [box([message_label(), ok_button(sprite="UI/Kit/ButtonRed")],
                                                             header="خطا")]))
    write("Menu/Panels/NotEnoughCoinPanel", dim("NotEnoughCoinPanel", [box([
        label("Label", "سکه کافی نداری!", 34, fill(56, 150, 56, 80), font="Nazli"),
        image("Icon", "Icons/Coin", at([0.5, 0.5], [0, 10], [96, 96]), preserveAspect=True, raycastTarget=False),
        button("VideoButton", "UI/Kit/ButtonBlue", at([0.5, 0], [-150, 30], [270, 84]), "watchVideoToGetCoinClicked",
               [label("Label", "سکه با ویدیو", 32, fill(8, 8, 8, 4))], sliced=True),
        ok_button(x=150),
    ], header="کمبود سکه")]))
    write("Menu/Panels/NotEnoughGemPanel", dim("NotEnoughGemPanel", [box([
        label("Label", "الماس کافی نداری!", 34, fill(56, 150, 56, 80), font="Nazli"),
        image("Icon", "Icons/Gem", at([0.5, 0.5], [0, 10], [96, 96]), preserveAspect=True, raycastTarget=False),
        ok_button(),
    ], header="کمبود الماس")]))
    write("Menu/Panels/ConfirmPanel", dim("ConfirmPanel", [box([
        label("Question", "", 34, fill(56, 130, 56, 90), font="Nazli", bestFit=True, minSize=20),
        button("CancelButton", "UI/Kit/ButtonRed", at([0.5, 0], [-150, 30], [250, 84]), None,
               [label("Label", "نه", 36, fill(8, 8, 8, 4))], sliced=True),
        ok_button(text="آره", x=150),
    ], header="خرید")]))
    write("Menu/Panels/ConfirmXpFactorPanel", dim("ConfirmXpFactorPanel", [box([
        label("Question", "با این بسته تا پایان زمانش از هر نبرد تجربه بیشتری می گیری. می خری؟", 32,
              fill(56, 130, 56, 90), font="Nazli", bestFit=True, minSize=20),
        button("CancelButton", "UI/Kit/ButtonRed", at([0.5, 0], [-150, 30], [250, 84]), None,
               [label("Label", "نه", 36, fill(8, 8, 8, 4))], sliced=True),
        ok_button(text="آره", x=150),
    ], header="تجربه چند برابر")]))
    line = lambda name: label(name, "", 32, {"size": [0, 46]}, font="Nazli")
    slots = [node("Slot%d" % (i + 1), {"size": [96, 96]}, [
        image("Icon", "ShellSprites/Simple", fill(8, 20, 8, 0), preserveAspect=True, raycastTarget=False),
        label("Count", "", 24, at([0.5, 0], [0, 0], [90, 28], [0.5, 0]), rtl=False),
    ]) for i in range(5)]
    write("Menu/Panels/PurchaseSucceededPanel", dim("PurchaseSucceededPanel", [
        node("Box", {"size": [720, 500]}, [
            line("Message"), line("Gems"), line("Coins"), line("Tickets"), line("Xp"),
            node("Shells", {"size": [0, 100]}, slots,
                 list={"axis": "horizontal", "spacing": 10, "controlCrossSize": False, "fitContent": False,
                       "reverse": True}),
        ], image={"sprite": "UI/Kit/PanelFrame", "type": "sliced"},
             list={"axis": "vertical", "spacing": 6, "padding": [40, 40, 84, 120], "controlCrossSize": True,
                   "fitContent": False}),
        image("Header", "UI/Kit/PanelHeader", at([0.5, 0.5], [0, 244], [440, 84]),
              [label("Title", "جایزه", 40, fill(16, 10, 16, 8), color=DARK)], type="sliced", raycastTarget=False),
        button("OkButton", "UI/Kit/ButtonGreen", at([0.5, 0.5], [0, -250], [260, 84]), None,
               [label("Label", "باشه", 36, fill(8, 8, 8, 4))], sliced=True),
    ]))
    write("Menu/Panels/LoadingPanel", node("LoadingPanel", None, [
        image("Frame", "UI/Kit/PanelFrame", {"size": [300, 240]}, [
            image("Spinner", "UI/Kit/LoadingSpinner", {"size": [112, 112]}, preserveAspect=True, raycastTarget=False),
            button("CancelButton", "UI/Kit/CloseButton", at([1, 1], [-18, -18], [60, 60], [0.5, 0.5])),
        ], type="sliced"),
    ], image={"color": "#05070cb8"}))
    write("Menu/ReceiveEffect", image("ReceiveEffect", "Icons/Coin", at([0.5, 0.5], [0, 0], [72, 72]),
                                      preserveAspect=True, raycastTarget=False))


def main():
    write("Menu/StatusBar", status_bar())
    write("Menu/TabBar", tab_bar())
    write("Menu/BattleTab", battle_tab())
    shops()
    panels()


if __name__ == "__main__":
    main()
