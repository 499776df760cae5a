/*
 * Gives game code static calls for gravity, for layer pairs that ignore each other and for queries
 * by ray, swept circle, point and disc. The default layer mask of -1 has all 32 bits set, so it
 * shuts out no layer.
 */
#pragma once

#include "platform/core/Vector2.h"
#include "platform/physics/PhysicsTypes.h"

#include <vector>

namespace platform {

// The game code's entry to the running engine's physics world.
class Physics2D {
public:
    // Equal to the cap PhysicsWorld puts on a query's distance.
    static constexpr float DefaultRayLength = 100000.0f;

    static Vector2 gravity();
    static void setGravity(Vector2 g);
    static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool getIgnoreLayerCollision(int layerA, int layerB);

    static RaycastHit2D raycast(Vector2 origin, Vector2 direction, float distance = DefaultRayLength, int layerMask = -1);
    static RaycastHit2D circleCast(Vector2 origin, float radius, Vector2 direction, float distance = DefaultRayLength,
                                   int layerMask = -1);
    static Collider2D* overlapPoint(Vector2 point, int layerMask = -1);
    static Collider2D* overlapCircle(Vector2 center, float radius, int layerMask = -1);
    static std::vector<Collider2D*> overlapCircleAll(Vector2 center, float radius, int layerMask = -1);
};

} // namespace platform
