#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

// A watch tower's lamp head that keeps turning towards a tank: the player's tank for tower 1, the
// first enemy's for the others.
class ENV_07_PrisonWatchTowers_Rotation : public platform::Component {
public:
    static constexpr float turnTime = 0.1f;

    platform::Ref<platform::GameObject> target;
    int id = 0;

protected:
    void start() override;
    void update() override;

private:
    platform::TweenHandle turn_;
};
