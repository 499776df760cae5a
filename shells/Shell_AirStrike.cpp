/*
 * Turns a projectile's first contact into a marker that times an air strike. `onHitAnything`
 * freezes the projectile and starts `createPlane` on it, which waits, shows the aircraft, waits
 * again, drops the bombs and finally schedules the marker's removal.
 */
#include "shells/Shell_AirStrike.h"

#include "platform/core/GameObject.h"
#include "shells/ShellKindKit.h"
#include "shells/ShellScript.h"
#include "shells/ShellTank.h"

void Shell_AirStrike::onHitAnything(ShellScript& createdShell, platform::GameObject*, platform::Collider2D*) {
    if (createdShell.hitSomething) return;
    createdShell.hitSomething = true;
    ShellKindKit::freeze(createdShell.gameObject());
    ShellKindKit::showChild(createdShell.gameObject(), 0);
    createdShell.startRoutine(createPlane(createdShell.shell, &createdShell));
}

platform::Routine Shell_AirStrike::createPlane(std::shared_ptr<ShellKind> self, platform::Ref<ShellScript> marker) {
    // Run by the marker: it exists at every step.
    auto& kind = static_cast<Shell_AirStrike&>(*self);
    const platform::Ref<ShellTank> tank = marker->tankWhichMadeShot;
    if (tank) tank->playTankShotSound(kind.walkieTalkieSfx);
    const std::shared_ptr<AbsShell> bombKind = ShellKindKit::asset(kind.subShell);
    // The damage is set on the bomb kind before any bomb is created from it.
    if (bombKind) kind.setUpSubShellDamage(*bombKind, DamageType::CHILD_DAMAGE);
    co_await platform::seconds(planeDelay);
    const platform::Vector2 p = marker->transform().position();
    ShellKindKit::effect(kind.planePrefab, {p.x, 0}, planeLifetime);
    co_await platform::seconds(bombDelay);
    const float y = ShellKindKit::halfOfScreenSize().y + 1;
    // Around x 10, five bombs fall at 8 to 12 and four at 8 to 11, so an even row leans half a
    // unit left. Without a bomb kind none fall, yet the marker is still cleared away.
    for (int i = 0; bombKind && i < kind.shellsCount; ++i) {
        ShellScript* bomb = ShellScript::create(bombKind, {bombX(p.x, kind.shellsCount, i), y}, 0, tank.get());
        if (!bomb) continue;
        bomb->gameObject().name = bombKind->shellName + std::to_string(i);
        kind.setSubShellsDamageDoubler(*marker, bomb);
    }
    ShellKindKit::stopMarkerEffects(marker->gameObject());
    platform::destroy(&marker->gameObject(), markerAfterBombs);
}
