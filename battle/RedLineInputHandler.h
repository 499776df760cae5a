#pragma once

#include "battle/I_InputHandler.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// The red-line display of the aim: a sprite drawn from its pivot along its own x axis, laid from the
// player's cannon along the aim; its length and redness grow with the power. Per scene: each new
// display takes over `instance`.
class RedLineInputHandler : public platform::Component, public I_InputHandler {
public:
    static platform::Ref<RedLineInputHandler> instance;

    void UpdateInputs(float angle, float power) override;

protected:
    void awake() override;
    void onDestroy() override;
};
