#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

namespace platform {
struct Finger;
}

// The aim arrow of the battle scene: a drag anywhere on the screen turns and stretches it, and its
// direction and length become the player tank's shooting angle and power. Its own z rotation is the
// aim angle; its uniform scale the power factor, 0.2 to 1. It follows the fingers while enabled.
// Per scene: each new arrow takes over `instance`.
class BaseInputHandler : public platform::Component {
public:
    static platform::Ref<BaseInputHandler> instance;
    static constexpr float minPower = 0.2f;
    static constexpr float maxPower = 1;
    // The drag moves the arrow's tip by the finger's pixels times this share of the physics step.
    static constexpr float dragFactor = 0.1f;

    float power = 0;

    void setInitialState(float initialPower, float angle);
    void setRotation(float angle);
    // One drag step of a finger on the screen.
    void fingerDown(const platform::Finger& finger);

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    bool ignores(const platform::Finger& finger) const;
    int subscription_ = -1;
};
