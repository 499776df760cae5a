#pragma once

#include "platform/core/Engine.h"
#include "platform/core/EngineService.h"
#include "platform/core/Vector2.h"
#include "platform/physics/PhysicsTypes.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class b2World;
class b2Fixture;

namespace platform {

class ContactRecorder;

// The engine's 2D physics world: a Box2D world stepped in the engine's fixed step, after the
// components' fixedUpdate. Before a step it takes code moves of transforms into the bodies; after it
// it writes the simulated bodies back into their transforms and then delivers the contact reports
// queued during the step. Everything is visited in creation order, so the same inputs give the same
// world on every run of the same build.
class PhysicsWorld : public EngineService<PhysicsWorld> {
public:
    static constexpr Engine::Phase HookPhase = Engine::Phase::FixedStep;
    static constexpr float DefaultGravity = -9.81f;
    static constexpr int VelocityIterations = 8;
    static constexpr int PositionIterations = 3;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void runHook();
    void step(float seconds);
    int64_t stepCount() const { return steps_; }

    Vector2 gravity() const;
    void setGravity(Vector2 g);
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool getIgnoreLayerCollision(int layerA, int layerB) const;
    bool layersCollide(int layerA, int layerB) const { return !getIgnoreLayerCollision(layerA, layerB); }
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;

    // The nearest hit along the ray within `distance`, of colliders whose layer is in `layerMask`.
    // A ray that starts inside a collider hits it at distance 0, with the normal against the ray.
    RaycastHit2D raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) const;
    // The nearest hit of a circle swept along the direction; one that starts overlapping hits at 0.
    RaycastHit2D circleCast(Vector2 origin, float radius, Vector2 direction, float distance, int layerMask) const;
    Collider2D* overlapPoint(Vector2 point, int layerMask) const;
    std::vector<Collider2D*> overlapCircleAll(Vector2 center, float radius, int layerMask) const;
    Collider2D* overlapCircle(Vector2 center, float radius, int layerMask) const;

    // --- used by the components ---
    b2World& box2d() { return *world_; }
    uint64_t nextSerial() { return ++serial_; }
    void add(Rigidbody2D& body);
    void remove(Rigidbody2D& body);
    void add(Collider2D& collider);
    void remove(Collider2D& collider);
    static Collider2D* colliderOf(const b2Fixture& fixture);

private:
    bool accepts(const Collider2D& c, int layerMask) const;
    Collider2D* insideAt(Vector2 point, int layerMask) const;

    std::unique_ptr<b2World> world_;
    std::unique_ptr<ContactRecorder> contacts_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::array<uint32_t, 32> ignored_{};
    uint64_t serial_ = 0;
    int64_t steps_ = 0;
};

} // namespace platform
