/*
 * Lights a fuse at the first contact and explodes the grenade wherever it has come to be when the
 * fuse runs out. The routine runs on the grenade itself.
 */
#include "shells/Shell_Grenade.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "shells/ShellScript.h"
#include "shells/ShellTank.h"

void Shell_Grenade::readKindFields(const nlohmann::json& asset) { JsonRecord::read(asset, *this); }

void Shell_Grenade::onHitAnything(ShellScript& createdShell, platform::GameObject* /*collision*/,
                                  platform::Collider2D* collider2D) {
    // Stands before the hitSomething test, so that bounces during the fuse are heard too.
    if (ShellTank* shooter = createdShell.tankWhichMadeShot.get())
        if (!shooter->isTankShotSoundPlaying()) shooter->playTankShotSound(hitTerrainSfx);
    // Later contacts neither restart the fuse nor add a second explosion.
    if (createdShell.hitSomething) return;
    createdShell.hitSomething = true;
    createdShell.startRoutine(explodeIE(&createdShell, collider2D));
}

// Falls back to the root if it has no child, and gives null if there is no such object.
platform::GameObject* Shell_Grenade::battleGround() {
    platform::GameObject* ground = platform::GameObject::find(groundObjectName);
    if (!ground) return nullptr;
    platform::Transform* first = ground->transform().getChild(0);
    return first ? &first->gameObject() : ground;
}

platform::Routine Shell_Grenade::explodeIE(platform::Ref<ShellScript> createdShell,
                                           platform::Ref<platform::Collider2D> collider2D) {
    if (platform::Transform* fuse = createdShell->transform().getChild(0)) fuse->gameObject().setActive(true);
    co_await platform::seconds(fuseTime);
    if (!createdShell) co_return;
    // The ground stands in for whatever was touched first, but the collider is still the first
    // contact's and may be null by now.
    explodeShell(*createdShell, battleGround(), collider2D.get(), true);
}
