/*
 * Doubles the damage factor of a projectile that enters the trigger, and shrinks the pickup away
 * when destroyIt is called. A contact shows the effect first, then doubles, then files the daily
 * mission; the last two steps are each held to one run by a flag, on the projectile and on the
 * battle.
 */
#include "shells/DamageDoubler.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/Tweening.h"
#include "shells/ShellBattle.h"
#include "shells/ShellKind.h"
#include "shells/ShellScript.h"
#include "shells/ShellTank.h"

void DamageDoubler::onTriggerEnter2D(platform::Collider2D& other) {
    ShellScript* shell = other.gameObject().getComponent<ShellScript>();
    if (!shell) return;
    ShellBattle* battle = ShellBattle::instance.get();
    if (battle) battle->showDamageDoublerEffect(transform().position(), effectLife);
    if (!shell->isDoubledByDamageDoubler) {
        shell->isDoubledByDamageDoubler = true;
        // The flag above is set for the exempt kind too. A projectile without a kind is doubled,
        // so 1.5 becomes 3.
        if (!shell->shell || shell->shell->id != ShellKind::undoubledShellId) shell->damageFactor *= 2;
    }
    if (battle && shell->tankWhichMadeShot && shell->tankWhichMadeShot->isLocalPlayer() && !battle->takenDamageDoubler) {
        // Set before the request is queued, so another pass while the connection is down queues no
        // second one.
        battle->takenDamageDoubler = true;
        platform::Ref<ShellBattle> target = battle;
        battle->doSomeThingAfterConnected([target] {
            if (target) target->sendTakenDailyMissionDamageDoubler();
        });
    }
}

void DamageDoubler::destroyIt() {
    platform::Transform* parent = transform().parent();
    platform::GameObject& target = parent ? parent->gameObject() : gameObject();
    platform::GameObject* object = &target;
    platform::Tweening::scale(target.transform(), {shrinkScale, shrinkScale}, shrinkTime)->onComplete([object] {
        platform::destroy(object);
    });
}
