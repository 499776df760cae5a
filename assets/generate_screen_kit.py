#!/usr/bin/env python3
"""Draws the screen kit's art and the icons the screens share: the kit's panel parts and
illustrations (UI/Kit), the resource icons and their receive bursts (Icons, Effects), the tab icons,
the rank badges (Badges), the avatars (AvatarSprites) and the menu icons of the shells that had none
(ShellSprites). The drawing itself is in the screen_kit_*.py modules beside this script.

Run from anywhere: python3 assets/generate_screen_kit.py. The outputs are committed; a designer may
replace any of them with hand-made art of the same name (and edit the .sprite.json beside it).
"""
import sys

sys.dont_write_bytecode = True  # no compiled copies of the drawing modules among the assets

import screen_kit_avatars
import screen_kit_badges
import screen_kit_icons
import screen_kit_panels
import screen_kit_scenes
import screen_kit_shells


def main():
    screen_kit_panels.main()
    screen_kit_scenes.main()
    screen_kit_icons.main()
    screen_kit_badges.main()
    screen_kit_avatars.main()
    screen_kit_shells.main()


if __name__ == "__main__":
    main()
