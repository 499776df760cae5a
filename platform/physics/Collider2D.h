#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/physics/Affine2.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class b2Body;
class b2Fixture;
class b2Shape;
struct b2Vec2;

namespace platform {

class PhysicsWorld;
class Rigidbody2D;

// Base of the 2D colliders. A collider joins the body of the nearest Rigidbody2D on its object or an
// ancestor; without one it gets a static body of its own at its object's place. Its shapes follow
// the object's scale and its place relative to the body; its layer is its own object's layer.
// Disabling the component (or deactivating the object) takes the collider out of the world.
class Collider2D : public Component {
public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    Vector2 offset() const { return offset_; }
    void setOffset(Vector2 offset);
    float friction() const { return friction_; }
    void setFriction(float friction);
    float bounciness() const { return bounciness_; }
    void setBounciness(float bounciness);

    // The body this collider is part of, or null for a collider with a static body of its own.
    Rigidbody2D* attachedRigidbody() const;
    // Whether the world point lies inside the collider. Edge colliders have no inside.
    virtual bool overlapPoint(Vector2 world) const;
    // True when the collider's inside is known to the collider alone (its fixtures are an outline),
    // so that queries starting inside it must ask it.
    virtual bool answersInsideItself() const { return false; }

    bool inWorld() const { return body_ != nullptr; }
    // The layer the world filters this collider's contacts by (its object's, taken before each step).
    int physicsLayer() const { return layer_; }
    size_t fixtureCount() const;
    // Creation order; breaks ties between equal query results and orders contact reports.
    uint64_t serial() const { return serial_; }

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Adds the collider's shapes through addFixture; called whenever the collider (re)joins a body.
    virtual void createFixtures() = 0;
    b2Fixture* addFixture(const b2Shape& shape, size_t group = 0);
    // A convex outline of at most 8 local points; nothing for a degenerate one.
    static constexpr size_t MaxConvexVertices = 8;
    b2Fixture* addConvex(const std::vector<Vector2>& localPoints, size_t group = 0);
    void removeFixtureGroup(size_t group);
    size_t fixtureGroupCount() const { return groups_.size(); }
    // The collider's local point (offset added) in its body's frame.
    b2Vec2 toBody(Vector2 local) const;
    // The stretch of the collider's local space, for radii.
    float localScale() const { return toBody_.maxScale(); }
    // Rebuilds the shapes now, when in the world (a size or point change).
    void shapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    void join();
    void leave();
    // Pre-step upkeep: joins the right body, follows a moved own body, rebuilds a changed shape.
    void syncBeforeStep();
    Affine2 currentRelative() const;
    Transform& bodyTransform() const;
    void destroyFixtures();

    PhysicsWorld* world_ = nullptr;
    uint64_t serial_ = 0;
    b2Body* body_ = nullptr;
    b2Body* ownBody_ = nullptr;
    Rigidbody2D* rigidbody_ = nullptr;
    std::vector<std::vector<b2Fixture*>> groups_;
    Affine2 toBody_;
    int layer_ = 0;
    Vector2 ownPosition_;
    float ownRotation_ = 0;
    bool trigger_ = false;
    Vector2 offset_;
    float friction_ = 0.4f;
    float bounciness_ = 0;
};

} // namespace platform
