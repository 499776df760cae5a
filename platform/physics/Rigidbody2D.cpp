/*
 * Ties a component to a Box2D body and keeps that body and the object's transform in step. The
 * setters store their value and also pass it on once there is a body; createBody applies what was
 * stored before. Around each simulation step PhysicsWorld calls syncFromTransform, then
 * holdConstraints and syncToTransform, and the synced fields remember the last exchange so that
 * each side is written only when the other has changed. Angles are degrees outside and radians in
 * Box2D.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <numbers>

namespace platform {

namespace {
float radians(float degrees) { return static_cast<float>(degrees * std::numbers::pi / 180.0); }
float degrees(float radians) { return static_cast<float>(radians * 180.0 / std::numbers::pi); }
b2BodyType toBox2d(RigidbodyType2D t) {
    switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
    }
}
} // namespace

Rigidbody2D::Rigidbody2D() : world_(&PhysicsWorld::instance()) { world_->add(*this); }

Rigidbody2D::~Rigidbody2D() {
    // The body belongs to the world joined in the constructor; unless that world is still the
    // current one, neither pointer may be used.
    if (PhysicsWorld::current() != world_) return;
    if (body_) world_->box2d().DestroyBody(body_);
    world_->remove(*this);
}

void Rigidbody2D::awake() { createBody(); }

void Rigidbody2D::onEnable() { refreshEnabled(); }

void Rigidbody2D::onDisable() { refreshEnabled(); }

void Rigidbody2D::onDestroy() {
    if (!body_) return;
    // The colliders leave with the body; the ones that live on join another body before the next step.
    std::vector<Collider2D*> attached;
    for (Collider2D* c : gameObject().getComponentsInChildren<Collider2D>(true))
        if (c->rigidbody_ == this) attached.push_back(c);
    // Must come before DestroyBody, which frees the fixtures of the body along with it.
    for (Collider2D* c : attached) c->leave();
    world_->box2d().DestroyBody(body_);
    // From here on the methods fall back to stored values or the transform, or do nothing, and the
    // destructor does not destroy the body twice.
    body_ = nullptr;
    world_->remove(*this);
}

void Rigidbody2D::createBody() {
    if (body_) return;
    Transform& t = transform();
    b2BodyDef def;
    def.type = toBox2d(type_);
    const Vector2 p = t.position();
    def.position.Set(p.x, p.y);
    def.angle = radians(t.rotation());
    def.linearVelocity.Set(pendingVelocity_.x, pendingVelocity_.y);
    def.angularVelocity = radians(pendingAngularVelocity_);
    def.gravityScale = gravityScale_;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.bullet = detection_ == CollisionDetectionMode2D::Continuous;
    def.fixedRotation = (constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0;
    // Starts out disabled, so no contact or query finds it until refreshEnabled turns it on.
    def.enabled = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = world_->box2d().CreateBody(&def);
    // Records the present transform as already exchanged, so the first syncFromTransform sees no
    // move.
    syncedParent_ = t.parent();
    syncedLocalPosition_ = t.localPosition();
    syncedLocalRotation_ = t.localRotation();
    syncedBodyPosition_ = p;
    syncedBodyAngle_ = def.angle;

    // Colliders already in this subtree whose nearest body is this one move onto it.
    for (Collider2D* c : gameObject().getComponentsInChildren<Collider2D>(true)) {
        if (!c->isActiveAndEnabled() || c->gameObject().getComponentInParent<Rigidbody2D>() != this) continue;
        c->leave();
        c->join();
    }
    refreshMass();
}

void Rigidbody2D::refreshEnabled() {
    if (body_) body_->SetEnabled(simulated_ && isActiveAndEnabled());
}

// Sets the total mass to mass_ but keeps how the fixtures spread it: if they give mass 4 and
// inertia 2 and mass_ is 1, inertia becomes 0.5. Must run again after Box2D recomputes mass from
// the fixtures, as on a change of type or fixed rotation.
void Rigidbody2D::refreshMass() {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    if (md.mass > 0) {
        md.I *= mass_ / md.mass;
    } else {
        // The fixtures give no mass, so it sits at the body's origin; with zero inertia, torque
        // does not turn the body.
        md.center.SetZero();
        md.I = 0;
    }
    md.mass = mass_;
    body_->SetMassData(&md);
}

void Rigidbody2D::setBodyType(RigidbodyType2D type) {
    type_ = type;
    if (!body_) return;
    body_->SetType(toBox2d(type));
    refreshMass();
}

void Rigidbody2D::setSimulated(bool simulated) {
    simulated_ = simulated;
    refreshEnabled();
}

void Rigidbody2D::setGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::setMass(float mass) {
    mass_ = mass > 0 ? mass : 0.0001f;
    refreshMass();
}

void Rigidbody2D::setDrag(float drag) {
    drag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::setAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::setCollisionDetectionMode(CollisionDetectionMode2D mode) {
    detection_ = mode;
    if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::setConstraints(int constraints) {
    constraints_ = constraints;
    if (!body_) return;
    body_->SetFixedRotation((constraints & RigidbodyConstraints2D::FreezeRotation) != 0);
    refreshMass();
    // Box2D can fix rotation but not position, so the speed is cleared here and holdConstraints
    // repeats it after each step. With both flags (3, 4) becomes (0, 4) and then (0, 0).
    if (constraints & RigidbodyConstraints2D::FreezePositionX) body_->SetLinearVelocity({0, body_->GetLinearVelocity().y});
    if (constraints & RigidbodyConstraints2D::FreezePositionY) body_->SetLinearVelocity({body_->GetLinearVelocity().x, 0});
}

Vector2 Rigidbody2D::velocity() const {
    if (!body_) return pendingVelocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vector2 v) {
    pendingVelocity_ = v;
    if (body_ && type_ != RigidbodyType2D::Static) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? degrees(body_->GetAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
    pendingAngularVelocity_ = degreesPerSecond;
    if (body_ && type_ != RigidbodyType2D::Static) body_->SetAngularVelocity(radians(degreesPerSecond));
}

// Gives the body's place, so a transform moved by code shows here only after the next
// syncFromTransform.
Vector2 Rigidbody2D::position() const {
    if (!body_) return transform().position();
    const b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const { return body_ ? degrees(body_->GetAngle()) : transform().rotation(); }

// Dropped, not stored, when there is no dynamic body. With mass 2 and a step of 0.02, a force of
// 10 adds speed 0.1 and an impulse of 10 adds 5.
void Rigidbody2D::addForce(Vector2 force, ForceMode2D mode) {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Force) body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
    else body_->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
}

void Rigidbody2D::addForceAtPosition(Vector2 force, Vector2 point, ForceMode2D mode) {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Force) body_->ApplyForce(b2Vec2(force.x, force.y), b2Vec2(point.x, point.y), true);
    else body_->ApplyLinearImpulse(b2Vec2(force.x, force.y), b2Vec2(point.x, point.y), true);
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    if (mode == ForceMode2D::Force) body_->ApplyTorque(torque, true);
    else body_->ApplyAngularImpulse(torque, true);
}

bool Rigidbody2D::isSleeping() const { return body_ && !body_->IsAwake(); }

void Rigidbody2D::wakeUp() {
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::syncFromTransform() {
    if (!body_) return;
    Transform& t = transform();
    // Compares the parent link and the local values, so a parent that merely moves does not count
    // as a move of this object.
    if (t.parent() != syncedParent_ || t.localPosition() != syncedLocalPosition_ ||
        t.localRotation() != syncedLocalRotation_) {
        const Vector2 p = t.position();
        const float angle = radians(t.rotation());
        body_->SetTransform(b2Vec2(p.x, p.y), angle);
        body_->SetAwake(true);
        syncedParent_ = t.parent();
        syncedLocalPosition_ = t.localPosition();
        syncedLocalRotation_ = t.localRotation();
        syncedBodyPosition_ = p;
        syncedBodyAngle_ = angle;
    }
    const b2Vec2 p = body_->GetPosition();
    // Taken after any move by code, so a frozen body can still be placed through its transform and
    // is then held there.
    heldPosition_ = {p.x, p.y};
    heldAngle_ = body_->GetAngle();
}

// Undoes the step on frozen axes: with x held at 2, a body that ends at (2.3, 5) with velocity (1,
// -4) goes back to (2, 5) with (0, -4).
void Rigidbody2D::holdConstraints() {
    if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
    const int c = constraints_ & RigidbodyConstraints2D::FreezePosition;
    if (!c) return;
    b2Vec2 p = body_->GetPosition();
    b2Vec2 v = body_->GetLinearVelocity();
    if (c & RigidbodyConstraints2D::FreezePositionX) {
        p.x = heldPosition_.x;
        v.x = 0;
    }
    if (c & RigidbodyConstraints2D::FreezePositionY) {
        p.y = heldPosition_.y;
        v.y = 0;
    }
    body_->SetTransform(p, body_->GetAngle());
    body_->SetLinearVelocity(v);
}

void Rigidbody2D::syncToTransform() {
    if (!body_ || type_ == RigidbodyType2D::Static || !body_->IsEnabled()) return;
    const b2Vec2 bp = body_->GetPosition();
    const Vector2 p{bp.x, bp.y};
    const float angle = body_->GetAngle();
    // A body that did not move leaves the transform untouched, so no rounding from the angle
    // conversion creeps in.
    if (p == syncedBodyPosition_ && angle == syncedBodyAngle_) return;
    Transform& t = transform();
    t.setPosition(p);
    t.setRotation(degrees(angle));
    // Read back from the transform after the write, because conversion to local values can round;
    // values worked out any other way could look like a move by code in the next step.
    syncedParent_ = t.parent();
    syncedLocalPosition_ = t.localPosition();
    syncedLocalRotation_ = t.localRotation();
    syncedBodyPosition_ = p;
    syncedBodyAngle_ = angle;
}

} // namespace platform
