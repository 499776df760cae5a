/*
 * Topples a pole once and reattaches its cables, or wobbles a pole with a short tween. Breaking
 * switches the resting body on, pushes it sideways and schedules its freeze, then shortens the
 * cables on both sides. Random values come from the shared scenery source.
 */
#include "battle/scenery/Pole.h"

#include "battle/scenery/Cable.h"
#include "battle/scenery/SceneryRandom.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweening.h"

namespace {

// A cable cut at one end keeps a third of its segments.
void cut(Cable& cable) {
    cable.endPoint.reset();
    // Integer division: 35 segments become 11, and 3 if the pole at the other end breaks later.
    cable.segmentLength /= 3;
}

} // namespace

void Pole::destroyPole(platform::GameObject* nextPole) {
    if (isDestroyed) return;
    isDestroyed = true;
    auto& random = SceneryRandom::source();
    if (auto* body = getComponent<platform::Rigidbody2D>()) {
        body->setSimulated(true);
        const int n = random.rangeInclusive(5, 19);
        const int s = random.rangeInclusive(0, 1) == 0 ? -1 : 1;
        // The force acts above the foot, so it turns the pole as well as shifting it; n = 7 with s
        // = -1 pushes left by 7.
        body->addForceAtPosition({static_cast<float>(n * s), 0}, transform().position() + platform::Vector2{0, pushHeight});
        platform::Ref<platform::Rigidbody2D> frozen = body;
        invoke(
            [frozen] {
                if (frozen) frozen->setSimulated(false);
            },
            freezeAfter);
    }
    if (leftCable) cut(*leftCable);
    if (rightCable) {
        cut(*rightCable);
        if (nextPole) {
            // The cable started at this pole, so its start moves to the neighbour that still holds
            // it.
            rightCable->startPoint = nextPole;
            rightCable->useLeftStartPosInsteadOfRight = true;
        } else {
            platform::destroy(&rightCable->gameObject());
            rightCable.reset();
        }
    }
}

void Pole::shakePole() {
    if (shakeTween && shakeTween->isPlaying()) return;
    static constexpr float angles[] = {-2, -1, 1, 2};
    const float angle = angles[SceneryRandom::source().rangeInclusive(0, 3)];
    shakeTween = platform::Tweening::rotate(transform(), angle, shakeDuration);
    // Two yoyo loops are one swing out and one back, so the pole ends at its starting angle.
    shakeTween->setLoops(2, platform::Tween::LoopType::Yoyo);
}
