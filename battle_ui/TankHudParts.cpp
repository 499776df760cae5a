/*
 * Gathers one HUD's named children into a bundle of references in a single pass, so that
 * createHealthAndArmorBar can copy them without repeating the lookup paths.
 */
#include "battle_ui/TankHudParts.h"

#include "battle_ui/UIManagerGameplay.h"

#include "battle_ui/HudParts.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

TankHudParts TankHudParts::of(platform::GameObject& hud) {
    TankHudParts p;
    p.name = HudParts::find<platform::Text>(hud, "Name");
    p.health = HudParts::find<platform::Image>(hud, "Health");
    p.armorBlack = HudParts::find<platform::Image>(hud, "ArmorBlack");
    p.armor = HudParts::find<platform::Image>(hud, "Armor");
    p.bubble = HudParts::node(hud, "ChatBubble");
    p.sticker = HudParts::node(hud, "ChatBubble/Sticker");
    p.bubbleText = HudParts::find<platform::Text>(hud, "ChatBubble/Text");
    p.angleParent = HudParts::node(hud, "Angle");
    p.angleText = HudParts::find<platform::Text>(hud, "Angle/Text");
    p.armorBroken = HudParts::node(hud, "ArmorBroken");
    // Without a UI manager the sprite name stays empty, which the caller reads as "keep the bar's
    // own picture".
    if (UIManagerGameplay* ui = UIManagerGameplay::instance.get()) p.enemyHealthSprite = ui->redHealthBarForEnemies;
    return p;
}
