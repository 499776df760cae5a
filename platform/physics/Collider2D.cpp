/*
 * Keeps a collider's Box2D fixtures in step with its object. Joining picks a body, works out the
 * map into its frame and lets the subclass create fixtures; leaving undoes this. Before a step,
 * syncBeforeStep compares the object with the values cached at the last join or sync and redoes
 * only what changed. A non-null body_ means the collider is in the world, and the rebuilding code
 * relies on it.
 */
#include "platform/physics/Collider2D.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <numbers>

namespace platform {

namespace {
float radians(float degrees) { return static_cast<float>(degrees * std::numbers::pi / 180.0); }
} // namespace

Collider2D::Collider2D() : world_(&PhysicsWorld::instance()) {
    serial_ = world_->nextSerial();
    world_->add(*this);
}

Collider2D::~Collider2D() {
    // Once this world is no longer the current one, world_ and the body pointers must not be used.
    if (PhysicsWorld::current() == world_) {
        leave();
        world_->remove(*this);
    }
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return rigidbody_; }

void Collider2D::setTrigger(bool trigger) {
    trigger_ = trigger;
    // Live fixtures are changed in place, without a rebuild; later ones take the stored value in
    // addFixture.
    for (auto& group : groups_)
        for (b2Fixture* f : group) f->SetSensor(trigger);
}

void Collider2D::setOffset(Vector2 offset) {
    offset_ = offset;
    shapeChanged();
}

void Collider2D::setFriction(float friction) {
    friction_ = friction;
    for (auto& group : groups_)
        for (b2Fixture* f : group) f->SetFriction(friction);
}

void Collider2D::setBounciness(float bounciness) {
    bounciness_ = bounciness;
    for (auto& group : groups_)
        for (b2Fixture* f : group) f->SetRestitution(bounciness);
}

bool Collider2D::overlapPoint(Vector2 world) const {
    for (const auto& group : groups_)
        for (const b2Fixture* f : group)
            if (f->TestPoint(b2Vec2(world.x, world.y))) return true;
    return false;
}

size_t Collider2D::fixtureCount() const {
    size_t n = 0;
    for (const auto& group : groups_) n += group.size();
    return n;
}

void Collider2D::onEnable() { join(); }

void Collider2D::onDisable() { leave(); }

void Collider2D::onDestroy() { leave(); }

Transform& Collider2D::bodyTransform() const { return rigidbody_ ? rigidbody_->transform() : transform(); }

Affine2 Collider2D::currentRelative() const { return Affine2::relative(transform(), bodyTransform()); }

void Collider2D::join() {
    if (body_ || !isActiveAndEnabled()) return;
    Rigidbody2D* rb = gameObject().getComponentInParent<Rigidbody2D>();
    // A rigidbody without a body counts as none; syncBeforeStep moves the collider over once the
    // body exists.
    if (rb && rb->body_) {
        rigidbody_ = rb;
        body_ = rb->body_;
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        ownPosition_ = transform().position();
        ownRotation_ = transform().rotation();
        def.position.Set(ownPosition_.x, ownPosition_.y);
        def.angle = radians(ownRotation_);
        ownBody_ = world_->box2d().CreateBody(&def);
        body_ = ownBody_;
    }
    // Needs rigidbody_ already set, and must come before createFixtures, because toBody and
    // localScale read this map.
    toBody_ = currentRelative();
    layer_ = gameObject().layer;
    createFixtures();
    if (rigidbody_) rigidbody_->refreshMass();
}

void Collider2D::leave() {
    if (!body_) return;
    // Must run while body_ is still set, and before the own body is destroyed, since Box2D frees a
    // body's fixtures with it.
    destroyFixtures();
    if (ownBody_) world_->box2d().DestroyBody(ownBody_);
    Rigidbody2D* rb = rigidbody_;
    ownBody_ = nullptr;
    body_ = nullptr;
    rigidbody_ = nullptr;
    if (rb && rb->body_ && rb->isAlive()) rb->refreshMass();
}

void Collider2D::destroyFixtures() {
    for (auto& group : groups_) {
        for (b2Fixture* f : group) body_->DestroyFixture(f);
        group.clear();
    }
}

b2Fixture* Collider2D::addFixture(const b2Shape& shape, size_t group) {
    if (!body_) return nullptr;
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1;
    def.friction = friction_;
    def.restitution = bounciness_;
    def.isSensor = trigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    b2Fixture* f = body_->CreateFixture(&def);
    if (!f) return nullptr;
    if (groups_.size() <= group) groups_.resize(group + 1);
    groups_[group].push_back(f);
    return f;
}

b2Fixture* Collider2D::addConvex(const std::vector<Vector2>& localPoints, size_t group) {
    b2Vec2 pts[b2_maxPolygonVertices];
    int n = 0;
    const float weld = 0.5f * b2_linearSlop;
    for (Vector2 lp : localPoints) {
        // A further point after the array is full rejects the whole outline, even if it would
        // duplicate an earlier one.
        if (n == b2_maxPolygonVertices) return nullptr;
        const b2Vec2 p = toBody(lp);
        bool duplicate = false;
        // Points closer than half the slop are merged, so the count below is of distinct corners.
        for (int i = 0; i < n; ++i) duplicate = duplicate || b2DistanceSquared(p, pts[i]) < weld * weld;
        if (!duplicate) pts[n++] = p;
    }
    if (n < 3) return nullptr;
    float area2 = 0;
    // The cross products sum to twice the signed area: a 1 by 1 box around the origin gives 4 *
    // 0.5 = 2. The sign depends on the winding, hence the absolute value below.
    for (int i = 0; i < n; ++i) area2 += b2Cross(pts[i], pts[(i + 1) % n]);
    if (std::abs(area2) < b2_linearSlop * b2_linearSlop) return nullptr; // Box2D would make a unit box
    b2PolygonShape shape;
    shape.Set(pts, n);
    return addFixture(shape, group);
}

void Collider2D::removeFixtureGroup(size_t group) {
    if (!body_ || group >= groups_.size()) return;
    for (b2Fixture* f : groups_[group]) body_->DestroyFixture(f);
    // The emptied group keeps its slot, so the indexes of the other groups stay valid.
    groups_[group].clear();
}

b2Vec2 Collider2D::toBody(Vector2 local) const {
    const Vector2 p = toBody_.apply(local + offset_);
    return {p.x, p.y};
}

void Collider2D::shapeChanged() {
    // Outside the world there is nothing to rebuild; the next join reads the new values.
    if (!body_) return;
    destroyFixtures();
    createFixtures();
    if (rigidbody_) rigidbody_->refreshMass();
}

void Collider2D::syncBeforeStep() {
    if (!isActiveAndEnabled()) return;
    Rigidbody2D* rb = gameObject().getComponentInParent<Rigidbody2D>();
    if (rb && !rb->body_) rb = nullptr;
    // Covers a collider not yet joined, one moved under another rigidbody, and a rigidbody that
    // has gained or lost its body.
    if (!body_ || rb != rigidbody_) {
        leave();
        join();
        return;
    }
    if (ownBody_) {
        const Vector2 p = transform().position();
        const float r = transform().rotation();
        // Static bodies are not moved by the simulation, so the object's transform is the source,
        // and the body is touched only when that changed.
        if (p != ownPosition_ || r != ownRotation_) {
            ownPosition_ = p;
            ownRotation_ = r;
            ownBody_->SetTransform(b2Vec2(p.x, p.y), radians(r));
        }
    }
    const Affine2 rel = currentRelative();
    // An exact comparison works because an unchanged hierarchy repeats the same arithmetic. A
    // change of scale or of place under the body rebuilds the fixtures.
    if (!(rel == toBody_)) {
        toBody_ = rel;
        shapeChanged();
    }
    if (gameObject().layer != layer_) {
        layer_ = gameObject().layer;
        // Makes Box2D ask the contact filter again, which reads layer_, so the new layer is stored
        // first.
        for (auto& group : groups_)
            for (b2Fixture* f : group) f->Refilter();
    }
}

} // namespace platform
