/*
 * Raises a wall where the shell lands, unless it lands on a tank. The contact handler lets one
 * contact through by the shell's hitSomething flag and starts a routine on the battle, which goes
 * on after the shell has exploded.
 */
#include "shells/Shell_Wall.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "shells/ShellBattle.h"
#include "shells/ShellScript.h"
#include "shells/SubShells.h"
#include "shells/TankTags.h"

void Shell_Wall::readKindFields(const nlohmann::json& asset) { JsonRecord::read(asset, *this); }

void Shell_Wall::onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                               platform::Collider2D* collider2D) {
    hitVfxOffset.x = 0;
    if (createdShell.hitSomething) return;
    createdShell.hitSomething = true;
    if (ShellBattle* battle = ShellBattle::instance.get())
        battle->startRoutine(createWallIE(&createdShell, collision, collider2D));
}

platform::Routine Shell_Wall::createWallIE(platform::Ref<ShellScript> createdShell,
                                           platform::Ref<platform::GameObject> collision,
                                           platform::Ref<platform::Collider2D> collider2D) {
    if (!createdShell) co_return;
    // Copied now because the wall is placed after the wait, when the shell can no longer be relied
    // on.
    const platform::Vector2 p = createdShell->position();
    // Must be decided before explodeShell: this way out removes the shell directly and raises no
    // wall.
    if (TankTags::isTank(collision.get())) {
        SubShells::effect(noImpactVfx, p, noImpactVfxTime);
        platform::destroy(&createdShell->gameObject());
        co_return;
    }
    explodeShell(*createdShell, collision.get(), collider2D.get(), true);
    co_await platform::seconds(wallDelay);
    // A time of 0 means no timed removal, so the wall stays.
    SubShells::effect(wall, p, 0);
}
