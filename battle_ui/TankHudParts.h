#pragma once

#include "platform/core/Ref.h"

#include <string>

namespace platform {
class GameObject;
class Image;
class Text;
} // namespace platform

// The parts of one floating tank HUD ("Screens/Gameplay/TankHud"), by their names; the children keep
// the order 0 name, 1 frame, 2 health, 3 armour backing, 4 armour, 5 chat bubble (0 sticker, 1 text),
// 6 the angle and power text's parent, 7 the armour-broken mark.
struct TankHudParts {
    platform::Ref<platform::Text> name;
    platform::Ref<platform::Image> health;
    platform::Ref<platform::Image> armorBlack;
    platform::Ref<platform::Image> armor;
    platform::Ref<platform::GameObject> bubble;
    platform::Ref<platform::GameObject> sticker;
    platform::Ref<platform::Text> bubbleText;
    platform::Ref<platform::GameObject> angleParent;
    platform::Ref<platform::Text> angleText;
    platform::Ref<platform::GameObject> armorBroken;
    // The health bar's picture over an enemy.
    std::string enemyHealthSprite;

    static TankHudParts of(platform::GameObject& hud);
};
