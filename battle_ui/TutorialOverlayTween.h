#pragma once

#include "platform/tween/Tween.h"

#include <functional>
#include <vector>

// The one running tween of a tutorial overlay (its show or its fade-out) and the callbacks waiting
// for the fade-out to end. A new show replaces whatever runs and drops the waiting callbacks; a
// fade-out asked for while one runs joins it, so each caller's callback runs once, at its end. The
// tweens end with the overlay: once it is destroyed no callback runs.
class TutorialOverlayTween {
public:
    void show(platform::TweenHandle tween);
    // Starts the fade-out made by `start` unless one is already running; `then` (may be empty) runs
    // once when it ends.
    void fadeOut(const std::function<platform::TweenHandle()>& start, std::function<void()> then);
    void stop();
    bool isPlaying() const { return tween_ && tween_->isPlaying(); }
    bool isFadingOut() const { return fadingOut_ && isPlaying(); }

private:
    void finished();

    platform::TweenHandle tween_;
    bool fadingOut_ = false;
    std::vector<std::function<void()>> waiting_;
};
