/*
 * Animates the cover's scale from 25 to 1 on every enable and to 15 on fadeOut, with one shared
 * tween holder that is stopped on destroy because the tweens use this transform.
 */
#include "battle_ui/TutorialHole.h"

#include "platform/core/Transform.h"
#include "platform/tween/Tweening.h"

void TutorialHole::onEnable() {
    platform::Transform& t = transform();
    t.setLocalScale({shownFromScale, shownFromScale});
    tween_.show(platform::Tweening::scale(t, {1, 1}, animationDuration));
}

void TutorialHole::fadeOut(std::function<void()> then) {
    tween_.fadeOut([this] { return platform::Tweening::scale(transform(), {fadedOutScale, fadedOutScale}, animationDuration); },
                   std::move(then));
}

void TutorialHole::onDestroy() { tween_.stop(); }
