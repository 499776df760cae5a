/*
 * Flies the coin to its target, punches the target's parent and then hides the coin.
 */
#include "screens/CoinClaimAnim.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweening.h"

platform::Routine CoinClaimAnim::fly() {
    target = platform::GameObject::find(targetName());
    platform::Transform* parent = target ? target->transform().parent() : nullptr;
    holder = parent ? &parent->gameObject() : nullptr;
    if (!target) {
        gameObject().setActive(false);
        co_return;
    }
    platform::Tweening::move(transform(), target->transform().position(), MoveDuration);
    // The tween runs separately, so this wait holds the punch back until arrival.
    co_await platform::seconds(MoveDuration);
    if (holder)
        platform::Tweening::punchScale(holder->transform(), {PunchSize, PunchSize}, PunchDuration, PunchVibrato,
                                       PunchElasticity);
    co_await platform::seconds(PunchWait);
    // Tested again because the holder may vanish during the wait; its scale ends at 1.
    if (holder) holder->transform().setLocalScale({1, 1});
    gameObject().setActive(false);
}
