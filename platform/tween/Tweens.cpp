/*
 * Keeps the shared list of running tweens and moves them on once per update. Tweens enter through
 * add() and leave when a sweep finds them no longer playing, so an ended tween can stay listed for
 * a while and queries have to test isPlaying(). Passes that may run callbacks work on a copy of
 * the list, since a callback can add or kill tweens.
 */
#include "platform/tween/Tweens.h"

#include "platform/core/GameObject.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {
std::vector<TweenHandle>& running() {
    static std::vector<TweenHandle> tweens;
    return tweens;
}
} // namespace

TweenHandle Tweens::add(const void* target, const Object* life, float duration, std::function<void()> start,
                        Tween::Apply apply) {
    auto tween = std::make_shared<Tween>(target, life ? std::weak_ptr<ObjectLife>(life->lifeToken()) : std::weak_ptr<ObjectLife>(),
                                         duration, std::move(start), std::move(apply));
    running().push_back(tween);
    return tween;
}

TweenHandle Tweens::value(float from, float to, float duration, std::function<void(float)> setter, const Object* life) {
    // The life object doubles as the target, so kill() with its address also finds this tween.
    return add(life, life, duration, nullptr,
               [from, to, setter = std::move(setter)](float e) { setter(e >= 1 ? to : from + (to - from) * e); });
}

void Tweens::update(float dt) {
    // Tweens made or killed by callbacks during the pass take effect in it or the next one.
    const std::vector<TweenHandle> now = running();
    // The copy holds shared pointers, so a tween stays valid even if a callback kills it and the
    // list drops it mid-pass.
    for (const TweenHandle& t : now) t->advance(dt);
    // Tests the flag rather than the result of advance(), which also catches tweens killed after
    // their turn in this pass.
    std::erase_if(running(), [](const TweenHandle& t) { return !t->isPlaying(); });
}

int Tweens::kill(const void* target, bool complete) {
    int n = 0;
    const std::vector<TweenHandle> now = running();
    for (const TweenHandle& t : now)
        if (t->isPlaying() && t->target() == target) {
            t->kill(complete);
            ++n;
        }
    // Tweens added by completion callbacks are still playing and so survive this sweep, even on
    // the same target.
    std::erase_if(running(), [](const TweenHandle& t) { return !t->isPlaying(); });
    return n;
}

int Tweens::kill(const Transform& target, bool complete) { return kill(static_cast<const void*>(&target), complete); }

bool Tweens::isTweening(const void* target) {
    return std::any_of(running().begin(), running().end(),
                       [target](const TweenHandle& t) { return t->isPlaying() && t->target() == target; });
}

void Tweens::killAll() {
    // Safe to walk the list itself here, because a kill without completion runs no callbacks.
    for (const TweenHandle& t : running()) t->kill();
    running().clear();
}

int Tweens::playingCount() {
    return static_cast<int>(std::count_if(running().begin(), running().end(), [](const TweenHandle& t) { return t->isPlaying(); }));
}

} // namespace platform
