/*
 * Fixes a target point at start-up and then runs two independent routines on the missile, one that
 * steers and one that limits the flight time. The point is passed to the steering by value, so a
 * tank that moves away is not followed. When no target is found the steering ends after its first
 * wait, and the missile stays ballistic under the time limit.
 */
#include "shells/Shell_HomingMissile.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweening.h"
#include "platform/tween/Tweens.h"
#include "shells/ShellBattle.h"
#include "shells/ShellKindKit.h"
#include "shells/ShellScript.h"
#include "shells/ShellTank.h"

#include <cmath>

namespace {

// Angle in degrees, counter-clockwise from the positive x axis; the factor is 180 / pi. From {0,
// 0} to {0, 5} it gives 90.
float angleTo(platform::Vector2 from, platform::Vector2 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * 57.29578f;
}

} // namespace

// With living opponents of ids 3 and 2 and a dead one of id 1, the result is 2. The dead one is
// returned only if no opponent is alive and it is the first listed.
ShellTank* Shell_HomingMissile::chooseTarget(const std::vector<ShellTank*>& listed, const ShellTank& shooter) {
    ShellTank* first = nullptr;
    ShellTank* best = nullptr;
    for (ShellTank* tank : listed) {
        if (!tank || !ShellKindKit::opposite(*tank, shooter)) continue;
        if (!first) first = tank;
        if (tank->health() > 0 && (!best || tank->playerId() < best->playerId())) best = tank;
    }
    return best ? best : first;
}

void Shell_HomingMissile::onInstantiated(ShellScript& createdShell) {
    std::optional<platform::Vector2> target;
    // An object with this tag takes precedence over the tanks, whichever side fired.
    if (platform::GameObject* marked = platform::GameObject::findWithTag("TargetShell")) {
        target = marked->transform().position();
    } else if (const ShellTank* shooter = createdShell.tankWhichMadeShot.get(); shooter && ShellBattle::instance) {
        const ShellBattle& battle = *ShellBattle::instance;
        std::vector<ShellTank*> listed{battle.player()};
        for (ShellTank* t : battle.enemies()) listed.push_back(t);
        for (ShellTank* t : battle.teammates()) listed.push_back(t);
        if (ShellTank* tank = chooseTarget(listed, *shooter)) target = tank->position();
    }
    if (target) createdShell.vector3Helper1 = *target;
    if (auto* body = createdShell.body())
        body->setBodyType(platform::RigidbodyType2D::Dynamic);
    createdShell.startRoutine(moveToEnemy(createdShell.shell, &createdShell, target));
    createdShell.startRoutine(flightCapIE(createdShell.shell, &createdShell));
}

platform::Routine Shell_HomingMissile::moveToEnemy(std::shared_ptr<ShellKind> self, platform::Ref<ShellScript> missile,
                                                   std::optional<platform::Vector2> target) {
    const auto& kind = static_cast<const Shell_HomingMissile&>(*self);
    co_await platform::seconds(kind.waitTimeBeforeFollowingEnemy);
    if (!target) co_return;
    ShellScript* m = missile.get();
    if (!m) co_return;
    // Set before the turn starts, since from here on this routine sets the rotation itself.
    m->noNeedToSetRotation = true;
    platform::Transform* t = &m->transform();
    platform::Tweening::rotate(*t, angleTo(t->position(), *target), turnTime);
    co_await platform::until([t] { return !platform::Tweens::isTweening(t); });
    for (;;) {
        m = missile.get();
        if (!m) co_return;
        platform::Transform& mt = m->transform();
        mt.setRotation(angleTo(mt.position(), *target));
        if (auto* body = m->body()) {
            body->addForce(mt.right() * thrust);
            // Scaling up before the cap brings even a slow missile to full speed: 0.02 becomes 20
            // and is cut to 10. The direction of the velocity is kept, so it is the force above
            // that bends the path toward the target.
            platform::Vector2 v = body->velocity() * 1000.0f;
            if (v.magnitude() > speed) v = v.normalized() * speed;
            body->setVelocity(v);
        }
        co_await platform::nextFrame();
    }
}

platform::Routine Shell_HomingMissile::flightCapIE(std::shared_ptr<ShellKind> self, platform::Ref<ShellScript> missile) {
    co_await platform::seconds(static_cast<const Shell_HomingMissile&>(*self).maxFlightTime);
    ShellScript* m = missile.get();
    // A missile that has already hit must not explode a second time.
    if (!m || m->hitSomething) co_return;
    m->hitSomething = true;
    self->explodeShell(*m, nullptr, nullptr, true);
}
