/*
 * Lets a shell pound the ground several times before its final explosion. Each slam makes a blast
 * that leaves the shell in place, lifts it by a tween and then drives it down again for the next
 * contact. The state is kept on the shell: intHelper1 counts the slams, hitSomething is set during
 * the hop, and boolHelper marks the final explosion.
 */
#include "shells/Shell_Hammer.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweening.h"
#include "shells/ImmediateBlast.h"
#include "shells/ShellBattle.h"
#include "shells/ShellScript.h"
#include "shells/ShellTank.h"

void Shell_Hammer::readKindFields(const nlohmann::json& asset) { JsonRecord::read(asset, *this); }

void Shell_Hammer::onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                                 platform::Collider2D* collider2D) {
    // With bounces = 3 the first three slams raise the count to 3, and the next contact explodes
    // the shell for good.
    if (createdShell.intHelper1 >= bounces) {
        if (createdShell.boolHelper) return; // already exploded
        createdShell.boolHelper = true;
        explodeShell(createdShell, collision, collider2D, true);
        return;
    }
    if (createdShell.hitSomething) return; // hopping
    slam(createdShell, collision, collider2D);
}

// Picks one of the listed sounds at random, or the kind's explosion sound if there are none. The
// range includes both ends, hence the size less one.
const std::string& Shell_Hammer::slamSound() const {
    if (otherExplosionSfx.empty()) return explodeSfx;
    const int last = static_cast<int>(otherExplosionSfx.size()) - 1;
    return otherExplosionSfx[static_cast<size_t>(platform::Random::shared().rangeInclusive(0, last))];
}

void Shell_Hammer::slam(ShellScript& createdShell, platform::GameObject* collision, platform::Collider2D* collider2D) {
    if (ShellTank* shooter = createdShell.tankWhichMadeShot.get()) shooter->playShellExplosionSound(slamSound());
    shakeCamera();
    // Set before the hop and the blast, so that contacts made while rising do not count as another
    // slam.
    createdShell.hitSomething = true;
    platform::Transform& t = createdShell.transform();
    const platform::Ref<ShellScript> hammer(&createdShell);
    // The hammer may be destroyed during the hop, so the callback holds a Ref. Clearing the flag
    // lets contacts count again just as the drop starts.
    platform::Tweening::move(t, t.position() + platform::Vector2{0, hopHeight}, hopTime)->onComplete([this, hammer] {
        if (!hammer) return;
        hammer->hitSomething = false;
        if (ShellBattle* battle = ShellBattle::instance.get()) battle->startRoutine(setVelocityIE(hammer));
    });
    createdShell.intHelper1 += 1;
    // The suffix sets the slam's id apart from the shell's own: "s1" may become "s1_42".
    const std::string slamId =
        createdShell.id + "_" + std::to_string(platform::Random::shared().rangeInclusive(1, maxSlamRandom));
    // The projectile is kept, since it still has to hop and strike again.
    ImmediateBlast::explode(*this, createdShell, collision, collider2D,
                            {.bulletId = slamId,
                             .kindFactor = 1,
                             .stampSize = deformerSize,
                             .hitVfx = hitVfx,
                             .hitVfxTime = slamHitVfxTime,
                             .removeProjectile = false});
}

// Renews the downward speed every frame, so a bounce or gravity alters it for a frame at most. It
// ends only when the hammer is gone.
platform::Routine Shell_Hammer::setVelocityIE(platform::Ref<ShellScript> createdShell) {
    while (createdShell) {
        if (platform::Rigidbody2D* body = createdShell->body()) body->setVelocity({0, -slamSpeed});
        co_await platform::nextFrame();
    }
}
