/*
 * Scales a blast by the time the shell has flown. One routine on the battle adds up the flight
 * time in the shell's floatHelper1, and the first contact starts a second one that turns it into
 * whole seconds and derives the crater, the damage factor, the report's wait and the number of
 * extra effects. That second routine outlives the shell, so it copies the position and the shooter
 * before the blast removes it.
 */
#include "shells/Shell_GreenSquare.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "shells/ImmediateBlast.h"
#include "shells/ShellBattle.h"
#include "shells/ShellScript.h"
#include "shells/ShellTank.h"
#include "shells/SubShells.h"

#include <algorithm>

void Shell_GreenSquare::readKindFields(const nlohmann::json& asset) { JsonRecord::read(asset, *this); }

// An empty list leaves the current size as it is. Otherwise the index is clamped to the list: with
// three sizes, 7 seconds give index 2, and with eight sizes they give index 4.
platform::Vector2 Shell_GreenSquare::sizeFor(int wholeSeconds) const {
    if (deformerSizes.empty()) return deformerSize;
    const int last = std::min(sizeCount, static_cast<int>(deformerSizes.size())) - 1;
    return deformerSizes[static_cast<size_t>(std::clamp(wholeSeconds, 0, last))];
}

void Shell_GreenSquare::onInstantiated(ShellScript& createdShell) {
    // The size lives in the shared kind, so the value left by an earlier shot has to be replaced
    // by the starting one.
    deformerSize = sizeFor(0);
    createdShell.floatHelper1 = 0;
    if (ShellBattle* battle = ShellBattle::instance.get()) battle->startRoutine(growIE(&createdShell));
}

// Ends by itself when the shell is gone. It may run on after the contact, which changes nothing
// because the flight time is read only once there.
platform::Routine Shell_GreenSquare::growIE(platform::Ref<ShellScript> createdShell) {
    while (createdShell) {
        createdShell->floatHelper1 += platform::Time::deltaTime();
        co_await platform::nextFrame();
    }
}

void Shell_GreenSquare::onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                                      platform::Collider2D* collider2D) {
    if (createdShell.hitSomething) return;
    createdShell.hitSomething = true;
    if (ShellBattle* battle = ShellBattle::instance.get())
        battle->startRoutine(createExplosionsAndExplodeShellIE(&createdShell, collision, collider2D));
}

platform::Routine Shell_GreenSquare::createExplosionsAndExplodeShellIE(platform::Ref<ShellScript> createdShell,
                                                                       platform::Ref<platform::GameObject> collision,
                                                                       platform::Ref<platform::Collider2D> collider2D) {
    if (!createdShell) co_return;
    const platform::Vector2 p = createdShell->position();
    // The fraction is dropped: 3.9 s count as 3, giving factor 3, a wait of 3 x turnChangeTime and
    // two extra effects. Below one second the factor is 1, the wait is 0 and no extra effect
    // follows.
    const int k = static_cast<int>(createdShell->floatHelper1);
    deformerSize = sizeFor(k);
    const platform::Ref<ShellTank> shooter = createdShell->tankWhichMadeShot;
    createAndDestroyHitVfx(shooter.get(), p);
    ImmediateBlast::explode(*this, *createdShell, collision.get(), collider2D.get(),
                            {.bulletId = createdShell->id,
                             .kindFactor = static_cast<float>(std::max(k, 1)),
                             .stampSize = deformerSize,
                             .hitVfx = std::string(),
                             .hitVfxTime = 0,
                             .removeProjectile = true});
    // The removal takes effect at the end of the frame: the report then waits this long.
    turnChangeTimeTemp = turnChangeTime * static_cast<float>(k);

    // Starts at 1 because the real blast counts as the first. For k = 3 the extras come at 0.8 and
    // 1.6 s, and the closing shake at 2.4 s.
    for (int blast = 1; blast < k; ++blast) {
        co_await platform::seconds(extraBlastInterval);
        platform::Random& random = platform::Random::shared();
        // The extras scatter to both sides but only upwards from the contact point.
        const platform::Vector2 offset{random.range(-extraBlastSpreadX, extraBlastSpreadX),
                                       random.range(0, extraBlastSpreadY)};
        createAndDestroyHitVfx(shooter.get(), p + offset);
    }
    co_await platform::seconds(extraBlastInterval);
    shakeCamera();
}

// Serves the real blast and the extras alike. With no shooter only the sound is left out.
void Shell_GreenSquare::createAndDestroyHitVfx(ShellTank* shooter, platform::Vector2 position) {
    if (shooter) shooter->playShellExplosionSound(explodeSfx);
    SubShells::effect(hitVfx, position, hitVfxTime);
    shakeCamera();
}
