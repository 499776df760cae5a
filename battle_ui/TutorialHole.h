#pragma once

#include "platform/core/Component.h"

#include <functional>

// A tutorial panel's spotlight: a dark cover with a round cut-out that closes in on its target when
// shown and opens out when the step ends.
class TutorialHole : public platform::Component {
public:
    float animationDuration = 0.6f;

    // Opens the spotlight out and then runs `then`.
    void fadeOut(std::function<void()> then);
};
