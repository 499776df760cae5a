#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

// Keeps the circle that marks the longest red line at the followed object, shifted by `offset`.
class MaxPowerHelperCircle : public platform::Component {
public:
    platform::Ref<platform::GameObject> followed;
    platform::Vector2 offset;

protected:
    void update() override;
};
