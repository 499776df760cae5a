/*
 * Runs the burst, the drift and the salvo as one routine on the battle, so the salvo can outlive
 * the shell. The shell is needed until the drift begins, about 1.05 s after start-up; from then on
 * copied values are enough.
 */
#include "shells/Shell_Mortars.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "shells/ShellKindKit.h"
#include "shells/ShellScript.h"
#include "shells/ShellTank.h"

#include <algorithm>

// Keeps the index into the offsets valid: a count of 5 with 3 offsets gives 3, and a negative
// count gives 0.
int Shell_Mortars::salvoSize() const {
    return std::clamp(shellsCount, 0, static_cast<int>(xPositionsOffet.size()));
}

void Shell_Mortars::onInstantiated(ShellScript& createdShell) {
    ShellKindKit::runOnBattle(slowerMortarsIE(createdShell.shell, &createdShell));
}

platform::Routine Shell_Mortars::slowerMortarsIE(std::shared_ptr<ShellKind> self, platform::Ref<ShellScript> shell) {
    auto& kind = static_cast<Shell_Mortars&>(*self);
    const platform::Ref<ShellTank> tank = shell->tankWhichMadeShot;
    const std::shared_ptr<AbsShell> salvoKind = ShellKindKit::asset(kind.subShell);
    if (salvoKind) kind.setUpSubShellDamage(*salvoKind, DamageType::CHILD_DAMAGE);
    co_await platform::seconds(burstDelay);
    ShellScript* s = shell.get();
    if (!s) co_return;
    if (tank) tank->playShellExplosionSound(kind.explodeSfx);
    if (auto* body = s->body()) body->setVelocity({0, 0});
    ShellKindKit::effect(kind.midAirExplosion, s->transform().position(), burstLifetime);
    co_await platform::seconds(driftDelay);
    // Looked up again after the wait, as the shell may have been destroyed meanwhile.
    if (!(s = shell.get())) co_return;
    if (auto* sprite = s->getComponent<platform::SpriteRenderer>()) sprite->setEnabled(false);
    ShellKindKit::showChild(s->gameObject(), 1);
    if (auto* body = s->body()) body->setGravityScale(driftGravity);
    // Copied before the wait, so a shell that lands during it does not cancel the salvo.
    const platform::Vector2 p = s->transform().position();
    const float factor = s->damageFactor;
    co_await platform::seconds(salvoDelay);
    const float y = ShellKindKit::halfOfScreenSize().y + 1;
    for (int i = 0; salvoKind && i < kind.salvoSize(); ++i) {
        if (!tank) co_return;
        // A burst at x = 2 with an offset of -1.5 drops this sub-shell at 0.5.
        const float x = p.x + kind.xPositionsOffet[static_cast<size_t>(i)];
        ShellScript* sub = ShellScript::create(salvoKind, {x, y}, 0, tank.get());
        kind.setSubShellsDamageDoubler(factor, sub ? &sub->gameObject() : nullptr);
        co_await platform::seconds(salvoSpacing);
    }
}
