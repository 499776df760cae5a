#pragma once

#include "battle_ui/TutorialOverlayTween.h"
#include "platform/core/Component.h"

#include <functional>

// A tutorial panel's spotlight: a dark cover with a round cut-out that closes in on its target when
// shown and opens out when the step ends.
class TutorialHole : public platform::Component {
public:
    float animationDuration = 0.6f;

    // The cover's scale when it is shown (the cut-out wider than the screen), and when it has opened out.
    static constexpr float shownFromScale = 25;
    static constexpr float fadedOutScale = 15;

    // Opens the spotlight out and then runs `then`.
    void fadeOut(std::function<void()> then);

protected:
    void onEnable() override;
    void onDestroy() override;

private:
    TutorialOverlayTween tween_;
};
