/*
 * Checks on each physics step of a tutorial battle whether an aiming dot, or the path from it to
 * the next dot, lies on the enemy's weak spot. A hit colours the dots green and is passed to the
 * tutorial manager. Each dot remembers its own touch, while the colour is shared by the whole
 * trajectory.
 */
#include "battle_ui/tutorial/TutorialDotScript.h"

#include "battle/GameplayManager.h"
#include "battle/TankTemplate.h"
#include "battle_ui/UIManagerGameplay.h"
#include "battle_ui/tutorial/TutorialManager.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

namespace {

void paintDots(bool green) {
    if (UIManagerGameplay* hud = UIManagerGameplay::instance.get())
        green ? hud->changeDotsColor(0, 1, 0, 1) : hud->changeDotsColor(1, 1, 1, 1);
}

} // namespace

bool TutorialDotScript::criticalSpotAt(platform::Vector2 point) {
    const auto hits = platform::Physics2D::overlapCircleAll(point, dotRadius, 1 << platform::LayerMask::TankHitBox);
    for (platform::Collider2D* c : hits) {
        const platform::GameObject& o = c->gameObject();
        // Both name and tag must match, so a collider of the same name under another tag does not
        // count.
        if (o.name == TankTemplate::criticalHitColliderName && o.tag == enemyTag) return true;
    }
    return false;
}

bool TutorialDotScript::overlapsCriticalSpot() const {
    const platform::Vector2 from = transform().position();
    if (!next || !next->activeInHierarchy()) return criticalSpotAt(from);
    const platform::Vector2 to = next->transform().position();
    // Probes lie at most one radius apart until the cap is reached: a gap of 0.35 gives ceil(3.5)
    // = 4 probes, at 0, 1/4, 2/4 and 3/4 of the way. The end point is left to the next dot. Two
    // dots in one place still give 1 probe.
    const int samples = std::clamp(static_cast<int>(std::ceil((to - from).magnitude() / dotRadius)), 1, maxSamples);
    for (int i = 0; i < samples; ++i)
        if (criticalSpotAt(from + (to - from) * (static_cast<float>(i) / static_cast<float>(samples)))) return true;
    return false;
}

void TutorialDotScript::fixedUpdate() {
    if (!GameplayManager::instance || !GameplayManager::instance->isTutorial) return;
    if (overlapsCriticalSpot()) {
        // Set before the tutorial is told, so that if its answer hides the dots, onDisable still
        // turns them white.
        touching_ = true;
        paintDots(true);
        if (TutorialManager::instance) TutorialManager::instance->aimedCorrectly();
    } else if (touching_) {
        touching_ = false;
        paintDots(false);
    }
}

void TutorialDotScript::onDisable() {
    if (!touching_) return;
    touching_ = false;
    paintDots(false);
}
