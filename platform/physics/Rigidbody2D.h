#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/physics/PhysicsTypes.h"

class b2Body;

namespace platform {

class PhysicsWorld;
class Transform;

// A 2D physics body on its object. Dynamic bodies are moved by the simulation, which writes their
// place into the transform after each step; a transform moved by code (any body type) moves the body
// before the next step. Colliders on the object and on its children join it.
class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void setBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    // A body that is not simulated takes no part in the world (no motion, contacts or queries).
    bool simulated() const { return simulated_; }
    void setSimulated(bool simulated);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    float mass() const { return mass_; }
    void setMass(float mass);
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);
    CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
    void setCollisionDetectionMode(CollisionDetectionMode2D mode);
    int constraints() const { return constraints_; }
    void setConstraints(int constraints);

    Vector2 velocity() const;
    void setVelocity(Vector2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degreesPerSecond);
    Vector2 position() const;
    float rotation() const;

    // Force: acts during the next step only (speed gained = force x step / mass). Impulse: at once.
    void addForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void addForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    bool isSleeping() const;
    void wakeUp();

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;

    void createBody();
    void refreshEnabled();
    void refreshMass();
    void syncFromTransform();
    void syncToTransform();
    void holdConstraints();

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    float gravityScale_ = 1;
    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
    int constraints_ = RigidbodyConstraints2D::None;
    Vector2 pendingVelocity_;
    float pendingAngularVelocity_ = 0;

    // What was last exchanged with the transform, to tell code moves from simulation moves.
    Transform* syncedParent_ = nullptr;
    Vector2 syncedLocalPosition_;
    float syncedLocalRotation_ = 0;
    Vector2 syncedBodyPosition_;
    float syncedBodyAngle_ = 0;
    Vector2 heldPosition_;
    float heldAngle_ = 0;
};

} // namespace platform
