/*
 * Looks up its tank once in start, then replaces the running tween in each update with one towards
 * the tank's current direction, so the head follows a moving target with a slight lag.
 */
#include "battle/scenery/ENV_07_PrisonWatchTowers_Rotation.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweening.h"

#include <cmath>
#include <numbers>

void ENV_07_PrisonWatchTowers_Rotation::start() {
    target = platform::GameObject::find(id == 1 ? "PlayerTank" : "EnemyTank0");
}

void ENV_07_PrisonWatchTowers_Rotation::update() {
    if (!target) return;
    const platform::Vector2 d = target->transform().position() - transform().position();
    if (d.magnitude() <= 0) return;
    // The head's up axis points at the target.
    const float angle = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float> - 90.0f;
    // Stops the old tween from competing for the same rotation.
    if (turn_) turn_->kill();
    turn_ = platform::Tweening::rotate(transform(), angle, turnTime);
}
