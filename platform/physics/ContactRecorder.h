#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace platform {

class Collider2D;
class PhysicsWorld;

// Box2D's contact callbacks, gathered per pair of colliders: a pair begins when its first fixture
// contact touches and ends when its last one stops. Reports are queued while the world is locked and
// delivered by deliver() after the step. A pair that ends outside a step (a collider rebuilt between
// steps, such as the ground after a cut) and touches again during the next step is reported as
// staying, not as an exit and a new enter.
class ContactRecorder : public b2ContactListener, public b2ContactFilter {
public:
    explicit ContactRecorder(const PhysicsWorld& world) : world_(world) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    void deliver();

private:
    struct Pair {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        int touching = 0;
        bool trigger = false;
        bool ended = false; // the last fixture contact stopped; reported after the step
        bool fresh = false;      // entered during this step
    };
    struct Enter {
        std::pair<uint64_t, uint64_t> key;
        std::vector<Vector2> points;
        Vector2 normal; // from a to b
    };

    static std::pair<uint64_t, uint64_t> keyOf(const Collider2D& a, const Collider2D& b);

    const PhysicsWorld& world_;
    std::map<std::pair<uint64_t, uint64_t>, Pair> pairs_;
    std::vector<Enter> enters_;
};

} // namespace platform
