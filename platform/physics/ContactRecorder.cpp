/*
 * Collects Box2D's contact callbacks into one entry per pair of colliders and turns them into
 * handler calls after the step. BeginContact and EndContact only count contacts, set flags and
 * queue enters. deliver then brings the pair table up to date before it runs a handler, and
 * reports the enters first, followed by stays and exits. Pairs are keyed by serial, so the order
 * in which Box2D names the fixtures does not matter.
 */
#include "platform/physics/ContactRecorder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <exception>

namespace platform {

namespace {

// The handlers on the collider's object and, when the collider's body sits on an ancestor, on the
// body's object, each once, in component order.
std::vector<Ref<Component>> receiversOf(Collider2D& c) {
    // Held as Refs because a handler may destroy a component that is still waiting its turn.
    std::vector<Ref<Component>> out;
    auto collect = [&out](GameObject& o) {
        for (const auto& comp : o.components())
            if (comp->isAlive() && dynamic_cast<CollisionHandler2D*>(comp.get())) out.emplace_back(comp.get());
    };
    collect(c.gameObject());
    if (Rigidbody2D* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject()) collect(rb->gameObject());
    return out;
}

template <class F>
void notify(Collider2D& self, const char* what, F&& call) {
    for (const Ref<Component>& ref : receiversOf(self)) {
        Component* comp = ref.get();
        if (!comp) continue;
        try {
            call(*dynamic_cast<CollisionHandler2D*>(comp));
        } catch (const std::exception& e) {
            Log::errorf("Error in {} of '{}': {}", what, comp->objectName(), e.what());
        } catch (...) {
            Log::errorf("Error in {} of '{}': unknown exception", what, comp->objectName());
        }
    }
}

Collision2D viewFrom(Collider2D& self, Collider2D& other) {
    Collision2D c;
    // Seen from the receiver: collider is the one it touched, and otherCollider is its own.
    c.collider = &other;
    c.otherCollider = &self;
    c.rigidbody = other.attachedRigidbody();
    c.otherRigidbody = self.attachedRigidbody();
    return c;
}

enum class Kind { Enter, Stay, Exit };

void report(Collider2D& a, Collider2D& b, bool trigger, Kind kind, const std::vector<Vector2>& points, Vector2 normal) {
    // Both sides must still be there when the report is delivered.
    Ref<Collider2D> ra(&a), rb(&b);
    auto side = [&](Collider2D& self, Collider2D& other, Vector2 n) {
        // Checked again for the second side, as the first side's handlers may have destroyed
        // either collider.
        if (!ra || !rb) return;
        if (trigger) {
            if (kind == Kind::Enter) notify(self, "onTriggerEnter2D", [&](CollisionHandler2D& h) { h.onTriggerEnter2D(other); });
            if (kind == Kind::Exit) notify(self, "onTriggerExit2D", [&](CollisionHandler2D& h) { h.onTriggerExit2D(other); });
            return;
        }
        // Contact points and normal are filled in for enters only.
        Collision2D c = viewFrom(self, other);
        if (kind == Kind::Enter) {
            c.contacts = points;
            c.normal = n;
            notify(self, "onCollisionEnter2D", [&](CollisionHandler2D& h) { h.onCollisionEnter2D(c); });
        } else if (kind == Kind::Stay) {
            notify(self, "onCollisionStay2D", [&](CollisionHandler2D& h) { h.onCollisionStay2D(c); });
        } else {
            notify(self, "onCollisionExit2D", [&](CollisionHandler2D& h) { h.onCollisionExit2D(c); });
        }
    };
    // The given normal points from a to b, and each side receives the one pointing towards itself.
    // With a below b and normal (0, 1), b gets (0, 1) and a gets (0, -1).
    side(a, b, -normal);
    side(b, a, normal);
}

} // namespace

std::pair<uint64_t, uint64_t> ContactRecorder::keyOf(const Collider2D& a, const Collider2D& b) {
    // The smaller serial comes first: 7 with 3 and 3 with 7 both give {3, 7}.
    return a.serial() < b.serial() ? std::pair{a.serial(), b.serial()} : std::pair{b.serial(), a.serial()};
}

bool ContactRecorder::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    const Collider2D* a = PhysicsWorld::colliderOf(*fa);
    const Collider2D* b = PhysicsWorld::colliderOf(*fb);
    if (!a || !b || a == b) return false;
    return world_.layersCollide(a->physicsLayer(), b->physicsLayer());
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    Collider2D* ca = PhysicsWorld::colliderOf(*contact->GetFixtureA());
    Collider2D* cb = PhysicsWorld::colliderOf(*contact->GetFixtureB());
    if (!ca || !cb) return;
    // Same order as in the key, so a is the collider with the lower serial.
    Collider2D* a = ca->serial() < cb->serial() ? ca : cb;
    Collider2D* b = a == ca ? cb : ca;
    const auto key = keyOf(*a, *b);
    Pair& p = pairs_[key];
    // Only the first fixture contact begins the pair. A box resting on two edges counts 2; leaving
    // one edge makes it 1, and nothing is reported.
    if (p.touching++ > 0) return;
    p.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    // The pair ended but deliver has not run since, so clearing the flag cancels the exit and no
    // enter is queued.
    if (p.ended) {
        p.ended = false; // it never really parted
        return;
    }
    p.a = Ref<Collider2D>(a);
    p.b = Ref<Collider2D>(b);
    p.fresh = true;
    Enter e{key, {}, {}};
    // Sensor contacts have no manifold, so a trigger's enter carries no points or normal.
    if (!p.trigger) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        const int n = contact->GetManifold()->pointCount;
        for (int i = 0; i < n; ++i) e.points.push_back({wm.points[i].x, wm.points[i].y});
        Vector2 normal{wm.normal.x, wm.normal.y};
        if (a != ca) normal = -normal; // Box2D's normal points from fixture A to fixture B
        e.normal = normal;
    }
    enters_.push_back(std::move(e));
}

