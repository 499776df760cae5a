#pragma once

#include "platform/core/Component.h"

#include <functional>

// A tutorial panel's speech box: it slides in from the side when shown and out the other way when
// the step ends.
class TutorialDialogueBox : public platform::Component {
public:
    float animationDuration = 0.6f;
    // The box's own world x, remembered when it is shown.
    float positionX = 0;

    // Slides the box out and then runs `then`.
    void fadeOut(std::function<void()> then);
};
