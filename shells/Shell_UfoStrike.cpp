/*
 * Calls in a UFO over the point where the marker shell lands. onHitAnything freezes the marker and
 * createUfo sends the UFO toward it; on arrival a callback starts createUfoIE, which fires the
 * beams one by one and then flies the UFO out. Each beam is steered by its own createUfoShellIE
 * routine. The later stages hold references that can turn empty, so they check them after waiting.
 */
#include "shells/Shell_UfoStrike.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "shells/ShellKindKit.h"
#include "shells/ShellScript.h"
#include "shells/ShellTank.h"

#include <cmath>

void Shell_UfoStrike::onHitAnything(ShellScript& createdShell, platform::GameObject*, platform::Collider2D*) {
    // The marker answers its first contact alone; a later one would call a second UFO.
    if (createdShell.hitSomething) return;
    ShellKindKit::freeze(createdShell.gameObject());
    ShellKindKit::showChild(createdShell.gameObject(), 1);
    createdShell.hitSomething = true;
    createUfo(createdShell);
}

void Shell_UfoStrike::createUfo(ShellScript& marker) {
    // Copied now, because the marker may be gone by the time the beams need the factor.
    const float factor = marker.damageFactor;
    const platform::Vector2 p = marker.transform().position();
    platform::GameObject* ufo = ShellKindKit::effect(ufoPrefab, {startX, p.y + height}, 0);
    // With no UFO there is no arrival callback to remove the marker, so it is removed here.
    if (!ufo) {
        platform::destroy(&marker.gameObject());
        return;
    }
    ShellKindKit::playOnce(*ufo, walkieTalkieSfx);
    const platform::Ref<ShellTank> tank = marker.tankWhichMadeShot;
    const platform::Ref<platform::GameObject> ufoRef = ufo;
    const platform::Ref<ShellScript> markerRef = &marker;
    const std::shared_ptr<ShellKind> self = marker.shell;
    ShellKindKit::moveX(*ufo, p.x, moveTime, waitBeforeMove, [self, ufoRef, markerRef, tank, factor] {
        // The marker stays for a further markerAfterArrival once the UFO is overhead. If it is
        // already gone, the beams are fired all the same.
        if (ShellScript* m = markerRef.get()) platform::destroy(&m->gameObject(), markerAfterArrival);
        ShellKindKit::runOnBattle(createUfoIE(self, ufoRef, tank, factor));
    });
}

platform::Routine Shell_UfoStrike::createUfoIE(std::shared_ptr<ShellKind> self, platform::Ref<platform::GameObject> ufo,
                                               platform::Ref<ShellTank> tank, float factor) {
    auto& kind = static_cast<Shell_UfoStrike&>(*self);
    const std::shared_ptr<AbsShell> beamKind = ShellKindKit::asset(kind.subShell);
    if (beamKind) kind.setUpSubShellDamage(*beamKind, DamageType::CHILD_DAMAGE);
    // A missing beam kind skips the firing but not the departure below, so the UFO still leaves
    // and is destroyed.
    for (int i = 0; beamKind && i < kind.shellsCount; ++i) {
        platform::GameObject* u = ufo.get();
        if (!u) co_return;
        // The position is read for each beam, which starts one unit above the UFO's own position.
        ShellScript* beam = ShellScript::create(beamKind, u->transform().position() + platform::Vector2{0, 1}, 0, tank.get());
        if (tank) tank->playTankShotSound(beamKind->shotSfx);
        if (beam) {
            beam->gameObject().name = beamKind->shellName + std::to_string(i);
            ShellKindKit::runOnBattle(createUfoShellIE(beam, beamAngle(i)));
            kind.setSubShellsDamageDoubler(factor, &beam->gameObject());
        }
        co_await platform::seconds(spacing);
    }
    // Reached one `spacing` after the last beam, since that pause follows it too. The UFO is
    // destroyed when it arrives at exitX.
    if (platform::GameObject* u = ufo.get())
        ShellKindKit::moveX(*u, exitX, moveTime, 0, [ufo] { platform::destroy(ufo.get()); });
}

platform::Routine Shell_UfoStrike::createUfoShellIE(platform::Ref<ShellScript> beam, float angle) {
    const float a = angle * 0.017453292f;
    const platform::Vector2 u{std::cos(a), std::sin(a)};
    if (ShellScript* b = beam.get()) {
        if (auto* body = b->body()) body->setGravityScale(0);
        b->transform().setRotation(angle);
    }
    for (;;) {
        ShellScript* b = beam.get();
        if (!b) co_return;
        // The beam travels opposite to the direction it is rotated to: at 90 degrees u is (0, 1),
        // so it drops straight down at beamSpeed. Repeating this each frame keeps the line
        // straight.
        if (auto* body = b->body()) body->setVelocity(u * -beamSpeed);
        co_await platform::nextFrame();
    }
}
