"""Writes the tutorial's panel layouts (Screens/Tutorial/<Name>.json), one per authored step.

Every panel is a full-screen root placed on the battle HUD's canvas (the two menu hints on the menu's
canvas) with, in this order:
  0 "Focus": full screen; its child 0 "Pointer" is what a step moves onto its target (the spotlight
    "Hole" and the pointing hand, when the panel has them); in ChooseNickname its child 1 is the
    name input "NameInput";
  1 "Dim" (only in panels without a spotlight that dim the screen): the dimmer;
  "Dialogue": the speech box with the commander, its "Text" and, in panels that the player closes,
    "OkButton", which calls "tutorialPanelOk".
Run from anywhere: python3 assets/tutorial_layouts.py
"""
import json
import os
import sys

sys.dont_write_bytecode = True  # no compiled copy of the menu's module among the assets

from generate_tutorial_art import COVER_H, COVER_W, HOLE_RADIUS
from menu_layouts import at, fill, node

HERE = os.path.dirname(os.path.abspath(__file__))
SCREENS = os.path.join(HERE, "Screens", "Tutorial")

ART = "UI/Tutorial/"
OK_LABEL = "باشه"

# The cover's cut-out radius is this share of the cover sprite's width and height.
HOLE_SHARE_X, HOLE_SHARE_Y = HOLE_RADIUS / COVER_W, HOLE_RADIUS / COVER_H


def hole(radius_x, radius_y):
    """The spotlight: its cut-out has these radii (canvas units) at scale 1."""
    size = [round(radius_x / HOLE_SHARE_X), round(radius_y / HOLE_SHARE_Y)]
    return node("Hole", at([0.5, 0.5], [0, 0], size), image={"sprite": ART + "SpotlightCover"},
                components=[{"type": "TutorialHole"}])


def hand(below=True, gap=96):
    """The pointing hand; its fingertip stops `gap` short of the pointer's middle."""
    if below:
        return node("Hand", at([0.5, 0.5], [0, -gap], [100, 138], [0.5, 1]),
                    image={"sprite": ART + "Hand", "preserveAspect": True, "raycastTarget": False})
    return node("Hand", at([0.5, 0.5], [0, gap], [100, 138], [0.5, 0]),
                image={"sprite": ART + "HandDown", "preserveAspect": True, "raycastTarget": False})


def pointer(rect=None, spotlight=None, with_hand=True, below=True):
    children = []
    if spotlight:
        children.append(hole(*spotlight))
    if with_hand:
        children.append(hand(below, gap=spotlight[1] * 0.7 if spotlight else 96))
    return node("Pointer", rect or at([0.5, 0.5], [0, 0], [0, 0]), children)


def dialogue(text, rect, ok, text_size):
    """The speech box: the commander on the right (the text reads from there), the OK on the left."""
    height = rect["size"][1]
    face = height - 24
    children = [
        node("Commander", at([1, 0.5], [-12, 0], [face, face]),
             image={"sprite": ART + "Commander", "preserveAspect": True, "raycastTarget": False}),
    ]
    left = 36
    if ok:
        left = 36 + 200
    children.append(node("Text", fill(left, 14, face + 30, 14),
                         text={"text": text, "size": text_size, "color": "#ffffff", "font": "NazliBold",
                               "align": "middleRight", "wrap": True, "bestFit": True, "minSize": 22}))
    if ok:
        children.append(node("OkButton", at([0, 0.5], [26, 0], [190, 92]),
                             [node("Label", fill(8, 6, 8, 10),
                                   text={"text": OK_LABEL, "size": 40, "color": "#ffffff", "font": "NazliBold",
                                         "align": "middleCenter"})],
                             image={"sprite": "UI/Kit/ButtonGreen", "type": "sliced"},
                             button={"onClick": "tutorialPanelOk"}))
    return node("Dialogue", rect, children, image={"sprite": ART + "SpeechBox", "type": "sliced"},
                components=[{"type": "TutorialDialogueBox"}])


def dim():
    return node("Dim", None, image={"color": "#000000b0"}, components=[{"type": "TutorialBlackBackground"}])


def name_input():
    # Over the dimmer (which comes after it): its own canvas sorts above the panel's, for its looks and
    # for the touches that focus it.
    return node("NameInput", at([0.5, 0.5], [0, -60], [760, 104]), [
        node("Text", fill(24, 8, 24, 8),
             text={"text": "", "size": 44, "color": "#ffffff", "font": "NazliBold", "align": "middleCenter"}),
        node("Placeholder", fill(24, 8, 24, 8),
             text={"text": "نام تو", "size": 40, "color": "#8a93a6", "font": "Nazli", "align": "middleCenter"}),
    ], canvas={"overrideSorting": True, "sortingOrder": 1}, image={"sprite": "UI/Kit/PanelFrame", "type": "sliced"},
        input={"text": "Text", "placeholder": "Placeholder", "limit": 20})


