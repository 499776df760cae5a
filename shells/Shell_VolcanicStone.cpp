/*
 * Runs a stone through a limited number of contacts, throwing sub-shells, dealing damage and
 * stamping the ground at each one that counts. Progress is kept on the projectile and not in the
 * kind: the last velocity, the bounce count and an ended flag. onInstantiated has to set the first
 * two before any contact, because onHitAnything compares against them to drop repeated reports and
 * to choose between bouncing on and ending.
 */
#include "shells/Shell_VolcanicStone.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "shells/ShellScript.h"
#include "shells/ShellTank.h"
#include "shells/SubShellSpread.h"
#include "shells/SubShells.h"

void Shell_VolcanicStone::readKindFields(const nlohmann::json& asset) { JsonRecord::read(asset, *this); }

void Shell_VolcanicStone::onInstantiated(ShellScript& createdShell) {
    // The start value (1000, 1000) stands for no contact yet, so that a first contact, even one at
    // zero velocity, differs from it and counts.
    createdShell.vector2Helper1 = noVelocity;
    createdShell.intHelper1 = 0;
    if (const std::shared_ptr<AbsShell> kind = SubShells::find(subShell))
        setUpSubShellDamage(*kind, DamageType::CHILD_DAMAGE);
}

void Shell_VolcanicStone::onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                                        platform::Collider2D* collider2D) {
    if (createdShell.boolHelper) return; // ended
    platform::Rigidbody2D* body = createdShell.body();
    const platform::Vector2 velocity = body ? body->velocity() : platform::Vector2{};
    // One impact can be reported more than once, for instance by several colliders; an unchanged
    // velocity marks the repeat, which must not throw or damage again.
    if (velocity == createdShell.vector2Helper1) return;
    throwSubShells(createdShell);
    // Without a life of its own the effect goes at the end of the frame.
    if (platform::GameObject* effect = SubShells::effect(hitVfx, createdShell.position(), hitVfxTime))
        if (hitVfxTime <= 0) platform::destroy(effect);
    // Keeps the velocity read on entry, before the bounce force below is added.
    createdShell.vector2Helper1 = velocity;

    // With bounces = 3, the contacts at counts 0 and 1 push the stone on and the one at count 2
    // ends it; with 0 or 1 the first contact is the last.
    if (createdShell.intHelper1 < bounces - 1) {
        if (ShellTank* shooter = createdShell.tankWhichMadeShot.get()) shooter->playTankShotSound(hitTerrainSfx);
        if (body) body->addForce(velocity * bounceForceFactor, platform::ForceMode2D::Force);
        createdShell.intHelper1 += 1;
        damageHere(createdShell, collision, collider2D);
        return;
    }
    // Set before the damage and the removal so that a further contact in the meantime returns at
    // the top.
    createdShell.boolHelper = true;
    damageHere(createdShell, collision, collider2D);
    platform::destroy(&createdShell.gameObject());
}

void Shell_VolcanicStone::throwSubShells(ShellScript& createdShell) {
    const std::shared_ptr<AbsShell> kind = SubShells::find(subShell);
    platform::Random& random = platform::Random::shared();
    for (int i = 0; i < subShellCount; ++i) {
        // Both offsets are drawn anew for each sub-shell: a table x of 300 with rx = -50 becomes
        // 250 for even i and -250 for odd i.
        const int rx = random.rangeInclusive(spreadXMin, spreadXMax);
        const int ry = random.rangeInclusive(spreadYMin, spreadYMax);
        if (ShellScript* sub = SubShells::spawn(&createdShell, kind, createdShell.position(), 0, createdShell.tankWhichMadeShot.get(),
                                                SubShellSpread::stonePush(i, xForces, yForces, rx, ry)))
            setSubShellsDamageDoubler(createdShell, sub);
    }
}

void Shell_VolcanicStone::damageHere(ShellScript& createdShell, platform::GameObject* collision,
                                     platform::Collider2D* collider2D) {
    // The random suffix gives separate contacts of one stone different bullet ids: id 7 with a
    // draw of 42 makes 7_42.
    const std::string bulletId =
        createdShell.id + "_" + std::to_string(platform::Random::shared().rangeInclusive(1, maxContactRandom));
    const platform::Vector2 position = createdShell.position();
    damageTank(createdShell.tankWhichMadeShot.get(), bulletId, nullptr, collision, position, createdShell.damageFactor,
               collider2D, 1);
    stampGround(position, deformerSize);
}