void ContactRecorder::EndContact(b2Contact* contact) {
    Collider2D* ca = PhysicsWorld::colliderOf(*contact->GetFixtureA());
    Collider2D* cb = PhysicsWorld::colliderOf(*contact->GetFixtureB());
    if (!ca || !cb) return;
    auto it = pairs_.find(keyOf(*ca, *cb));
    // An end without a counted begin is ignored, which keeps the count from going below zero.
    if (it == pairs_.end() || it->second.touching == 0) return;
    Pair& p = it->second;
    if (--p.touching > 0) return;
    // The entry stays in the table until deliver, so that a new touch before then can still cancel
    // the exit.
    p.ended = true;
}

void ContactRecorder::deliver() {
    // Handlers may change the world (cut the ground, disable colliders): work on what was gathered.
    std::vector<Enter> enters;
    // An enter queued while handlers run waits for the next delivery.
    enters.swap(enters_);
    struct Pending {
        Ref<Collider2D> a, b;
        bool trigger;
        Kind kind;
    };
    std::vector<Pending> later;
    // This pass finishes before a handler is called: a handler that removes fixtures can lead to
    // EndContact, which changes the table.
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& p = it->second;
        if (p.ended) {
            later.push_back({p.a, p.b, p.trigger, Kind::Exit}); // after its enter, if that was this step
            it = pairs_.erase(it);
            continue;
        }
        // Stays go only to solid pairs that began in an earlier step; triggers get none.
        if (!p.fresh && !p.trigger && p.touching > 0) later.push_back({p.a, p.b, false, Kind::Stay});
        p.fresh = false;
        ++it;
    }
    for (const Enter& e : enters) {
        // The pair is gone from the table when it also ended in this step; its colliders are in the key.
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        // Only Refs that still resolve can match, so an enter whose collider has been destroyed is
        // dropped below.
        for (const Pending& pd : later)
            if (pd.kind == Kind::Exit && pd.a && pd.b && keyOf(*pd.a, *pd.b) == e.key) {
                a = pd.a.get();
                b = pd.b.get();
            }
        if (auto it = pairs_.find(e.key); it != pairs_.end()) {
            a = it->second.a.get();
            b = it->second.b.get();
        }
        if (!a || !b) continue;
        const bool trigger = a->isTrigger() || b->isTrigger();
        report(*a, *b, trigger, Kind::Enter, e.points, e.normal);
    }
    for (const Pending& pd : later) {
        // Looked up again for each report, because earlier handlers may have destroyed a collider.
        Collider2D* a = pd.a.get();
        Collider2D* b = pd.b.get();
        if (a && b) report(*a, *b, pd.trigger, pd.kind, {}, {});
    }
}

} // namespace platform
