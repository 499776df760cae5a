"""Writes the garage, armory and battle-carousel layouts and the showroom tank templates.

Run from anywhere: python3 assets/generate_garage_screens.py
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))

GOLD = "#f2c14e"
PANEL = "#17212bf0"
TRACK = "#0c1218"
WHITE = "#ffffff"
MUTED = "#9fb0bf"


def write(path, node):
    full = os.path.join(HERE, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(node, f, ensure_ascii=False, indent=1)
        f.write("\n")


def rect(pos, size, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"anchor": list(anchor), "pivot": list(pivot), "pos": list(pos), "size": list(size)}


def text(name, value, pos, size, font_size=28, color=WHITE, align=None, anchor=(0.5, 0.5), bold=False):
    t = {"text": value, "size": font_size, "color": color}
    if align:
        t["align"] = align
    if bold:
        t["font"] = "NazliBold"
    return {"name": name, "rect": rect(pos, size, anchor), "text": t}


def image(name, sprite, pos, size, color=None, anchor=(0.5, 0.5), **extra):
    img = {"sprite": sprite, "preserveAspect": True, "raycastTarget": False}
    if color:
        img["color"] = color
    img.update(extra)
    return {"name": name, "rect": rect(pos, size, anchor), "image": img}


def button(name, sprite, pos, size, children, anchor=(0.5, 0.5), active=True):
    node = {"name": name, "rect": rect(pos, size, anchor), "image": {"sprite": sprite, "type": "sliced"},
            "button": {}, "children": children}
    if not active:
        node["active"] = False
    return node


# --- garage: the row action buttons ---------------------------------------------------------------

BUTTON_SIZE = (190, 74)


def upgrade_button():
    return button("UpgradeButton", "UI/Kit/ButtonGreen", (0, 0), BUTTON_SIZE, [
        image("Arrow", "Garage/UpgradeArrow", (-66, 0), (34, 34)),
        {"name": "Increment", "rect": rect((-34, 0), (44, 40)),
         "text": {"text": "", "size": 24, "color": WHITE, "font": "NazliBold", "rtl": False}},
        image("Coin", "Icons/Coin", (14, 0), (30, 30)),
        {"name": "Price", "rect": rect((58, 0), (70, 40)),
         "text": {"text": "0", "size": 26, "color": WHITE, "font": "NazliBold", "rtl": False}},
        {"name": "RedDot", "rect": rect((-8, -8), (30, 30), anchor=(1, 1)),
         "image": {"sprite": "UI/Kit/RedDot", "preserveAspect": True, "raycastTarget": False},
         "components": [{"type": "RedDotNotifScript", "notifType": "TANK_FUEL_UPGRADE"}]},
    ])


def pending_button():
    return button("PendingButton", "UI/Kit/ButtonBlue", (0, 0), BUTTON_SIZE, [
        {"name": "Timer", "rect": rect((0, 16), (170, 30)),
         "text": {"text": "", "size": 24, "color": WHITE, "rtl": False, "font": "NazliBold"}},
        image("Gem", "Icons/Gem", (-22, -16), (26, 26)),
        {"name": "GemPrice", "rect": rect((22, -16), (60, 30)),
         "text": {"text": "0", "size": 24, "color": WHITE, "font": "NazliBold", "rtl": False}},
    ])


def ready_button():
    return button("ReadyButton", "UI/Kit/ButtonGreen", (0, 0), BUTTON_SIZE, [
        image("Wrench", "Garage/Wrench", (-62, 0), (36, 36)),
        text("Label", "تحویل", (18, 0), (120, 44), 28, bold=True),
    ])


def locked_button():
    node = button("LockedButton", "UI/Kit/ButtonBlue", (0, 0), BUTTON_SIZE, [
        text("Label", "", (0, 0), (180, 60), 20, color="#c8ced6"),
    ])
    node["image"]["color"] = "#7d8590"
    node["button"] = {"interactable": False}
    return node


def arrow(name, x, label):
    node = button(name, "UI/Kit/ButtonBlue", (x, 0), (70, 90), [text("Label", label, (0, 0), (60, 80), 44, bold=True)])
    node["children"][0]["text"]["rtl"] = False  # the arrow points where it says, not mirrored
    return node


# --- garage: the tab --------------------------------------------------------------------------------

ROWS = [("ArmorRow", "زره", "Garage/Armor"), ("FuelRow", "سوخت", "Garage/Fuel"), ("MotorRow", "موتور", "Garage/Motor")]


def part_row(name, title, icon, y):
    return {"name": name, "rect": rect((0, y), (600, 112), anchor=(0.5, 1), pivot=(0.5, 1)),
            "image": {"sprite": "UI/panel", "type": "sliced", "color": "#22303d"},
            "children": [
                {"name": "FillBar", "rect": rect((-70, -22), (300, 22)),
                 "image": {"sprite": "UI/bar", "type": "sliced", "color": TRACK},
                 "children": [{"name": "Fill", "rect": {"stretch": [3, 3, 3, 3]},
                               "image": {"sprite": "UI/white", "type": "filled", "fillMethod": "horizontal",
                                         "fill": 0, "color": "#4fc36b"}}]},
                {"name": "Max", "rect": rect((-70, -52), (300, 28)),
                 "text": {"text": "100", "size": 20, "color": MUTED, "align": "middleLeft", "rtl": False}},
                {"name": "Value", "rect": rect((-70, -52), (300, 28)),
                 "text": {"text": "0", "size": 22, "color": WHITE, "align": "middleRight", "rtl": False}},
                {"name": "Slot", "rect": rect((-108, 0), BUTTON_SIZE, anchor=(1, 0.5))},
                {"name": "Loading", "active": False, "rect": rect((-108, 0), (56, 56), anchor=(1, 0.5)),
                 "image": {"sprite": "UI/Kit/LoadingSpinner", "preserveAspect": True, "raycastTarget": False},
                 "components": [{"type": "Rotate"}]},
                text("Title", title, (-100, 22), (160, 40), 30, color=GOLD, align="middleRight", bold=True),
                image("Icon", icon, (50, 0), (64, 64), anchor=(0, 0.5)),
            ]}


def star_bar(name, title, y):
    return {"name": name, "rect": rect((0, y), (360, 40), anchor=(0.5, 1), pivot=(0.5, 1)), "children": [
        text("Title", title, (-8, 0), (110, 40), 24, color=MUTED, align="middleRight", anchor=(1, 0.5)),
        {"name": "Back", "rect": rect((-60, 0), (210, 38)),
         "image": {"sprite": "Garage/StarsEmpty", "raycastTarget": False}},
        {"name": "Fill", "rect": rect((-60, 0), (210, 38)),
         "image": {"sprite": "Garage/StarsFull", "type": "filled", "fillMethod": "horizontal", "fill": 0,
                   "raycastTarget": False}},
    ]}


def skin_button():
    return {"name": "SkinButton", "rect": rect((0, 0), (120, 140)),
            "components": [{"type": "Animator", "controller": "Animations/SkinButton"}],
            "children": [
                {"name": "Inner", "rect": rect((0, 14), (112, 112)), "children": [
                    {"name": "Image", "rect": {"stretch": [0, 0, 0, 0]},
                     "image": {"sprite": "TankSkinBtns/0/0", "preserveAspect": True}, "button": {}},
                    {"name": "Selected", "active": False, "rect": rect((-6, -6), (34, 34), anchor=(1, 1)),
                     "image": {"sprite": "UI/check", "color": "#4fc36b", "raycastTarget": False}},
                    {"name": "Lock", "active": False, "rect": rect((0, 0), (44, 44)),
                     "image": {"sprite": "Garage/Lock", "preserveAspect": True, "raycastTarget": False}},
                ]},
                {"name": "PriceTag", "active": False, "rect": rect((0, 12), (116, 34), anchor=(0.5, 0)),
                 "image": {"sprite": "UI/button", "type": "sliced", "color": "#2b3245"}, "button": {},
                 "children": [
                     {"name": "Price", "rect": rect((-14, 0), (80, 30)),
                      "text": {"text": "", "size": 20, "color": WHITE, "rtl": False}},
                     image("CoinIcon", "Icons/Coin", (38, 0), (24, 24)),
                     image("GemIcon", "Icons/Gem", (38, 0), (24, 24)),
                 ]},
                {"name": "LevelLock", "active": False, "rect": rect((0, 12), (120, 34), anchor=(0.5, 0)),
                 "text": {"text": "", "size": 18, "color": "#ffb0a0"}},
            ]}


def confirm_panel():
    return {"name": "AreYouSurePanel", "active": False, "image": {"color": "#05070cc0"},
            "components": [{"type": "PanelBackScript"}],
            "children": [{"name": "Window", "rect": rect((0, 0), (560, 340)),
                          "image": {"sprite": "UI/Kit/PanelFrame", "type": "sliced"}, "children": [
                text("MainText", "", (0, -60), (480, 60), 34, color=GOLD, anchor=(0.5, 1), bold=True),
                text("SubText", "", (0, -112), (480, 40), 24, color=MUTED, anchor=(0.5, 1)),
                {"name": "CoinPrice", "rect": rect((0, 10), (200, 50)), "children": [
                    image("Icon", "Icons/Coin", (40, 0), (40, 40)),
                    {"name": "Label", "rect": rect((-20, 0), (100, 44)),
                     "text": {"text": "", "size": 32, "color": WHITE, "rtl": False, "font": "NazliBold"}}]},
                {"name": "GemPrice", "rect": rect((0, 10), (200, 50)), "children": [
                    image("Icon", "Icons/Gem", (40, 0), (40, 40)),
                    {"name": "Label", "rect": rect((-20, 0), (100, 44)),
                     "text": {"text": "", "size": 32, "color": WHITE, "rtl": False, "font": "NazliBold"}}]},
                button("Confirm", "UI/Kit/ButtonGreen", (110, 60), (190, 70),
                       [text("Label", "تایید", (0, 0), (180, 60), 30, bold=True)], anchor=(0.5, 0)),
                button("Cancel", "UI/Kit/ButtonRed", (-110, 60), (190, 70),
                       [text("Label", "انصراف", (0, 0), (180, 60), 30, bold=True)], anchor=(0.5, 0)),
            ]}]}


def garage_tab():
    return {"name": "GarageTab", "rect": {"stretch": [0, 0, 0, 0]},
            "components": [{"type": "GaragePanel"},
                           {"type": "AudioSource", "clip": "Sounds/click", "group": "effects"}],
            "children": [
                {"name": "Background", "image": {"color": "#1a242e"}},
                {"name": "Floor", "rect": rect((-300, -90), (560, 60)),
                 "image": {"sprite": "Garage/Turntable", "preserveAspect": True, "raycastTarget": False}},
                {"name": "TanksParent", "rect": rect((-300, 20), (520, 260))},
                {"name": "Carousel", "rect": rect((-300, 20), (700, 100)), "children": [
                    arrow("Prev", -250, "<"), arrow("Next", 250, ">")]},
                {"name": "LevelLock", "active": False, "rect": rect((-300, -150), (340, 56)),
                 "image": {"sprite": "UI/button", "type": "sliced", "color": "#5a2a2a"},
                 "children": [image("Lock", "Garage/Lock", (-140, 0), (36, 36)),
                              text("Label", "", (16, 0), (280, 50), 26, color="#ffd0c0")]},
                button("PurchaseButton", "UI/Kit/ButtonGreen", (-300, -150), (220, 70), [
                    {"name": "Price", "rect": rect((-18, 0), (130, 50)),
                     "text": {"text": "", "size": 30, "color": WHITE, "rtl": False, "font": "NazliBold"}},
                    image("CoinIcon", "Icons/Coin", (66, 0), (36, 36)),
                    image("GemIcon", "Icons/Gem", (66, 0), (36, 36)),
                ], active=False),
                {"name": "Shells", "rect": rect((-300, 240), (360, 84)), "list": {"axis": "horizontal", "spacing": 12},
                 "children": [{"name": "Holder%d" % i, "rect": rect((0, 0), (84, 84)),
                               "image": {"sprite": "UI/panel", "type": "sliced", "color": "#2a3947"},
                               "children": [image("Icon", "ShellSprites/Simple", (0, 0), (64, 64))]}
                              for i in range(3)]},
                {"name": "Skins", "rect": rect((-300, 100), (540, 150), anchor=(0.5, 0)),
                 "list": {"axis": "horizontal", "spacing": 14},
                 "children": [dict(skin_button(), name="Skin%d" % i) for i in range(4)]},
                {"name": "Stars", "rect": rect((320, -40), (600, 150), anchor=(0.5, 1), pivot=(0.5, 1)),
                 "image": {"sprite": "UI/panel", "type": "sliced", "color": "#22303d"},
                 "children": [star_bar("Health", "قدرت", -12), star_bar("Speed", "سرعت", -56),
                              star_bar("Fuel", "مصرف", -100)]},
                {"name": "Rows", "rect": rect((320, -206), (600, 380), anchor=(0.5, 1), pivot=(0.5, 1)),
                 "children": [part_row(n, t, i, -126 * k) for k, (n, t, i) in enumerate(ROWS)]},
                {"name": "Wrench", "active": False, "rect": rect((320, 0), (160, 160)),
                 "image": {"sprite": "Garage/Wrench", "preserveAspect": True, "raycastTarget": False},
                 "components": [{"type": "Rotate"}]},
                {"name": "VfxUpgrade", "active": False, "rect": rect((320, 0), (300, 300)),
                 "image": {"sprite": "Garage/Sparkle", "preserveAspect": True, "raycastTarget": False}},
                confirm_panel(),
            ]}


# --- armory -------------------------------------------------------------------------------------------

def shell_card():
    return {"name": "ShellCard", "rect": rect((0, 0), (1100, 130)),
            "image": {"sprite": "Armory/Card", "type": "sliced"},
            "children": [
                {"name": "IconGroup", "rect": rect((-130, 0), (260, 120), anchor=(1, 0.5)), "children": [
                    image("Icon", "ShellSprites/Simple", (70, 0), (96, 96)),
                    {"name": "NameGroup", "rect": rect((-100, 0), (200, 110)), "children": [
                        text("Name", "", (0, 20), (220, 44), 30, bold=True, align="middleRight"),
                        {"name": "Slots", "rect": rect((0, -26), (220, 30)),
                         "list": {"axis": "horizontal", "spacing": 4, "reverse": True}},
                    ]},
                ]},
                {"name": "CountGroup", "rect": rect((-20, 0), (170, 100)), "children": [
                    text("Caption", "موجودی", (0, 26), (160, 34), 22, color=MUTED),
                    {"name": "Count", "rect": rect((0, -14), (160, 50)),
                     "text": {"text": "0", "size": 38, "color": WHITE, "font": "NazliBold", "rtl": False}},
                    {"name": "FlyTarget", "rect": rect((0, -14), (10, 10))},
                ]},
                {"name": "PriceGroup", "rect": rect((-270, 0), (170, 100)), "children": [
                    image("Coin", "Icons/Coin", (46, 0), (38, 38)),
                    {"name": "Price", "rect": rect((-20, 0), (110, 50)),
                     "text": {"text": "0", "size": 32, "color": GOLD, "font": "NazliBold"}},
                ]},
                button("BuyButton", "UI/Kit/ButtonGreen", (120, 0), (180, 78),
                       [text("Label", "خرید", (0, 0), (170, 70), 32, bold=True)], anchor=(0, 0.5)),
                {"name": "Lock", "active": False, "rect": rect((120, 0), (190, 84), anchor=(0, 0.5)),
                 "image": {"sprite": "UI/button", "type": "sliced", "color": "#3a2426ee"},
                 "children": [image("Icon", "Garage/Lock", (-58, 0), (40, 40)),
                              text("Label", "", (20, 0), (120, 60), 26, color="#ffd0c0")]},
                {"name": "RedDot", "rect": rect((-10, -10), (34, 34), anchor=(1, 1)),
                 "image": {"sprite": "UI/Kit/RedDot", "preserveAspect": True, "raycastTarget": False},
                 "components": [{"type": "RedDotNotifScript", "notifType": "NEW_SHELL"}]},
            ]}


def separator(name, label, color):
    return {"name": name, "rect": rect((0, 0), (1100, 64)), "children": [
        {"name": "Line", "rect": rect((0, 0), (1100, 6)), "image": {"sprite": "UI/white", "color": color}},
        {"name": "Tag", "rect": rect((0, 0), (300, 52)), "image": {"sprite": "Armory/SeparatorTag", "type": "sliced", "color": color},
         "children": [text("Label", label, (0, 0), (280, 50), 28, bold=True)]},
    ]}


def armory_tab():
    return {"name": "ArmoryTab", "rect": {"stretch": [0, 0, 0, 0]},
            "components": [{"type": "ArmoryPanel"}],
            "children": [
                {"name": "Background", "image": {"color": "#1a242e"}},
                {"name": "Scroll", "rect": {"stretch": [60, 20, 60, 130]},
                 "scroll": {"content": "Viewport/Content", "viewport": "Viewport", "vertical": True, "horizontal": False},
                 "children": [{"name": "Viewport", "rect": {"stretch": [0, 0, 0, 0]}, "mask": True,
                               "image": {"color": "#00000001"},
                               "children": [{"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1],
                                                                          "pivot": [0.5, 1], "pos": [0, 0], "size": [0, 0]},
                                             "list": {"axis": "vertical", "spacing": 12, "padding": [0, 0, 8, 8],
                                                      "fitContent": True}}]}]},
            ]}


# --- battle tab carousel ----------------------------------------------------------------------------

def battle_carousel():
    return {"name": "BattleCarousel", "rect": rect((0, 40), (760, 320)),
            "components": [{"type": "BattlePanel"}],
            "children": [
                {"name": "Floor", "rect": rect((0, -90), (560, 60)),
                 "image": {"sprite": "Garage/Turntable", "preserveAspect": True, "raycastTarget": False}},
                {"name": "TanksParent", "rect": rect((0, 0), (520, 260))},
                arrow("Prev", -330, "<"), arrow("Next", 330, ">"),
                button("GarageButton", "UI/Kit/ButtonGreen", (0, 0), (300, 150), [
                    image("Icon", "Icons/Tabs/Garage", (0, 22), (70, 70)),
                    text("Label", "تانک های بیشتر در گاراژ", (0, -42), (280, 50), 24, bold=True),
                ], active=False),
            ]}


# --- showroom tank templates ------------------------------------------------------------------------

def tank_template(k):
    body, cannon = "Battle/Tank%dBody" % k, "Battle/Tank%dCannon" % k
    wheels = [{"name": "Wheel%d" % i, "rect": rect((-96 + 64 * i, -58), (56, 56)),
               "image": {"sprite": "Battle/Wheel", "raycastTarget": False}} for i in range(4)]
    parts = [{"name": "Cannon", "rect": {"anchor": [0.5, 0.5], "pivot": [0, 0.5], "pos": [0, 40], "size": [168, 28]},
              "image": {"sprite": cannon, "raycastTarget": False}},
             {"name": "Body", "rect": rect((0, 0), (280, 112)), "image": {"sprite": body}}] + wheels
    return {"builder": "ShowroomTank", "scaleInBattleTab": 1.1, "rotationSpeed": 20,
            "spriteBody": body, "spriteCannon": cannon,
            "layout": {"name": "Stand", "rect": rect((0, 0), (300, 200)), "children": [
                {"name": "Model", "rect": rect((0, 0), (300, 200)), "children": [
                    {"name": "Spin", "rect": rect((0, 0), (300, 200)), "children": parts}]}]}}


def main():
    write("Screens/Menu/Garage/UpgradeButton", upgrade_button())
    write("Screens/Menu/Garage/PendingButton", pending_button())
    write("Screens/Menu/Garage/ReadyButton", ready_button())
    write("Screens/Menu/Garage/LockedButton", locked_button())
    write("Screens/Menu/GarageTab", garage_tab())
    write("Screens/Menu/Armory/ShellCard", shell_card())
    write("Screens/Menu/Armory/FullShell", image("FullShell", "Armory/SlotFull", (0, 0), (26, 26)))
    write("Screens/Menu/Armory/EmptyShell", image("EmptyShell", "Armory/SlotEmpty", (0, 0), (26, 26)))
    write("Screens/Menu/Armory/FlyingShell", image("FlyingShell", "ShellSprites/Simple", (0, 0), (60, 60)))
    write("Screens/Menu/Armory/SpecialSeparator", separator("SpecialSeparator", "سلاح های ویژه تانک", "#b5672c"))
    write("Screens/Menu/Armory/CommonSeparator", separator("CommonSeparator", "سلاح های عمومی", "#2f6f9f"))
    write("Screens/Menu/Armory/EmptyPanel", {"name": "EmptyPanel", "rect": rect((0, 0), (1100, 120))})
    write("Screens/Menu/ArmoryTab", armory_tab())
    write("Screens/Menu/BattleCarousel", battle_carousel())
    for k in range(5):
        write("TankPrefab/%d" % k, tank_template(k))
    write("Animations/SkinButton", {"defaultState": "close", "states": [
        {"name": "open", "clip": {"length": 0.15, "tracks": [
            {"path": "Inner", "property": "localScale.x", "keys": [[0, 1], [0.15, 1.12]]},
            {"path": "Inner", "property": "localScale.y", "keys": [[0, 1], [0.15, 1.12]]}]}},
        {"name": "close", "clip": {"length": 0.15, "tracks": [
            {"path": "Inner", "property": "localScale.x", "keys": [[0, 1.12], [0.15, 1]]},
            {"path": "Inner", "property": "localScale.y", "keys": [[0, 1.12], [0.15, 1]]}]}}]})


if __name__ == "__main__":
    main()
