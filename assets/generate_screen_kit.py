#!/usr/bin/env python3
"""Draws the screen kit's art and the icons the screens share: the kit's panel parts and
illustrations (UI/Kit), the resource icons and their receive bursts (Icons, Effects), the tab icons,
the rank badges, the avatars and the menu icons of the shells that have none.

Run from anywhere: python3 assets/generate_screen_kit.py. The outputs are committed; a designer may
replace any of them with hand-made art of the same name (and edit the .sprite.json beside it).
"""
import screen_kit_icons
import screen_kit_panels
import screen_kit_scenes


def main():
    screen_kit_panels.main()
    screen_kit_scenes.main()
    screen_kit_icons.main()


if __name__ == "__main__":
    main()
