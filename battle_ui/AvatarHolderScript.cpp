/*
 * Finds the parts of an avatar slot by name and prepares the watch animator. Parts that are not
 * found leave their references empty.
 */
#include "battle_ui/AvatarHolderScript.h"

#include "battle_ui/HudParts.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void AvatarHolderScript::awake() { bind(); }

void AvatarHolderScript::bind() {
    if (bound_) return;
    // Set before the search, so a part missing now is not looked for again. Code that needs the
    // parts before awake can call bind itself; awake then does nothing.
    bound_ = true;
    platform::GameObject& root = gameObject();
    nameText = HudParts::find<platform::Text>(root, "Name");
    avatarImage = HudParts::find<platform::Image>(root, "Avatar");
    badgeImage = HudParts::find<platform::Image>(root, "Badge");
    if (platform::GameObject* hand = HudParts::node(root, "Watch/Hand")) {
        watchAnimator = hand->getComponent<platform::Animator>();
        // An animator already on the hand is kept with its own controller and enabled state.
        if (!watchAnimator)
            if (auto controller = platform::AnimatorController::load(watchAnimation)) {
                watchAnimator = hand->addComponent<platform::Animator>();
                watchAnimator->setController(controller);
                watchAnimator->setEnabled(false); // it runs while its side's turn timer runs
            }
    }
    if (platform::Transform* t = root.transform().find("LootboxTarget")) lootboxTarget = &t->gameObject();
}
