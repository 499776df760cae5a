#pragma once

#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

#include <functional>
#include <memory>

namespace platform {

// One running change over time, made by the helpers of Tweening.h and run by Tweens each frame after
// the late updates. Its start values are read when it starts (after its delay). It ends silently when
// its target is destroyed or it is killed, and runs its completion callback when it finishes.
class Tween {
public:
    enum class LoopType { Restart, Yoyo };

    Tween& setEase(Ease ease) { ease_ = ease; return *this; }
    Tween& setDelay(float seconds) { delay_ = seconds; return *this; }
    // `count` plays in all (-1 for ever).
    Tween& setLoops(int count, LoopType type = LoopType::Restart) { loops_ = count; loopType_ = type; return *this; }
    Tween& onComplete(std::function<void()> callback) { onComplete_ = std::move(callback); return *this; }
    Tween& onUpdate(std::function<void()> callback) { onUpdate_ = std::move(callback); return *this; }

    bool isPlaying() const { return alive_; }
    float duration() const { return duration_; }
    const void* target() const { return target_; }
    // Stops it where it is; with `complete` it jumps to the end and runs the completion callback.
    void kill(bool complete = false);

    // --- made by Tweens ---
    using Apply = std::function<void(float eased)>;
    Tween(const void* target, std::weak_ptr<ObjectLife> life, float duration, std::function<void()> start, Apply apply);
    // Moves it on; false once it is over.
    bool advance(float dt);

private:
    void finish();
    bool targetAlive() const;

    const void* target_;
    std::weak_ptr<ObjectLife> life_;
    bool hasLife_;
    float duration_;
    std::function<void()> start_;
    Apply apply_;
    Ease ease_ = Ease::OutQuad;
    float delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    std::function<void()> onComplete_;
    std::function<void()> onUpdate_;
    float elapsed_ = 0;
    bool started_ = false;
    bool alive_ = true;
};

using TweenHandle = std::shared_ptr<Tween>;

} // namespace platform
