/*
 * Freezes the shell and plays the strike as one timed routine on it, so the shell has to survive
 * until the damage is dealt and is destroyed last. The touched object and its collider are held as
 * references, because either may disappear before the damage lands.
 */
#include "shells/Shell_Lightening.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "shells/ShellKindKit.h"
#include "shells/ShellScript.h"
#include "shells/ShellTank.h"

void Shell_Lightening::onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                                     platform::Collider2D* collider2D) {
    // One strike per shell: a second contact would start the routine again.
    if (createdShell.hitSomething) return;
    createdShell.hitSomething = true;
    ShellKindKit::freeze(createdShell.gameObject());
    createdShell.startRoutine(createLightening(createdShell.shell, &createdShell, collision, collider2D));
}

platform::Routine Shell_Lightening::createLightening(std::shared_ptr<ShellKind> self, platform::Ref<ShellScript> shell,
                                                     platform::Ref<platform::GameObject> collision,
                                                     platform::Ref<platform::Collider2D> collider2D) {
    auto& kind = static_cast<Shell_Lightening&>(*self);
    // The routine runs on the shell itself, so the shell exists at every step.
    const platform::Ref<ShellTank> tank = shell->tankWhichMadeShot;
    const platform::Vector2 p = shell->transform().position();
    co_await platform::seconds(glowDelay);
    if (tank) tank->playShellExplosionSound(kind.explodeSfx);
    if (platform::Transform* look = shell->transform().getChild(0)) look->gameObject().setActive(false);
    ShellKindKit::effect(kind.explosionPrefab, shell->transform().position(), glowLifetime);
    co_await platform::seconds(boltDelay);
    // Created with a lifetime of 0 and given its end below, once the shake is due.
    platform::GameObject* bolt = ShellKindKit::effect(kind.lighteningPrefab, {p.x, p.y + boltHeight}, 0);
    co_await platform::seconds(shakeDelay);
    kind.shakeCamera();
    // The bolt has already been visible for 0.6 s, so 2.4 s remain of its 3.
    if (bolt) platform::destroy(bolt, boltLifetime - shakeDelay);
    // Calls the damage step directly instead of exploding the shell, which has already shown its
    // own effects.
    kind.damageTank(tank.get(), shell->id, nullptr, collision.get(), shell->transform().position(), shell->damageFactor,
                    collider2D.get(), 1);
    platform::destroy(&shell->gameObject());
}
