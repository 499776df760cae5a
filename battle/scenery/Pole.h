#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

class Cable;

// A power pole in a row. Its first child is the left attachment point, its second the right one.
// Its body rests unsimulated until an explosion breaks it; then it falls for a while and freezes.
class Pole : public platform::Component {
public:
    static constexpr float freezeAfter = 5;
    // The push is applied this far above the pole's foot.
    static constexpr float pushHeight = 2;
    static constexpr float shakeDuration = 0.1f;

    int poleIndex = 0;
    platform::Ref<Cable> rightCable;
    platform::Ref<Cable> leftCable;
    platform::TweenHandle shakeTween;
    bool isDestroyed = false;

    // Breaks the pole once: it tips over, both cables lose their end here, the right one hangs
    // from `nextPole` (or goes, after the last pole).
    void destroyPole(platform::GameObject* nextPole);
    // A small there-and-back wobble, unless one is playing.
    void shakePole();
};
