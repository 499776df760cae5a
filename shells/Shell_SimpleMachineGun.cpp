/*
 * Fires a timed series of bullets in place of the launched projectile. onInstantiated copies the
 * shot's data, removes the projectile and starts createSubShellsIE on the battle, which creates
 * the bullets one after another. For each bullet created, a separate addForceIE routine holds its
 * velocity until it is gone, so bullets fly on while later ones are still being fired.
 */
#include "shells/Shell_SimpleMachineGun.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "shells/MuzzleVolley.h"
#include "shells/ShellKindKit.h"
#include "shells/ShellScript.h"
#include "shells/ShellTank.h"

void Shell_SimpleMachineGun::onInstantiated(ShellScript& createdShell) {
    // Taken before the projectile is destroyed, because the burst outlasts it and works from these
    // copies.
    const MuzzleVolley shot = MuzzleVolley::of(createdShell);
    platform::destroy(&createdShell.gameObject());
    ShellKindKit::runOnBattle(createSubShellsIE(createdShell.shell, shot.tank, shot.muzzle, shot.rotation, shot.forceVector));
}

platform::Routine Shell_SimpleMachineGun::createSubShellsIE(std::shared_ptr<ShellKind> self,
                                                            platform::Ref<ShellTank> tank, platform::Vector2 muzzle,
                                                            float rotation, platform::Vector2 forceVector) {
    // The cast relies on `self` being this kind, as onInstantiated passes it; the shared pointer
    // keeps the kind alive through the pauses.
    auto& kind = static_cast<Shell_SimpleMachineGun&>(*self);
    const std::shared_ptr<AbsShell> bulletKind = ShellKindKit::asset(kind.subShell);
    if (!bulletKind) co_return;
    kind.setUpSubShellDamage(*bulletKind, DamageType::DAMAGE);
    for (int i = 0; i < kind.producingShellsCount; ++i) {
        // Looked up again in each round, as the tank may disappear during a pause; the rest of the
        // burst is then dropped.
        ShellTank* shooter = tank.get();
        if (!shooter) co_return;
        const int clips = static_cast<int>(kind.otherShotSfx.size());
        // The random range includes both ends, hence clips - 1. An empty list falls back to the
        // kind's own shot sound.
        shooter->playTankShotSound(clips == 0 ? kind.shotSfx
                                              : kind.otherShotSfx[static_cast<size_t>(
                                                    platform::Random::shared().rangeInclusive(0, clips - 1))]);
        shooter->playTankShotAnimationAndCreateShotVfx(kind.shotVfx, true, false);
        if (!kind.bulletsPrefab.empty())
            ShellKindKit::effect(kind.bulletsPrefab, shooter->cannonPosition() + cartridgeOffset, cartridgeLifetime);
        if (ShellScript* bullet = ShellScript::create(bulletKind, muzzle, rotation, shooter)) {
            bullet->gameObject().name = shooter->objectName();
            const auto v = static_cast<float>(ShellKindKit::pick(kind.subShellsForceValues, i));
            // The same value is added along both axes, with x signed by the firing side. For a
            // force of (2, 3), a value of 1 and side +1 the sum is (3, 4), giving the direction
            // (0.6, 0.8).
            const platform::Vector2 f{v * ShellKindKit::side(forceVector), v};
            ShellKindKit::runOnBattle(addForceIE(self, tank, bullet, (forceVector + f).normalized()));
        }
        // With 5 bullets the half-way index is 5 / 2 = 2, so the special pause follows the third
        // bullet.
        co_await platform::seconds(kind.waitAfter(i));
    }
}

platform::Routine Shell_SimpleMachineGun::addForceIE(std::shared_ptr<ShellKind> self, platform::Ref<ShellTank> tank,
                                                     platform::Ref<ShellScript> bullet, platform::Vector2 direction) {
    if (ShellTank* shooter = tank.get()) shooter->playTankShotAnimationAndCreateShotVfx(self->shotVfx, true, false);
    if (ShellScript* b = bullet.get())
        if (auto* body = b->body()) body->setVelocity(direction * firstSpeed);
    // The first speed lasts until the next frame. A direction of (0.6, 0.8) starts at (10.8, 14.4)
    // and is then held at (18, 24).
    for (;;) {
        co_await platform::nextFrame();
        ShellScript* b = bullet.get();
        if (!b) co_return;
        if (auto* body = b->body()) body->setVelocity(direction * drivenSpeed);
    }
}
