/*
 * Opens a panel and moves its pointer onto a tank or the turns counter. The target's place is
 * worked out in the HUD canvas's space, and `pointAt` is static so that other steps can use it on
 * their own panels. When there is no place to point at, the pointer stays where the panel has it.
 */
#include "battle_ui/tutorial/TutorialStep_Welcome.h"

#include "battle/GameplayManager.h"
#include "battle_ui/UIManagerGameplay.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace {

// Empty for NONE and when the HUD, its canvas or the wanted object is absent. ENEMY means the
// first in the battle's list.
std::optional<platform::Vector2> targetPoint(TutorialHoleTarget target) {
    UIManagerGameplay* hud = UIManagerGameplay::instance.get();
    const GameplayManager* battle = GameplayManager::instance.get();
    if (!hud || !hud->hudCanvas) return std::nullopt;
    platform::GameObject* tank = nullptr;
    switch (target) {
    case TutorialHoleTarget::PLAYER: tank = battle ? battle->player.get() : nullptr; break;
    case TutorialHoleTarget::ENEMY:
        tank = battle && !battle->enemies.empty() ? battle->enemies.front().get() : nullptr;
        break;
    case TutorialHoleTarget::TURNS_PANEL:
        // The counter is a UI object already, so its position skips the world-to-UI conversion
        // that a tank's needs.
        if (hud->turnsCountText) return hud->turnsCountText->transform().position();
        return std::nullopt;
    case TutorialHoleTarget::NONE: return std::nullopt;
    }
    if (!tank) return std::nullopt;
    return platform::worldToUISpace(*hud->hudCanvas, tank->transform().position());
}

} // namespace

void TutorialStep_Welcome::onStepStarted() {
    // Must come first, since the pointer is looked up in the panel.
    begin(true, true);
    pointAt(createdPanel.get(), target);
}

void TutorialStep_Welcome::pointAt(platform::GameObject* panel, TutorialHoleTarget target) {
    platform::Transform* focus = panel ? panel->transform().getChild(0) : nullptr;
    platform::Transform* pointer = focus ? focus->getChild(0) : nullptr;
    if (!pointer) return;
    const auto point = targetPoint(target);
    if (!point) return;
    // A new panel is laid out first, so the move counts as the pointer's own place.
    if (auto* canvas = panel->getComponentInParent<platform::Canvas>()) canvas->layout();
    pointer->setPosition(*point);
}

// Names are matched exactly: "player" falls through to NONE and leaves the pointer alone.
void TutorialStep_Welcome::readOwnFields(const nlohmann::json& asset) {
    const std::string name = asset.value("target", std::string("NONE"));
    target = name == "PLAYER" ? TutorialHoleTarget::PLAYER
             : name == "ENEMY" ? TutorialHoleTarget::ENEMY
             : name == "TURNS_PANEL" ? TutorialHoleTarget::TURNS_PANEL
                                     : TutorialHoleTarget::NONE;
}
