/*
 * Holds one overlay tween at a time by killing the stored one before another takes its place, and
 * collects fade-out callbacks in `waiting_` until finished() runs them.
 */
#include "battle_ui/TutorialOverlayTween.h"

#include <utility>

void TutorialOverlayTween::show(platform::TweenHandle tween) {
    stop();
    tween_ = std::move(tween);
}

void TutorialOverlayTween::fadeOut(const std::function<platform::TweenHandle()>& start, std::function<void()> then) {
    waiting_.push_back(std::move(then));
    if (isFadingOut()) return;
    if (tween_) tween_->kill();
    fadingOut_ = true;
    tween_ = start();
    tween_->onComplete([this] { finished(); });
}

void TutorialOverlayTween::stop() {
    if (tween_) tween_->kill();
    tween_.reset();
    fadingOut_ = false;
    waiting_.clear();
}

void TutorialOverlayTween::finished() {
    fadingOut_ = false;
    // A callback may start another fade-out or destroy the overlay: run the ones taken out first.
    auto callbacks = std::move(waiting_);
    // A moved-from vector has unspecified contents, so it is emptied explicitly before a callback
    // can add to it.
    waiting_.clear();
    for (auto& then : callbacks)
        if (then) then();
}
