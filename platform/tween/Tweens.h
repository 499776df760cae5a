#pragma once

#include "platform/tween/Tween.h"

#include <functional>

namespace platform {

class Object;
class Transform;

// The running tweens. A tween's target is the thing it changes (an object, a component or a
// transform); `life` is the engine object whose destruction ends it.
class Tweens {
public:
    static TweenHandle add(const void* target, const Object* life, float duration, std::function<void()> start,
                           Tween::Apply apply);
    // A plain value from `from` to `to`, passed to `setter`; ends with `life` when given.
    static TweenHandle value(float from, float to, float duration, std::function<void(float)> setter,
                             const Object* life = nullptr);

    // Moves every tween on by dt seconds (once a frame, see Frontend).
    static void update(float dt);
    // Kills the target's tweens; returns how many were running.
    static int kill(const void* target, bool complete = false);
    static int kill(const Transform& target, bool complete = false);
    static bool isTweening(const void* target);
    static void killAll();
    static int playingCount();
};

} // namespace platform
