/*
 * Pulls a projectile with a constant force after a short delay, in a routine started by
 * `onInstantiated` that ends when the projectile is gone.
 */
#include "shells/Shell_Boomrang.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "shells/ShellScript.h"
#include "shells/ShellTank.h"

void Shell_Boomrang::onInstantiated(ShellScript& createdShell) {
    xOffsetForOutOfScreenDestroy = offScreenMargin;
    createdShell.startRoutine(addForceToShellIE(createdShell.shell, &createdShell, createdShell.tankWhichMadeShot));
}

platform::Routine Shell_Boomrang::addForceToShellIE(std::shared_ptr<ShellKind> self, platform::Ref<ShellScript> shell,
                                                    platform::Ref<ShellTank> tank) {
    co_await platform::seconds(whirrDelay);
    self->addAudioSourceToShell(shell.get(), static_cast<Shell_Boomrang&>(*self).twistingClip, true);
    co_await platform::seconds(pullDelay);
    ShellScript* s = shell.get();
    if (!s || !tank) co_return;
    // Taken once, so the pull keeps its direction and strength even after the shell passes the
    // tank. From (3, 4) to a tank at (-5, 0) the offset is (-8, -4) and the force (-160, -80).
    const platform::Vector2 offset = tank->position() - s->transform().position();
    for (;;) {
        s = shell.get();
        if (!s) co_return;
        if (auto* body = s->body()) body->addForce(offset * pull);
        co_await platform::nextFrame();
    }
}
