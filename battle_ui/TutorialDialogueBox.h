#pragma once

#include "battle_ui/TutorialOverlayTween.h"
#include "platform/core/Component.h"

#include <functional>

// A tutorial panel's speech box: it slides in from the side when shown and out the other way when
// the step ends.
//
// Its slide ends are given in screen units: the screen's height is `screenHeightInUnits` units and
// x = 0 is the screen's middle (the battle camera's own measure), so x = 25 lies beyond the right
// edge and x = -25 beyond the left one on any screen up to 5 heights wide.
class TutorialDialogueBox : public platform::Component {
public:
    float animationDuration = 0.6f;
    // The box's own world x, remembered when it is shown.
    float positionX = 0;

    static constexpr float screenHeightInUnits = 10;
    static constexpr float shownFromX = 25;
    static constexpr float fadedOutX = -25;

    // Slides the box out and then runs `then`.
    void fadeOut(std::function<void()> then);

    // The world x of a point `units` screen units right of the screen's middle.
    float worldX(float units) const;

protected:
    void onEnable() override;
    void start() override;
    void onDestroy() override;

private:
    void show();
    platform::TweenHandle slideTo(float x);

    TutorialOverlayTween tween_;
    bool remembered_ = false;
    bool waitingForCanvas_ = false;
};
