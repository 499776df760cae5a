/*
 * Moves a shell along the terrain by hand once it has landed, while a separate routine spins its
 * image from start-up on. onHitAnything sorts contacts: a tank leads to explodeOnTank, the first
 * other contact to startRolling, which runs rollIE and its per-frame rollStep until time is up and
 * rollEnded explodes the shell. The routines and the contact handler share two flags on the shell,
 * hitSomething for "rolling has begun" and boolHelper for "has exploded". The virtual steps let a
 * derived kind change one stage and keep the rest.
 */
#include "shells/Shell_Roller.h"

#include "data/Utility.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "shells/ShellScript.h"
#include "shells/ShellTank.h"
#include "shells/TankTags.h"

namespace {

// Goes at most maxStep toward the target and lands exactly on it when it is nearer, so it cannot
// overshoot. From (0, 0) to (3, 4) with maxStep 1 the length is 5 and the result (0.6, 0.8). The
// zero test keeps the division valid even for a negative maxStep.
platform::Vector2 moveTowards(platform::Vector2 from, platform::Vector2 to, float maxStep) {
    const platform::Vector2 d = to - from;
    const float length = d.magnitude();
    if (length <= maxStep || length == 0) return to;
    return from + d / length * maxStep;
}

} // namespace

void Shell_Roller::readKindFields(const nlohmann::json& asset) { JsonRecord::read(asset, *this); }

int Shell_Roller::shooterSide(const ShellScript& createdShell) {
    const ShellTank* shooter = createdShell.tankWhichMadeShot.get();
    return shooter && shooter->side() > 0 ? 1 : -1;
}

// The frame time serves directly as a distance, which makes one unit a second. rollStep aims just
// 0.02 units ahead, though, so on flat ground a 0.01 s frame moves 0.01 units, while a 0.03 s
// frame is cut to 0.02.
float Shell_Roller::rollStepLength() const { return platform::Time::deltaTime(); }

void Shell_Roller::onInstantiated(ShellScript& createdShell) {
    createdShell.startRoutine(rotateRollerImageIE(&createdShell));
}

platform::Routine Shell_Roller::rotateRollerImageIE(platform::Ref<ShellScript> createdShell) {
    while (createdShell) {
        if (platform::Transform* image = createdShell->transform().getChild(0)) {
            // With side 1 and a shooter on the left the factor is -1, so the rate is +700 and a
            // 0.02 s frame turns the image by 14 degrees; a shooter on the right gets -700.
            const float rate = spinRate * spinFactor() * static_cast<float>(side * shooterSide(*createdShell));
            image->setLocalRotation(image->localRotation() + platform::Time::deltaTime() * rate);
        }
        co_await platform::nextFrame();
    }
}

void Shell_Roller::onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                                 platform::Collider2D* collider2D) {
    if (createdShell.boolHelper) return; // already exploded
    // Tested before hitSomething, so that a tank met in the middle of the roll still sets off the
    // shell.
    if (TankTags::isTank(collision)) {
        explodeOnTank(createdShell, collision, collider2D);
        return;
    }
    if (createdShell.hitSomething) return;
    createdShell.hitSomething = true;
    startRolling(createdShell, collision, collider2D);
}

void Shell_Roller::explodeOnTank(ShellScript& createdShell, platform::GameObject* collision,
                                 platform::Collider2D* collider2D) {
    // Set before the explosion, so that further contacts are ignored and rollIE quits when it next
    // resumes.
    createdShell.boolHelper = true;
    unparentSmoke(createdShell);
    explodeShell(createdShell, collision, collider2D, true);
}

void Shell_Roller::startRolling(ShellScript& createdShell, platform::GameObject* collision,
                                platform::Collider2D* collider2D) {
    if (platform::Rigidbody2D* body = createdShell.body()) body->setVelocity({});
    createdShell.startRoutine(rollIE(&createdShell, collision, collider2D));
}

void Shell_Roller::rollEnded(ShellScript& createdShell, platform::GameObject* collision,
                             platform::Collider2D* collider2D) {
    createdShell.boolHelper = true;
    unparentSmoke(createdShell);
    explodeShell(createdShell, collision, collider2D, true);
}

platform::Routine Shell_Roller::rollIE(platform::Ref<ShellScript> createdShell,
                                       platform::Ref<platform::GameObject> collision,
                                       platform::Ref<platform::Collider2D> collider2D) {
    float remaining = rollTime;
    // From now on only this routine moves the projectile; it stays a dynamic body with no gravity
    // and no velocity, so contacts with tanks keep arising.
    if (platform::Rigidbody2D* body = createdShell->body()) {
        // The freeze keeps physics from shifting the shell between the positions that rollStep
        // writes straight to the transform.
        body->setConstraints(platform::RigidbodyConstraints2D::FreezeAll);
        body->setGravityScale(0);
        body->setVelocity({});
    }
    addAudioSourceToShell(createdShell.get(), rollingClip, true);
    bool firstFrame = true;
    while (remaining > 0) {
        // The shell may have been destroyed, or exploded on a tank, while the routine was waiting.
        if (!createdShell || createdShell->boolHelper) co_return;
        remaining -= platform::Time::deltaTime();
        rollStep(*createdShell, rollStepLength(), firstFrame);
        co_await platform::nextFrame();
    }
    // Repeated after the loop because the last wait can also end with a tank hit; without it
    // rollEnded would explode the shell again.
    if (!createdShell || createdShell->boolHelper) co_return;
    rollEnded(*createdShell, collision.get(), collider2D.get());
}

void Shell_Roller::rollStep(ShellScript& createdShell, float step, bool& firstFrame) const {
    platform::Transform& t = createdShell.transform();
    const platform::Vector2 p = t.position();
    // The probe lies 0.02 units ahead in the roll direction, and the ray runs down from height 10
    // to -40, so ground outside that band counts as missing.
    const float probeX = p.x + probeStep * static_cast<float>(side * shooterSide(createdShell));
    const platform::RaycastHit2D ground =
        platform::Physics2D::raycast({probeX, groundRayTop}, {0, -1}, groundRayLength, ShellScript::groundLayerMask);
    // Reverse rollers spend their first frame with ground below on a snap to nearby terrain
    // instead of a step. The flag is cleared even if the cast finds nothing, in which case the
    // shell stays put for that frame.
    if (ground && firstFrame && side < 0) {
        firstFrame = false;
        const platform::RaycastHit2D snap =
            platform::Physics2D::circleCast(p, snapRadius, {1, 0}, snapDistance, ShellScript::groundLayerMask);
        if (snap && snap.distance < snapMaxDistance) t.setPosition(snap.point);
    } else if (ground) {
        t.setPosition(moveTowards(p, {probeX, ground.point.y}, step));
    } else {
        // Without ground the shell keeps its height and advances by the whole probe distance,
        // whatever `step` is.
        t.setPosition({probeX, p.y});
        platform::Log::error(noGroundLog);
    }
}

void Shell_Roller::unparentSmoke(ShellScript& createdShell) {
    platform::GameObject* smoke = Utility::FindChildWithName(createdShell.gameObject(), smokeChildName);
    if (!smoke) return;
    if (auto* particles = smoke->getComponent<platform::ParticleSystem>()) particles->stop();
    // Once detached, the smoke no longer depends on the shell and can outlast it, which is why
    // callers do this before explodeShell.
    smoke->transform().setParent(nullptr);
    platform::destroy(smoke, smokeLife);
}
