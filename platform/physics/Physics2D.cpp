/*
 * A static front for the physics world: settings and queries go unchanged to the PhysicsWorld
 * instance, and no state is kept here. The accessors of the hit and collision types, also defined
 * here, read everything through the stored collider.
 */
#include "platform/physics/Physics2D.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

Vector2 Physics2D::gravity() { return PhysicsWorld::instance().gravity(); }
void Physics2D::setGravity(Vector2 g) { PhysicsWorld::instance().setGravity(g); }
void Physics2D::ignoreLayerCollision(int a, int b, bool ignore) { PhysicsWorld::instance().ignoreLayerCollision(a, b, ignore); }
bool Physics2D::getIgnoreLayerCollision(int a, int b) { return PhysicsWorld::instance().getIgnoreLayerCollision(a, b); }

RaycastHit2D Physics2D::raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    return PhysicsWorld::instance().raycast(origin, direction, distance, layerMask);
}

RaycastHit2D Physics2D::circleCast(Vector2 origin, float radius, Vector2 direction, float distance, int layerMask) {
    return PhysicsWorld::instance().circleCast(origin, radius, direction, distance, layerMask);
}

// The result is a plain pointer that does not follow the collider's lifetime, so use it before
// anything can destroy the collider.
Collider2D* Physics2D::overlapPoint(Vector2 point, int layerMask) { return PhysicsWorld::instance().overlapPoint(point, layerMask); }

Collider2D* Physics2D::overlapCircle(Vector2 center, float radius, int layerMask) {
    return PhysicsWorld::instance().overlapCircle(center, radius, layerMask);
}

std::vector<Collider2D*> Physics2D::overlapCircleAll(Vector2 center, float radius, int layerMask) {
    return PhysicsWorld::instance().overlapCircleAll(center, radius, layerMask);
}

// These accessors dereference collider unchecked, so test it before calling them.
GameObject& RaycastHit2D::gameObject() const { return collider->gameObject(); }
Transform& RaycastHit2D::transform() const { return collider->transform(); }
// Null when the collider has a static body of its own.
Rigidbody2D* RaycastHit2D::rigidbody() const { return collider->attachedRigidbody(); }
// In a collision report collider is the other party, so this is the object that was touched, not
// the receiver's own.
GameObject& Collision2D::gameObject() const { return collider->gameObject(); }
Transform& Collision2D::transform() const { return collider->transform(); }

} // namespace platform
