/*
 * Explodes at the first contact, then runs two separate timelines on the battle: one for the
 * effects and the camera shake, one for the falling drops. Both count their delays from the
 * contact and work from values copied out of the shell, so they carry on once it is gone. Nothing
 * but those delays keeps them in step.
 */
#include "shells/Shell_CyberRain.h"

#include "platform/core/GameObject.h"
#include "shells/ShellKindKit.h"
#include "shells/ShellScript.h"
#include "shells/ShellTank.h"

void Shell_CyberRain::onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                                    platform::Collider2D* collider2D) {
    if (createdShell.hitSomething) return;
    createdShell.hitSomething = true;
    // Taken before the explosion, so that both routines start from the contact point whatever
    // happens to the shell.
    const platform::Vector2 p = createdShell.transform().position();
    explodeShell(createdShell, collision, collider2D, true);
    ShellKindKit::runOnBattle(rainIE(createdShell.shell, p));
    // With the contact at x = 4 the drops start at x = 3, 3.51, 4.02, 4.53, 5.04 and 5.55.
    const platform::Vector2 q{p.x + firstDropOffset, ShellKindKit::halfOfScreenSize().y};
    ShellKindKit::runOnBattle(
        createFakeSubShellsIE(createdShell.shell, q, createdShell.damageFactor, createdShell.tankWhichMadeShot));
}

// The shared pointer is a by-value parameter, so the routine's frame owns a share of the kind and
// the reference below stays valid across the waits.
platform::Routine Shell_CyberRain::rainIE(std::shared_ptr<ShellKind> self, platform::Vector2 p) {
    auto& kind = static_cast<Shell_CyberRain&>(*self);
    const platform::Ref<platform::GameObject> callerEffect = ShellKindKit::effect(kind.caller, p, 0);
    co_await platform::seconds(rainDelay);
    const platform::Ref<platform::GameObject> rainEffect =
        ShellKindKit::effect(kind.rain, {p.x, ShellKindKit::halfOfScreenSize().y}, 0);
    // The shake comes 2.7 + 2.5 = 5.2 s after the contact, and the effects go 6 s later, at 11.2
    // s.
    co_await platform::seconds(shakeDelay);
    kind.shakeCamera(1, kind.cameraShakeTime);
    for (const auto& effect : {rainEffect, callerEffect})
        if (platform::GameObject* e = effect.get()) platform::destroy(e, effectsAfterShake);
}

platform::Routine Shell_CyberRain::createFakeSubShellsIE(std::shared_ptr<ShellKind> self, platform::Vector2 q,
                                                         float factor, platform::Ref<ShellTank> tank) {
    auto& kind = static_cast<Shell_CyberRain&>(*self);
    const std::shared_ptr<AbsShell> dropKind = ShellKindKit::asset(kind.fakeSubShell);
    if (!dropKind) co_return;
    kind.setUpSubShellDamage(*dropKind, DamageType::CHILD_DAMAGE);
    co_await platform::seconds(dropsDelay);
    for (int i = 0; i < drops; ++i) {
        // Each drop is created in the shooter's name, so the rest of the rain is cancelled once
        // the shooter is gone.
        if (!tank) co_return;
        const platform::Ref<ShellScript> drop = ShellScript::create(dropKind, q, 0, tank.get());
        co_await platform::seconds(dropSpacing);
        // Applied one spacing after the drop was created, by which time the drop may have gone,
        // hence the test of the Ref.
        kind.setSubShellsDamageDoubler(factor, drop ? &drop->gameObject() : nullptr);
        q.x += dropStep;
    }
}
