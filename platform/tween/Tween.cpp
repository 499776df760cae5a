/*
 * Runs one change through time: advance() adds up frame time, waits out the delay, runs the start
 * function once, then splits the elapsed time into a loop number and a progress, which is eased
 * and handed to the apply function. A natural end and kill(true) both go through finish(); a lost
 * target or a plain kill only clears the alive flag.
 */
#include "platform/tween/Tween.h"

#include <cmath>

namespace platform {

Tween::Tween(const void* target, std::weak_ptr<ObjectLife> life, float duration, std::function<void()> start, Apply apply)
    : target_(target), life_(std::move(life)), hasLife_(!life_.expired()), duration_(duration > 0 ? duration : 0),
      start_(std::move(start)), apply_(std::move(apply)) {}

// hasLife_ tells a tween made without an owner, which runs on, from one whose owner has since
// gone; the weak pointer alone looks expired in both cases.
bool Tween::targetAlive() const {
    if (!hasLife_) return true;
    const auto life = life_.lock();
    return life && life->alive;
}

void Tween::kill(bool complete) {
    if (!alive_) return;
    if (complete && targetAlive()) {
        if (!started_ && start_) start_();
        started_ = true;
        // An even number of yoyo plays ends back at the start: two plays go 0 to 1, then 1 to 0.
        const bool backwards = loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0;
        apply_(backwards ? 0.0f : 1.0f);
        finish();
        return;
    }
    alive_ = false;
}

void Tween::finish() {
    alive_ = false;
    if (onComplete_) {
        // Moved out before the call, so the callback may replace onComplete_ without destroying
        // the function being run.
        auto callback = std::move(onComplete_);
        callback();
    }
}

bool Tween::advance(float dt) {
    if (!alive_) return false;
    if (!targetAlive()) {
        alive_ = false;
        return false;
    }
    elapsed_ += dt;
    if (elapsed_ < delay_) return true;
    if (!started_) {
        started_ = true;
        if (start_) start_();
    }
    const float t = elapsed_ - delay_;
    if (duration_ <= 0) {
        apply_(1);
        finish();
        return false;
    }
    // With a duration of 2, t = 5 gives loop 2 and progress 0.5.
    const auto loop = static_cast<long>(std::floor(t / duration_));
    if (loops_ >= 0 && loop >= loops_) {
        const bool backwards = loopType_ == LoopType::Yoyo && loops_ % 2 == 0 && loops_ > 0;
        apply_(backwards ? 0.0f : 1.0f);
        if (onUpdate_) onUpdate_();
        finish();
        return false;
    }
    float progress = (t - static_cast<float>(loop) * duration_) / duration_;
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) progress = 1 - progress;
    apply_(evaluateEase(ease_, progress));
    if (onUpdate_) onUpdate_();
    return alive_;
}

} // namespace platform
