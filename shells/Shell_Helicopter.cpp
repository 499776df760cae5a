/*
 * Chains three routines: one on the marker waits and sends the helicopter in, its arrival callback
 * starts a second on the battle that fires the shots, and a third for each shot pulls it toward
 * its aim point. The second stage cannot run on the marker, because it removes the marker while
 * shots may still be due. Marker, helicopter and tank are handed along as references that can
 * become empty, with the marker's position and damage factor copied as a fallback.
 */
#include "shells/Shell_Helicopter.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "shells/ShellKindKit.h"
#include "shells/ShellScript.h"
#include "shells/ShellTank.h"

#include <cmath>

namespace {

// Does nothing once the marker is gone, so it may be called repeatedly for the same one.
void removeMarker(const platform::Ref<ShellScript>& marker) {
    if (ShellScript* m = marker.get()) {
        ShellKindKit::stopMarkerEffects(m->gameObject());
        platform::destroy(&m->gameObject());
    }
}

} // namespace

// The sign of the marker's x picks the side of entry, and zero counts as the left half. With a
// half screen of {9, 6}, a target of 3 gives a start at {-11, 4}, a stop at 3 - 5 = -2 and an exit
// at 27; a target of -3 gives a start at x = 11, a stop at 2 and an exit at -27.
Shell_Helicopter::Flight Shell_Helicopter::flightFor(float target, platform::Vector2 half) {
    Flight f;
    f.start = {half.x + 2, half.y - half.y / 3};
    f.exitX = -3 * half.x;
    float offset = stopOffset;
    if (target > 0) {
        f.direction = 1;
        f.exitX = 3 * half.x;
        f.start.x = -f.start.x;
        offset = -stopOffset;
        f.yaw = 0;
    }
    f.stopX = target + offset;
    return f;
}

// The picked value plus 2 is measured along the flight direction: flying left, a value of 1 aims 3
// units to the left of the marker, at the marker's own height.
platform::Vector2 Shell_Helicopter::aimPoint(platform::Vector2 marker, float direction, int i) const {
    const float s = direction < 0 ? -1.0f : 1.0f;
    return marker + platform::Vector2{s * (ShellKindKit::pick(subShellsForceValues, i) + 2), 0};
}

void Shell_Helicopter::onHitAnything(ShellScript& createdShell, platform::GameObject*, platform::Collider2D*) {
    // The marker can be touched again while it waits; without this flag a further contact would
    // call another helicopter.
    if (createdShell.hitSomething) return;
    createdShell.hitSomething = true;
    ShellKindKit::freeze(createdShell.gameObject());
    ShellKindKit::showChild(createdShell.gameObject(), 0);
    createdShell.startRoutine(createHelicopterIE(createdShell.shell, &createdShell));
}

platform::Routine Shell_Helicopter::createHelicopterIE(std::shared_ptr<ShellKind> self, platform::Ref<ShellScript> marker) {
    // Run by the marker: it exists at every step.
    auto& kind = static_cast<Shell_Helicopter&>(*self);
    const platform::Ref<ShellTank> tank = marker->tankWhichMadeShot;
    if (tank) tank->playShellExplosionSound(kind.walkieTalkieSfx);
    co_await platform::seconds(callDelay);
    // Copied now because the marker may be gone when the helicopter arrives.
    const platform::Vector2 p = marker->transform().position();
    const float factor = marker->damageFactor;
    const Flight flight = flightFor(p.x, ShellKindKit::halfOfScreenSize());
    platform::GameObject* helicopter = ShellKindKit::effect(kind.planePrefab, flight.start, 0);
    // No later stage runs without a helicopter, so the marker has to be removed here.
    if (!helicopter) {
        removeMarker(marker);
        co_return;
    }
    // Turned about the up axis to face its way: drawn mirrored when it flies left.
    const platform::Vector2 scale = helicopter->transform().localScale();
    helicopter->transform().setLocalScale({flight.yaw == 0 ? std::fabs(scale.x) : -std::fabs(scale.x), scale.y});
    const platform::Ref<platform::GameObject> heli = helicopter;
    // Distance over speed keeps the pace constant: from -11 to -2 is 9 units, which takes 1.125 s.
    // The shots start from the arrival callback.
    ShellKindKit::moveX(*helicopter, flight.stopX, std::fabs(flight.stopX - flight.start.x) / flightSpeed, 0,
                        [self, heli, marker, flight, tank, p, factor] {
                            ShellKindKit::runOnBattle(createSubShells(self, heli, marker, flight, tank, p, factor));
                        });
}

platform::Routine Shell_Helicopter::createSubShells(std::shared_ptr<ShellKind> self,
                                                    platform::Ref<platform::GameObject> helicopter,
                                                    platform::Ref<ShellScript> marker, Flight flight,
                                                    platform::Ref<ShellTank> tank, platform::Vector2 markerAtCall,
                                                    float factorAtCall) {
    auto& kind = static_cast<Shell_Helicopter&>(*self);
    const float factor = marker ? marker->damageFactor : factorAtCall;
    const platform::Vector2 p = marker ? marker->transform().position() : markerAtCall;
    const std::shared_ptr<AbsShell> shotKind = ShellKindKit::asset(kind.subShell);
    if (shotKind) kind.setUpSubShellDamage(*shotKind, DamageType::CHILD_DAMAGE);
    for (int i = 0; i < kind.shellsCount; ++i) {
        platform::GameObject* heli = helicopter.get();
        // Leaves the loop and not the routine, so the marker is still removed below.
        if (!heli) break;
        if (platform::Transform* gun = heli->transform().getChild(0))
            if (platform::Transform* flash = gun->getChild(1))
                if (auto* particles = flash->gameObject().getComponent<platform::ParticleSystem>()) particles->play();
        const platform::Vector2 at = heli->transform().position() + platform::Vector2{0, -0.1f};
        if (ShellScript* shot = shotKind ? ShellScript::create(shotKind, at, 0, tank.get()) : nullptr) {
            if (tank) tank->playShellExplosionSound(shotKind->shotSfx);
            // Taken once at the shot's creation, so the pull keeps its direction and strength even
            // after the marker is gone.
            const platform::Vector2 v = kind.aimPoint(p, flight.direction, i) - shot->transform().position();
            ShellKindKit::runOnBattle(moveSubShellToFlareIE(shot, v));
            kind.setSubShellsDamageDoubler(factor, &shot->gameObject());
        }
        co_await platform::seconds(spacing);
        if (i == 0) removeMarker(marker);
    }
    // Without a first shot the marker would stay for good and the shot would never end.
    removeMarker(marker);
    // Measured from the current position: from -2 to 27 takes 29 / 8 = 3.625 s.
    if (platform::GameObject* heli = helicopter.get()) {
        const float from = heli->transform().position().x;
        ShellKindKit::moveX(*heli, flight.exitX, std::fabs(flight.exitX - from) / flightSpeed, 0,
                            [helicopter] { platform::destroy(helicopter.get()); });
    }
}

// An offset of 3 units gives a force of 150, added once a frame. The reference is looked up again
// after each wait because the shot may be destroyed in between.
platform::Routine Shell_Helicopter::moveSubShellToFlareIE(platform::Ref<ShellScript> subShell, platform::Vector2 v) {
    for (;;) {
        ShellScript* s = subShell.get();
        if (!s) co_return;
        if (auto* body = s->body()) body->addForce(v * pull);
        co_await platform::nextFrame();
    }
}
