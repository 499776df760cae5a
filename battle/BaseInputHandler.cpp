/*
 * Turns finger drags into an aim angle and a power factor. While enabled, the component is
 * subscribed to finger updates; each one passes the ignores check, moves the arrow's tip, and the
 * result goes to the player's TankController and to the HUD. The arrow's transform holds the
 * aiming state between drags: the next step starts from its rotation and scale.
 */
#include "battle/BaseInputHandler.h"

#include "battle/BattleDetails.h"
#include "battle/GameplayManager.h"
#include "battle/TankController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "platform/input/TouchGestures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

platform::Ref<BaseInputHandler> BaseInputHandler::instance;

void BaseInputHandler::awake() { platform::registerSceneInstance(this, instance); }

// In a scene change a newer arrow may already have taken over instance, so it is cleared only if
// it still points here.
void BaseInputHandler::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void BaseInputHandler::onEnable() {
    // A subscription id of -1 means none; the check keeps a repeated enable from subscribing
    // twice.
    if (subscription_ >= 0) return;
    // The callback holds a Ref and tests it, so an update that comes after the component's end
    // does nothing.
    platform::Ref<BaseInputHandler> self = this;
    subscription_ = platform::TouchGestures::onFingerUpdate([self](const platform::Finger& f) {
        if (self) self->fingerDown(f);
    });
}

void BaseInputHandler::onDisable() {
    if (subscription_ < 0) return;
    platform::TouchGestures::remove(subscription_);
    subscription_ = -1;
}

void BaseInputHandler::setInitialState(float initialPower, float angle) {
    transform().setRotation(angle);
    transform().setLocalScale({initialPower, initialPower});
}

void BaseInputHandler::setRotation(float angle) { transform().setRotation(angle); }

// Realtime battles accept every drag. In the other modes a missing manager or locked buttons
// refuse it; after that the tutorial lets the HUD decide, while a normal battle refuses fingers
// that went down on the GUI.
bool BaseInputHandler::ignores(const platform::Finger& finger) const {
    if (BattleDetails::instance && BattleDetails::instance->gameMode == common::duneforge::GameMode::Realtime)
        return false;
    const GameplayManager* m = GameplayManager::instance.get();
    if (!m) return true;
    if (m->gameplayHud().areMoveAndShootButtonsLocked()) return true;
    return m->isTutorial ? m->gameplayHud().tutorialLocksInput() : finger.startedOverGui;
}

void BaseInputHandler::fingerDown(const platform::Finger& finger) {
    if (ignores(finger)) return;
    const platform::Vector2 delta = finger.screenDelta();
    if (delta.x == 0 && delta.y == 0) return;
    // Example with a physics step of 0.02: at angle 0 and scale 0.5, a drag of (0, 100) pixels
    // gives the step (0, 0.2). The angle comes from the unit vector, (1, 0.2), about 11.3 degrees;
    // the power comes from the scaled one, (0.5, 0.2), about 0.54. Using the unit vector for the
    // angle keeps turning equally sensitive at any power.
    const float z = transform().rotation() * std::numbers::pi_v<float> / 180.0f;
    const platform::Vector2 u{std::cos(z), std::sin(z)};
    const platform::Vector2 step = delta * (dragFactor * platform::Time::fixedDeltaTime());
    const platform::Vector2 tip = u + step;
    const float angle = std::atan2(tip.y, tip.x) * 180.0f / std::numbers::pi_v<float>;
    setRotation(angle);
    // The clamp stops a drag back towards the base from shrinking the arrow away: a length of 0.1
    // becomes 0.2.
    const float factor = std::clamp((u * transform().localScale().x + step).magnitude(), minPower, maxPower);
    transform().setLocalScale({factor, factor});
    power = factor;
    if (GameplayManager* m = GameplayManager::instance.get()) {
        if (m->player)
            if (auto* tank = m->player->getComponent<TankController>()) tank->setInputs(factor, angle, true);
        m->gameplayHud().inputsChanged(factor, angle);
    }
}
