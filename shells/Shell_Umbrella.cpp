/*
 * Turns a first contact into a hop followed by a ring of sub-shells. The contact handler plays the
 * effect and sound and starts an upward tween; the tween's completion callback spawns the ring and
 * explodes the shell. The shell's hitSomething flag links the two stages: once set, contacts made
 * during the hop are ignored.
 */
#include "shells/Shell_Umbrella.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/Tweening.h"
#include "shells/ShellScript.h"
#include "shells/ShellTank.h"
#include "shells/SubShellSpread.h"
#include "shells/SubShells.h"

void Shell_Umbrella::readKindFields(const nlohmann::json& asset) { JsonRecord::read(asset, *this); }

void Shell_Umbrella::onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                                   platform::Collider2D* collider2D) {
    if (createdShell.hitSomething) return;
    createdShell.hitSomething = true;
    const platform::Vector2 p = createdShell.position();
    SubShells::effect(firstExplosion, p, firstExplosionLife);
    if (ShellTank* shooter = createdShell.tankWhichMadeShot.get()) shooter->playShellExplosionSound(hitGroundSfx);
    // The callback runs a second later, when these objects may be gone, so it captures Refs rather
    // than raw pointers and opens the ring only if the shell is still there.
    const platform::Ref<ShellScript> shell(&createdShell);
    const platform::Ref<platform::GameObject> contact(collision);
    const platform::Ref<platform::Collider2D> contactCollider(collider2D);
    platform::Tweening::move(createdShell.transform(), p + platform::Vector2{0, hopHeight}, hopTime)
        ->onComplete([this, shell, contact, contactCollider] {
            if (shell) openRing(*shell, contact.get(), contactCollider.get());
        });
}

void Shell_Umbrella::openRing(ShellScript& createdShell, platform::GameObject* collision,
                              platform::Collider2D* collider2D) {
    const std::shared_ptr<AbsShell> kind = SubShells::find(subShell);
    if (kind) setUpSubShellDamage(*kind, DamageType::CHILD_DAMAGE);
    for (int i = 0; i < subShells; ++i) {
        ShellScript* sub = SubShells::spawn(&createdShell, kind, createdShell.position(), 0, createdShell.tankWhichMadeShot.get(),
                                            SubShellSpread::umbrellaPush(i));
        // A missing kind gives null for each i, so the ring stays empty but the explosion below
        // still happens.
        if (!sub) continue;
        sub->gameObject().name = subShellNamePrefix + std::to_string(i);
        setSubShellsDamageDoubler(createdShell, sub);
    }
    // Explodes after the loop, which still reads the shell's position and shooter.
    explodeShell(createdShell, collision, collider2D, true);
}
