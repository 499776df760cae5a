#pragma once

#include "battle_ui/TutorialOverlayTween.h"
#include "platform/core/Component.h"

// A tutorial panel's dimmer: it fades in to its image's opacity when shown.
class TutorialBlackBackground : public platform::Component {
public:
    float animationDuration = 0.5f;
    // The image's opacity, remembered when it is shown.
    float alpha = 0;

    static constexpr float fadeDuration = 1;

    // Fades the dimmer to transparent.
    void fadeOut();

protected:
    void onEnable() override;
    void onDestroy() override;

private:
    TutorialOverlayTween tween_;
    bool remembered_ = false;
};
