/*
 * Knocks a lamp over: its light goes out, its body joins the simulation with a random sideways
 * push, and the object is scheduled for removal.
 */
#include "battle/scenery/StreetLamp.h"

#include "battle/scenery/SceneryRandom.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"

void StreetLamp::destroyLamp() {
    if (platform::Transform* light = transform().getChild(0)) light->gameObject().setActive(false);
    auto& random = SceneryRandom::source();
    if (auto* body = getComponent<platform::Rigidbody2D>()) {
        body->setSimulated(true);
        const int n = random.rangeInclusive(5, 14);
        const int s = random.rangeInclusive(0, 1) == 0 ? -1 : 1;
        // The strength runs from 5 to 14 either way, applied above the foot so that the lamp tips.
        body->addForceAtPosition({static_cast<float>(n * s), 0},
                                 transform().position() + platform::Vector2{0, pushHeight});
    }
    platform::destroy(&gameObject(), removeAfter);
}
