/*
 * Shows the player's aim as a sprite set on the cannon, turned to the shot angle, and scaled and
 * reddened by the share of full power. TankController::update pushes both values in, so nothing
 * here polls for them.
 */
#include "battle/RedLineInputHandler.h"

#include "battle/GameplayManager.h"
#include "battle/TankController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/render/SpriteRenderer.h"

platform::Ref<RedLineInputHandler> RedLineInputHandler::instance;

void RedLineInputHandler::awake() { platform::registerSceneInstance(this, instance); }

void RedLineInputHandler::onDestroy() {
    // A newer display may already hold the slot, so it is cleared only while it still points here.
    if (instance.get() == this) instance.reset();
}

void RedLineInputHandler::UpdateInputs(float angle, float power) {
    const GameplayManager* m = GameplayManager::instance.get();
    TankController* tank = m && m->player ? m->player->getComponent<TankController>() : nullptr;
    if (!tank || tank->maxShootingPower <= 0) return;
    if (const platform::Transform* cannon = tank->getCannon()) transform().setPosition(cannon->position());
    transform().setRotation(angle);
    // The check above keeps this from dividing by zero. Power 50 of 200 gives 0.25: a quarter-size
    // sprite coloured (1, 0.75, 0.75).
    const float f = power / static_cast<float>(tank->maxShootingPower);
    if (auto* sprite = getComponent<platform::SpriteRenderer>()) sprite->color = {1, 1 - f, 1 - f, 1};
    transform().setLocalScale({f, f});
}
