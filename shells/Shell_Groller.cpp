/*
 * Makes a rolling shell grow and turns that growth into a stronger blast. The base class does the
 * rolling and calls the hooks overridden here: the start of the roll launches the growth routine,
 * and a tank hit or the end of the roll leads to the shared blast method. The grown crater and
 * factor are kept in the shell's helper fields, and boolHelper tells the growth to stop.
 */
#include "shells/Shell_Groller.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/core/Time.h"
#include "shells/ImmediateBlast.h"
#include "shells/ShellScript.h"
#include "shells/ShellTank.h"

void Shell_Groller::readKindFields(const nlohmann::json& asset) { JsonRecord::read(asset, *this); }

float Shell_Groller::rollStepLength() const { return platform::Time::fixedDeltaTime(); }

void Shell_Groller::onInstantiated(ShellScript& createdShell) {
    // The helpers get their starting values before the base set-up, so a blast without any roll
    // uses the plain crater and a factor of 1. The kind's own deformerSize is only read, so shells
    // of this kind do not enlarge each other's craters.
    createdShell.vector2Helper1 = deformerSize;
    createdShell.floatHelper1 = 1;
    createdShell.transform().setLocalScale({1, 1});
    Shell_Roller::onInstantiated(createdShell);
}

void Shell_Groller::explodeOnTank(ShellScript& createdShell, platform::GameObject* collision,
                                  platform::Collider2D* collider2D) {
    // The scale starts at 1 and gains 0.5 a second, so the big effect needs about one second of
    // rolling.
    const bool small = createdShell.transform().localScale().x < bigHitScale;
    explodeCreatedShell(createdShell, collision, collider2D, small ? smallHitVfx : bigHitVfx);
    if (ShellTank* shooter = createdShell.tankWhichMadeShot.get()) shooter->playShellExplosionSound(explodeSfx);
}

void Shell_Groller::startRolling(ShellScript& createdShell, platform::GameObject* collision,
                                 platform::Collider2D* collider2D) {
    Shell_Roller::startRolling(createdShell, collision, collider2D);
    createdShell.startRoutine(growIE(&createdShell));
}

void Shell_Groller::rollEnded(ShellScript& createdShell, platform::GameObject* collision,
                              platform::Collider2D* collider2D) {
    // The end of a roll shows the big effect whatever the scale.
    explodeCreatedShell(createdShell, collision, collider2D, bigHitVfx);
}

platform::Routine Shell_Groller::growIE(platform::Ref<ShellScript> createdShell) {
    while (createdShell && !createdShell->boolHelper) {
        const float dt = platform::Time::deltaTime();
        platform::Transform& t = createdShell->transform();
        // After 2 s of rolling the scale is 2 and the crater is twice deformerSize, while the
        // factor is 3, as it gains a full 1 per second.
        const platform::Vector2 scale = t.localScale() + platform::Vector2{growRate * dt, growRate * dt};
        t.setLocalScale(scale);
        // Computed from the kind's size each frame, not from the last result, so the growth does
        // not compound.
        createdShell->vector2Helper1 = {deformerSize.x * scale.x, deformerSize.y * scale.y};
        createdShell->floatHelper1 += dt;
        co_await platform::nextFrame();
    }
}

void Shell_Groller::explodeCreatedShell(ShellScript& createdShell, platform::GameObject* collision,
                                        platform::Collider2D* collider2D, const std::string& vfx) {
    // Set first, so that the growth loop ends even if the shell lasts until its next frame.
    createdShell.boolHelper = true;
    if (ShellTank* shooter = createdShell.tankWhichMadeShot.get()) shooter->playShellExplosionSound(explodeSfx);
    ImmediateBlast::explode(*this, createdShell, collision, collider2D,
                            {.bulletId = createdShell.id,
                             .kindFactor = createdShell.floatHelper1,
                             .stampSize = createdShell.vector2Helper1,
                             .hitVfx = vfx,
                             .hitVfxTime = hitVfxTime,
                             .removeProjectile = true});
}
