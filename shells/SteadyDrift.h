#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

// An effect's own motion: it drifts at a steady velocity (a passing aircraft's flight).
class SteadyDrift : public platform::Component {
public:
    platform::Vector2 velocity;

protected:
    void update() override;
};
