/*
 * Runs a Box2D world in fixed steps and answers spatial queries against it. A step takes
 * transforms into bodies, simulates, writes bodies back into transforms and then lets the recorder
 * deliver its contacts. The queries get fixtures from Box2D, map each to its collider and filter
 * by layer and enabled state. Ties go to the lowest serial, so an answer does not depend on the
 * order in which Box2D visits fixtures.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactRecorder.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Rigidbody2D.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace platform {

namespace {

constexpr float MaxQueryDistance = 100000.0f;
constexpr float PointProbe = 0.0001f;

template <class F>
class AabbVisitor : public b2QueryCallback {
public:
    explicit AabbVisitor(F f) : f_(std::move(f)) {}
    bool ReportFixture(b2Fixture* fixture) override {
        f_(*fixture);
        return true;
    }

private:
    F f_;
};

// The boxes in Box2D's tree are larger than the shapes, so a visited fixture is only a candidate
// and the caller must test the shape itself.
template <class F>
void visitAabb(const b2World& world, Vector2 lo, Vector2 hi, F f) {
    AabbVisitor<F> visitor(std::move(f));
    b2AABB box;
    box.lowerBound.Set(lo.x, lo.y);
    box.upperBound.Set(hi.x, hi.y);
    world.QueryAABB(&visitor, box);
}

// A query at a point, in a direction or of a size that is not a finite number finds nothing: Box2D would
// abort on it, and the ground's mask cannot be read there.
bool finiteQuery(std::initializer_list<float> values) {
    for (float v : values)
        if (!std::isfinite(v)) {
            Log::error("A physics query with a value that is not a finite number finds nothing");
            return false;
        }
    return true;
}

// With both at fraction 0.5, a collider of serial 3 replaces one of serial 7, and never the other
// way round.
bool better(float fraction, const Collider2D& c, const RaycastHit2D& best) {
    if (!best.collider) return true;
    return fraction < best.fraction || (fraction == best.fraction && c.serial() < best.collider->serial());
}

} // namespace

PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0, DefaultGravity))), contacts_(std::make_unique<ContactRecorder>(*this)) {
    world_->SetContactListener(contacts_.get());
    world_->SetContactFilter(contacts_.get());
    // A destroyed tank only rests on the ground: shells, pickups and other tanks pass it.
    for (int layer = 0; layer < 32; ++layer)
        if (layer != LayerMask::Ground) ignoreLayerCollision(LayerMask::DeadTank, layer);
}

// The recorder is declared after the world and so is destroyed first; detaching it leaves the
// world no pointer to a dead object.
PhysicsWorld::~PhysicsWorld() {
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
}

void PhysicsWorld::runHook() { step(static_cast<float>(Engine::current().options().fixedTime)); }

void PhysicsWorld::step(float seconds) {
    // Handlers and rebuilds may add or remove components while the lists are walked: walk snapshots
    // of live handles.
    std::vector<Ref<Rigidbody2D>> bodies(bodies_.begin(), bodies_.end());
    std::vector<Ref<Collider2D>> colliders(colliders_.begin(), colliders_.end());
    for (auto& b : bodies)
        if (b) b->syncFromTransform();
    for (auto& c : colliders)
        if (c) c->syncBeforeStep();
    world_->Step(seconds, VelocityIterations, PositionIterations);
    ++steps_;
    for (auto& b : bodies)
        if (b) {
            // Frozen axes go back first, or the transform would take over the drift of this step.
            b->holdConstraints();
            b->syncToTransform();
        }
    // Comes last so that handlers see transforms that match the bodies; a transform moved by a
    // handler reaches its body in the next step.
    contacts_->deliver();
}

Vector2 PhysicsWorld::gravity() const {
    const b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vector2 g) { world_->SetGravity(b2Vec2(g.x, g.y)); }

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    // Both rows are written, so the order of the two layers does not matter: for layers 2 and 5,
    // row 2 gets the bit 32 and row 5 the bit 4.
    const auto bitA = 1u << a, bitB = 1u << b;
    auto ia = static_cast<size_t>(a), ib = static_cast<size_t>(b);
    ignored_[ia] = ignore ? ignored_[ia] | bitB : ignored_[ia] & ~bitB;
    ignored_[ib] = ignore ? ignored_[ib] | bitA : ignored_[ib] & ~bitA;
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (ignored_[static_cast<size_t>(a)] >> b) & 1u;
}

void PhysicsWorld::add(Rigidbody2D& body) { bodies_.push_back(&body); }
// Erasing keeps the order of the rest, and a pointer no longer listed is passed over, so
// Rigidbody2D may call this from onDestroy and again from its destructor.
void PhysicsWorld::remove(Rigidbody2D& body) { std::erase(bodies_, &body); }
void PhysicsWorld::add(Collider2D& collider) { colliders_.push_back(&collider); }
void PhysicsWorld::remove(Collider2D& collider) { std::erase(colliders_, &collider); }

Collider2D* PhysicsWorld::colliderOf(const b2Fixture& fixture) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture&>(fixture).GetUserData().pointer);
}

bool PhysicsWorld::accepts(const Collider2D& c, int layerMask) const {
    if (!c.body_ || !c.body_->IsEnabled() || !c.isActiveAndEnabled()) return false;
    if (c.isTrigger() && !queriesHitTriggers) return false;
    // A mask of 40 has bits 3 and 5 set, so it lets layers 3 and 5 through. The layer must be 0 to
    // 31 for the shift to be defined.
    return (static_cast<uint32_t>(layerMask) >> c.gameObject().layer) & 1u;
}

// The point must be finite, which the callers check. Fixtures are tested first, then the colliders
// that answer for their own interior are asked directly; the lowest serial of both passes wins.
Collider2D* PhysicsWorld::insideAt(Vector2 point, int layerMask) const {
    Collider2D* best = nullptr;
    auto consider = [&](Collider2D* c) {
        if (!best || c->serial() < best->serial()) best = c;
    };
    const b2Vec2 p(point.x, point.y);
    visitAabb(*world_, point - Vector2{PointProbe, PointProbe}, point + Vector2{PointProbe, PointProbe},
              [&](b2Fixture& f) {
                  Collider2D* c = colliderOf(f);
                  if (c && accepts(*c, layerMask) && f.TestPoint(p)) consider(c);
              });
    for (Collider2D* c : colliders_)
        if (c->answersInsideItself() && accepts(*c, layerMask) && c->overlapPoint(point)) consider(c);
    return best;
}

RaycastHit2D PhysicsWorld::raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) const {
    RaycastHit2D best;
    // An infinite distance is allowed and cut to MaxQueryDistance below. NaN has to stop here, or
    // the test for a start inside a collider could still report a hit.
    if (!finiteQuery({origin.x, origin.y, direction.x, direction.y}) || std::isnan(distance)) return best;
    const Vector2 dir = direction.normalized();
    if (queriesStartInColliders) {
        // Runs before the checks of direction and length, so even a ray of length zero reports the
        // collider it starts in.
        if (Collider2D* inside = insideAt(origin, layerMask)) return {inside, origin, -dir, 0, 0};
    }
    distance = std::min(distance, MaxQueryDistance);
    if (dir == Vector2{} || !(distance > 0)) return best;

    class Nearest : public b2RayCastCallback {
    public:
        Nearest(const PhysicsWorld& w, int mask, float length, RaycastHit2D& hit) : w_(w), mask_(mask), length_(length), hit_(hit) {}
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            Collider2D* c = colliderOf(*f);
            // Minus one tells Box2D to pass over this fixture and go on with the ray at its
            // present length.
            if (!c || !w_.accepts(*c, mask_)) return -1;
            if (better(fraction, *c, hit_)) hit_ = {c, {point.x, point.y}, {normal.x, normal.y}, fraction * length_, fraction};
            // Shortens the ray to this hit: at length 10 a hit at fraction 0.3 lies at distance 3,
            // and Box2D skips what lies beyond it.
            return fraction;
        }

    private:
        const PhysicsWorld& w_;
        int mask_;
        float length_;
        RaycastHit2D& hit_;
    } nearest(*this, layerMask, distance, best);
    const Vector2 end = origin + dir * distance;
    world_->RayCast(&nearest, b2Vec2(origin.x, origin.y), b2Vec2(end.x, end.y));
    return best;
}

RaycastHit2D PhysicsWorld::circleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                      int layerMask) const {
    RaycastHit2D best;
    if (!finiteQuery({origin.x, origin.y, radius, direction.x, direction.y}) || std::isnan(distance)) return best;
    const Vector2 dir = direction.normalized();
    if (queriesStartInColliders) {
        if (Collider2D* inside = overlapCircle(origin, radius, layerMask)) return {inside, origin, -dir, 0, 0};
    }
    distance = std::min(distance, MaxQueryDistance);
    if (dir == Vector2{} || !(distance > 0) || !(radius > 0)) return best;
    const Vector2 end = origin + dir * distance;
    // The box covers the whole sweep: radius 1 from (0, 0) to (5, 0) gives (-1, -1) to (6, 1).
    const Vector2 lo{std::min(origin.x, end.x) - radius, std::min(origin.y, end.y) - radius};
    const Vector2 hi{std::max(origin.x, end.x) + radius, std::max(origin.y, end.y) + radius};
    b2CircleShape circle;
    circle.m_radius = radius;
    std::vector<b2Fixture*> candidates;
    visitAabb(*world_, lo, hi, [&](b2Fixture& f) { candidates.push_back(&f); });
    for (b2Fixture* f : candidates) {
        Collider2D* c = colliderOf(*f);
        if (!c || !accepts(*c, layerMask)) continue;
        const b2Shape* shape = f->GetShape();
        for (int child = 0; child < shape->GetChildCount(); ++child) {
            b2ShapeCastInput in;
            in.proxyA.Set(shape, child);
            in.transformA = f->GetBody()->GetTransform();
            in.proxyB.Set(&circle, 0);
            in.transformB.Set(b2Vec2(origin.x, origin.y), 0);
            // The fixture stands still as proxy A and the circle moves the full path as proxy B,
            // so lambda is the part of the path covered before the touch.
            in.translationB.Set(end.x - origin.x, end.y - origin.y);
            b2ShapeCastOutput out;
            if (!b2ShapeCast(&out, &in) || out.lambda > 1) continue;
            if (better(out.lambda, *c, best))
                best = {c, {out.point.x, out.point.y}, {out.normal.x, out.normal.y}, out.lambda * distance, out.lambda};
        }
    }
    return best;
}

Collider2D* PhysicsWorld::overlapPoint(Vector2 point, int layerMask) const {
    return finiteQuery({point.x, point.y}) ? insideAt(point, layerMask) : nullptr;
}

std::vector<Collider2D*> PhysicsWorld::overlapCircleAll(Vector2 center, float radius, int layerMask) const {
    std::vector<Collider2D*> out;
    if (!finiteQuery({center.x, center.y, radius})) return out;
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform xf;
    xf.Set(b2Vec2(center.x, center.y), 0);
    visitAabb(*world_, center - Vector2{radius, radius}, center + Vector2{radius, radius}, [&](b2Fixture& f) {
        Collider2D* c = colliderOf(f);
        if (!c || !accepts(*c, layerMask)) return;
        for (int child = 0; child < f.GetShape()->GetChildCount(); ++child)
            if (b2TestOverlap(f.GetShape(), child, &circle, 0, f.GetBody()->GetTransform(), xf)) {
                out.push_back(c);
                return;
            }
    });
    // Only the centre is asked here; a circle that touches a fixture was found by the pass above.
    for (Collider2D* c : colliders_)
        if (c->answersInsideItself() && accepts(*c, layerMask) && c->overlapPoint(center)) out.push_back(c);
    // Sorting by serial puts repeats of a collider with several fixtures side by side, as unique
    // needs: serials 7, 3, 7 become 3, 7, 7 and then 3, 7.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->serial() < b->serial(); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

Collider2D* PhysicsWorld::overlapCircle(Vector2 center, float radius, int layerMask) const {
    auto all = overlapCircleAll(center, radius, layerMask);
    // The front has the lowest serial, which need not be the collider nearest to the centre.
    return all.empty() ? nullptr : all.front();
}

} // namespace platform
