/*
 * Replaces one fired projectile with a timed row of shots from the same muzzle. replace copies
 * what the volley needs, removes the projectile and hands the copy to run on the battle. There
 * each shot is created and pushed in turn, and the end of the shot is left to the last one or
 * reported directly.
 */
#include "shells/MuzzleVolley.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "shells/ShellKindKit.h"
#include "shells/ShellScript.h"
#include "shells/ShellTank.h"
#include "shells/ShellKind.h"

MuzzleVolley MuzzleVolley::of(const ShellScript& fired) {
    MuzzleVolley v;
    v.kind = fired.shell;
    v.tank = fired.tankWhichMadeShot;
    if (fired.shellHelper) {
        v.muzzle = fired.shellHelper->createdShellPosition;
        v.rotation = fired.shellHelper->createdShellRotation;
        v.forceVector = fired.shellHelper->forceVector;
    } else {
        v.muzzle = fired.transform().position();
        v.rotation = fired.transform().rotation();
    }
    v.turn = fired.turnThatShotHappened;
    return v;
}

void MuzzleVolley::replace(ShellScript& fired, const std::string& shotKind, int count, float spacing,
                           bool firstAfterAFrame, std::vector<int> extraPushes) {
    MuzzleVolley volley = of(fired);
    volley.shotKind = ShellKindKit::asset(shotKind);
    volley.count = count;
    volley.spacing = spacing;
    volley.firstAfterAFrame = firstAfterAFrame;
    volley.extraPushes = std::move(extraPushes);
    // The record was copied above, so nothing in the routine refers to the removed projectile.
    platform::destroy(&fired.gameObject());
    ShellKindKit::runOnBattle(run(std::move(volley)));
}

platform::Vector2 MuzzleVolley::push(int i) const {
    if (extraPushes.empty()) return forceVector;
    const auto value = static_cast<float>(ShellKindKit::pick(extraPushes, i));
    // With force (-100, 50), entry 20 and a side of -1, the push is (-120, 70).
    return forceVector + platform::Vector2{value * ShellKindKit::side(forceVector), value};
}

// Taken by value because the routine outlives its caller; the copy keeps both kinds alive across
// the waits.
platform::Routine MuzzleVolley::run(MuzzleVolley v) {
    if (!v.kind) co_return;
    if (v.shotKind) v.kind->setUpSubShellDamage(*v.shotKind, DamageType::DAMAGE);
    if (v.firstAfterAFrame) co_await platform::nextFrame();
    platform::Ref<ShellScript> last;
    for (int i = 0; v.shotKind && i < v.count; ++i) {
        // Looked up again for each shot, since the tank may vanish during a wait; the volley then
        // ends with nobody to report for.
        ShellTank* tank = v.tank.get();
        if (!tank) co_return;
        tank->playTankShotSound(v.kind->shotSfx);
        tank->playTankShotAnimationAndCreateShotVfx(v.kind->shotVfx, true, true);
        ShellScript* shot = ShellScript::create(v.shotKind, v.muzzle, v.rotation, tank);
        // Overwritten even by null, so an earlier shot never takes over the reporting from a final
        // one that failed.
        last = shot;
        if (shot) {
            shot->gameObject().name =
                v.shotKind->shellName + std::to_string(platform::Random::shared().rangeInclusive(100, 999));
            if (auto* body = shot->body()) body->addForce(v.push(i));
        }
        // No wait follows the last shot: three shots spaced 0.2 apart leave at 0, 0.2 and 0.4
        // seconds.
        if (i + 1 < v.count) co_await platform::seconds(v.spacing);
    }
    co_await platform::nextFrame();
    // With the flag cleared, ShellKind::shellDestroyed reports the end for this shot. A count of 0
    // leaves no last shot and takes the other branch.
    if (ShellScript* shot = last.get())
        shot->doNotChangeTurnOnDestroy = false;
    else if (ShellTank* tank = v.tank.get())
        v.kind->setTankShotIsFinished(tank, v.turn);
}
