#pragma once

#include "platform/core/Vector2.h"

#include <cstdint>
#include <vector>

namespace platform {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
enum class CollisionDetectionMode2D { Discrete, Continuous };

// Bit flags of Rigidbody2D::setConstraints.
namespace RigidbodyConstraints2D {
constexpr int None = 0;
constexpr int FreezePositionX = 1;
constexpr int FreezePositionY = 2;
constexpr int FreezeRotation = 4;
constexpr int FreezePosition = FreezePositionX | FreezePositionY;
constexpr int FreezeAll = FreezePosition | FreezeRotation;
} // namespace RigidbodyConstraints2D

// The result of a ray, circle or point query.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;

    explicit operator bool() const { return collider != nullptr; }
    GameObject& gameObject() const;
    Transform& transform() const;
    Rigidbody2D* rigidbody() const;
};

// One side's view of a contact between two colliders: `collider` is the other side's collider,
// `otherCollider` this side's. Stay and exit reports carry no contact points.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    std::vector<Vector2> contacts;
    Vector2 normal; // points from the other collider towards this one

    GameObject& gameObject() const; // the other collider's object (a child object when the collider is on one)
    Transform& transform() const;
};

// Implemented by components that want contact reports. Reports arrive after the physics step,
// on the components of each collider's object and, when the collider's body sits on an ancestor,
// on the components of the body's object too.
class CollisionHandler2D {
public:
    virtual ~CollisionHandler2D() = default;
    virtual void onCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void onCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void onCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void onTriggerExit2D(Collider2D& /*other*/) {}
};

} // namespace platform
