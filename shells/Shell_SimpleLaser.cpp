/*
 * Drives a beam at constant speed and reflects it off terrain. onInstantiated settles the
 * direction and starts addForceIE, which hides and holds the beam, then shows it and rewrites its
 * velocity each frame. The routine and onHitAnything meet in vector2Helper2: the contact handler
 * flips the stored velocity and the loop applies it on its next pass. intHelper1 counts the
 * bounces and boolHelper marks the explosion.
 */
#include "shells/Shell_SimpleLaser.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "shells/ShellKindKit.h"
#include "shells/ShellScript.h"
#include "shells/ShellTank.h"

#include <cmath>

namespace {

// A null object is no tank, so such a contact is handled as terrain.
bool isTankTag(const platform::GameObject* g) {
    return g && (g->compareTag("Player") || g->compareTag("Enemy") || g->compareTag("Teammate"));
}

void showSprite(ShellScript& beam, bool shown) {
    if (auto* sprite = beam.gameObject().getComponentInChildren<platform::SpriteRenderer>(true)) sprite->setEnabled(shown);
}

} // namespace

void Shell_SimpleLaser::onInstantiated(ShellScript& createdShell) {
    createdShell.intHelper1 = 0;
    // A beam made by another kind has no muzzle record of its own: it flies the way it faces.
    platform::Vector2 force;
    if (createdShell.shellHelper) {
        force = createdShell.shellHelper->forceVector;
    } else {
        // The rotation is in degrees and is converted to radians; a beam turned by 90 flies along
        // (0, 1).
        const float a = createdShell.transform().rotation() * 0.017453292f;
        force = {std::cos(a), std::sin(a)};
    }
    ShellKindKit::runOnBattle(addForceIE(createdShell.shell, &createdShell, force));
}

platform::Routine Shell_SimpleLaser::addForceIE(std::shared_ptr<ShellKind> self, platform::Ref<ShellScript> beam,
                                                platform::Vector2 force) {
    if (ShellScript* b = beam.get()) {
        showSprite(*b, false);
        // Just the direction of the force matters: (3, 4) becomes (0.6, 0.8) and then a velocity
        // of (15, 20).
        b->vector2Helper2 = force.normalized() * speed;
        // As a kinematic body the beam is not pulled down by gravity during the hold; it turns
        // dynamic again at launch.
        if (auto* body = b->body()) body->setBodyType(platform::RigidbodyType2D::Kinematic);
    }
    co_await platform::seconds(holdTime);
    ShellScript* b = beam.get();
    if (!b) co_return;
    if (ShellTank* tank = b->tankWhichMadeShot.get()) tank->playTankShotAnimationAndCreateShotVfx(self->shotVfx, false, true);
    showSprite(*b, true);
    if (auto* body = b->body()) body->setBodyType(platform::RigidbodyType2D::Dynamic);
    for (;;) {
        b = beam.get();
        if (!b) co_return;
        // Written anew each frame, so gravity and contact impulses cannot bend the path for longer
        // than a frame.
        if (auto* body = b->body()) body->setVelocity(b->vector2Helper2);
        co_await platform::nextFrame();
    }
}

void Shell_SimpleLaser::explodeOnce(ShellScript& beam, platform::GameObject* collision,
                                    platform::Collider2D* collider2D) {
    if (beam.boolHelper) return;
    beam.boolHelper = true;
    explodeShell(beam, collision, collider2D, true);
}

void Shell_SimpleLaser::onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                                      platform::Collider2D* collider2D) {
    if (isTankTag(collision)) {
        explodeOnce(createdShell, collision, collider2D);
        return;
    }
    // With bounces at 2, the first two terrain contacts raise the count to 1 and 2, and the third
    // finds them equal and explodes the beam. With bounces at 0 the first contact does so.
    if (createdShell.intHelper1 == bounces) explodeOnce(createdShell, collision, collider2D);
    if (bounces > 0) {
        if (ShellTank* tank = createdShell.tankWhichMadeShot.get()) tank->playTankShotSound(explodeSfx);
        // Turned half about the up axis: drawn mirrored.
        platform::Transform& t = createdShell.transform();
        const platform::Vector2 s = t.localScale();
        t.setLocalScale({-std::fabs(s.x), s.y});
        // The vertical part stays as it is: (15, 20) becomes (-15, 20).
        createdShell.vector2Helper2.x = -createdShell.vector2Helper2.x;
        ++createdShell.intHelper1;
    }
}
