#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

// On each aiming dot of a tutorial battle: while the dot lies on the enemy's weak spot (its collider
// named "CriticalHitCollider"), the dots turn green and the tutorial hears that the player aimed
// correctly, on every physics step of the overlap; when the overlap ends they turn white again. A dot
// stands for the path up to the next dot, so a spot between two dots counts as touched.
class TutorialDotScript : public platform::Component {
public:
    // The next dot along the path; none for the last dot.
    platform::Ref<platform::GameObject> next;

    // The dot's reach around its centre, in world units.
    static constexpr float dotRadius = 0.1f;
    static constexpr const char* enemyTag = "Enemy";
    // At most this many probes between two dots.
    static constexpr int maxSamples = 64;

    bool isTouching() const { return touching_; }

protected:
    void fixedUpdate() override;
    void onDisable() override;

private:
    bool overlapsCriticalSpot() const;
    static bool criticalSpotAt(platform::Vector2 point);
    bool touching_ = false;
};
