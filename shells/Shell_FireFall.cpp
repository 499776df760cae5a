/*
 * Holds the shell where it landed while a column of fire falls on it, then explodes it. A single
 * routine on the battle plays the steps in order: the caller effect, the head, the falling trail,
 * the explosion and the clean-up. The shell may vanish during a wait, so each later step looks it
 * up again and is skipped if it is gone, while the clean-up still runs.
 */
#include "shells/Shell_FireFall.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"
#include "shells/ShellKindKit.h"
#include "shells/ShellScript.h"
#include "shells/ShellTank.h"

void Shell_FireFall::onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                                   platform::Collider2D* collider2D) {
    if (createdShell.hitSomething) return;
    createdShell.hitSomething = true;
    // The contact's object and collider travel as Refs, because they are used only at the
    // explosion and may be destroyed before it.
    ShellKindKit::runOnBattle(createFireFall(createdShell.shell, &createdShell, collision, collider2D));
}

platform::Routine Shell_FireFall::createFireFall(std::shared_ptr<ShellKind> self, platform::Ref<ShellScript> shell,
                                                 platform::Ref<platform::GameObject> collision,
                                                 platform::Ref<platform::Collider2D> collider2D) {
    auto& kind = static_cast<Shell_FireFall&>(*self);
    ShellScript* s = shell.get();
    if (!s) co_return;
    if (ShellTank* tank = s->tankWhichMadeShot.get()) tank->playShellExplosionSound(kind.explodeSfx);
    if (auto* body = s->body()) {
        body->setVelocity({0, 0});
        // A kinematic body ignores gravity, so the stopped shell stays at the point where the
        // column will land.
        body->setBodyType(platform::RigidbodyType2D::Kinematic);
    }
    const platform::Ref<platform::GameObject> caller = ShellKindKit::effect(kind.fireFallCaller, s->transform().position(), 0);
    co_await platform::seconds(callTime);
    platform::Ref<platform::GameObject> top, trail;
    // The bottom appears when the fall completes; it lives in a shared box so the callback can fill it.
    auto bottom = std::make_shared<platform::Ref<platform::GameObject>>();
    const float half = ShellKindKit::halfOfScreenSize().y;
    // A raw pointer obtained before a wait may dangle after it, so it is fetched again from the
    // Ref.
    if ((s = shell.get())) top = ShellKindKit::effect(kind.fireFallTop, {s->transform().position().x, half}, 0);
    co_await platform::seconds(topTime);
    if ((s = shell.get())) {
        const platform::Vector2 at = s->transform().position();
        trail = ShellKindKit::effect(kind.fireFallTrail, {at.x, half + trailHeight}, 0);
        if (platform::GameObject* t = trail.get()) {
            platform::Transform* tt = &t->transform();
            // With the top edge at y = 5 the trail starts at 8. For a shell at y = -2 it falls 10
            // units, and by the cubic ease it has covered only an eighth of that, down to 6.75, at
            // half the time.
            const float fromY = half + trailHeight;
            // Copied so that the completion callback holds all it needs by value and does not
            // depend on the routine's frame.
            const std::string bottomPath = kind.fireFallBottom;
            platform::Tweens::value(fromY, at.y, fallTime,
                                    [tt](float y) { tt->setPosition({tt->position().x, y}); }, t)
                ->setEase(platform::Ease::InCubic)
                .onComplete([shell, bottom, bottomPath] {
                    if (ShellScript* live = shell.get())
                        *bottom = ShellKindKit::effect(bottomPath, live->transform().position(), 0);
                });
        }
    }
    // Counted from the start of the fall, not its end: the bottom effect has about 0.4 s before
    // the explosion.
    co_await platform::seconds(burnTime);
    if ((s = shell.get()))
        kind.explodeShell(*s, collision.get(), collider2D.get(), false);
    // The box is read only now, after the callback has had time to fill it; it stays empty if the
    // shell went before the fall ended.
    for (const auto& effect : {caller, top, trail, *bottom})
        if (platform::GameObject* e = effect.get()) platform::destroy(e, effectsAfterExplosion);
}
