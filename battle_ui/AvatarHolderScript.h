#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
class Image;
class Text;
} // namespace platform

// One avatar slot of the battle's top panel. `number` is signed: its sign is the room's side (-1 left,
// +1 right), its size the slot within the side (1 or 2). `playerId` is the player shown there. The
// slot's children keep the order 1 the lootbox target, 2 the name, 5 the avatar, 7 the watch (its
// child 0 carries the animator), 8 the badge; they are found by name.
class AvatarHolderScript : public platform::Component {
public:
    static constexpr const char* watchAnimation = "Animations/BattleWatch";

    int number = 0;
    long long playerId = 0;

    platform::Ref<platform::Text> nameText;
    platform::Ref<platform::Image> avatarImage;
    platform::Ref<platform::Image> badgeImage;
    platform::Ref<platform::Animator> watchAnimator;
    platform::Ref<platform::GameObject> lootboxTarget;

    // Finds the slot's parts (once).
    void bind();

protected:
    void awake() override;

private:
    bool bound_ = false;
};