def panel(name, text, *, box, ok, spotlight=None, with_hand=True, pointer_rect=None, below=True, dimmed=False,
          nickname=False, text_size=44):
    focus = [pointer(pointer_rect, spotlight, with_hand, below)]
    if nickname:
        focus.append(name_input())
    children = [node("Focus", None, focus)]
    if dimmed:
        children.append(dim())
    children.append(dialogue(text, box, ok, text_size))
    return node(name, None, children)


def write(layout):
    os.makedirs(SCREENS, exist_ok=True)
    with open(os.path.join(SCREENS, layout["name"] + ".json"), "w", encoding="utf-8") as f:
        json.dump(layout, f, ensure_ascii=False, indent=1)
        f.write("\n")


# --- where the boxes sit (battle HUD: 1920 x 1080 reference) ----------------------------------------
# The tanks stand on the ground just above the down panel (195 high) and its buttons are in it, so the
# boxes keep to the sky: below the up panel (195 high), or over it while the shell picker fills the
# middle of the screen; a box under a spotlight on the turns count keeps clear of its pointing hand.
HIGH = at([0.5, 1], [0, -214], [1240, 200], [0.5, 1])
TOP = at([0.5, 1], [0, -6], [1240, 186], [0.5, 1])
MIDDLE = at([0.5, 0.5], [0, 40], [1240, 200])
SPOT = (150, 150)

# --- the menu (1280 x 720 reference): the tabs sit between the status bar (96) and the tab bar (104) --
# The battle tab's mode list: 18 in from the tabs' top right corner, 360 wide, buttons 104 high and 14
# apart; the one-versus-one button is the second.
ONE_VS_ONE = at([1, 1], [-18 - 180, -96 - 18 - 104 - 14 - 52], [0, 0])
# The tab bar's toggles: 204 wide, 6 apart from its right edge (8 in), the armory's the second.
ARMORY_TAB = at([1, 0], [-8 - 204 - 6 - 102, 52], [0, 0])


# One row a panel: its name, its line, and how it is laid out (see panel()).
SPOTLIT = dict(box=HIGH, ok=True, spotlight=SPOT, below=False)
SAYS = dict(box=HIGH, ok=False, with_hand=False)
MENU_HINT = dict(ok=True, text_size=32)
PANELS = [
    ("Welcome", "به میدان نبرد خوش آمدی! این تانک توست.", SPOTLIT),
    ("WelcomeEnemy", "این تانک دشمن است. باید نابودش کنی.", SPOTLIT),
    ("WelcomeTurns", "هر بازیکن در نوبت خودش شلیک می‌کند. تعداد نوبت‌ها اینجاست.",
     dict(box=MIDDLE, ok=True, spotlight=SPOT)),
    ("Inputs", "انگشتت را روی صفحه بکش تا زاویه و قدرت شلیک را تنظیم کنی.", dict(box=HIGH, ok=False, below=False)),
    ("AimCorrectly", "نقطه‌های مسیر را روی نقطه ضعف دشمن ببر تا سبز شوند.", SAYS),
    ("Shoot", "حالا دکمه شلیک را بزن!", SAYS),
    ("WaitEnemy", "نوبت حریف است. صبر کن...", SAYS),
    ("MoveTank", "با دکمه‌های حرکت، تانکت را جابه‌جا کن. حواست به سوخت باشد.", SAYS),
    ("ShellButton", "روی دکمه گلوله بزن تا گلوله‌های دیگر را ببینی.", SAYS),
    ("ShellSelection", "یک گلوله انتخاب کن.", dict(SAYS, box=TOP)),
    ("ShootAgain", "شلیک کن و کار دشمن را تمام کن!", SAYS),
    ("ChooseNickname", "یک نام برای خودت انتخاب کن:",
     dict(box=at([0.5, 0.5], [0, 140], [1240, 200]), ok=True, with_hand=False, dimmed=True, nickname=True)),
    ("PlayOneVsOne", "برای بازی با یک حریف واقعی، دکمه نبرد تک به تک را بزن.",
     dict(MENU_HINT, box=at([0.5, 0.5], [-170, -40], [820, 150]), spotlight=(232, 86), pointer_rect=ONE_VS_ONE)),
    ("UseArmory", "در زرادخانه گلوله‌های بیشتری بخر و مجهز شو.",
     dict(MENU_HINT, box=at([0.5, 0.5], [0, 40], [820, 150]), spotlight=(146, 90), pointer_rect=ARMORY_TAB,
          below=False)),
]


def main():
    for name, text, layout in PANELS:
        write(panel(name, text, **layout))


if __name__ == "__main__":
    main()
