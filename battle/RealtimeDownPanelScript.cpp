/*
 * Fills the realtime panel's references by looking up fixed paths below its object, and adds the
 * animators and the click sound that the layout lacks. A path or component that is not found
 * leaves its reference null, so users of the panel test each one before use. The paths must match
 * the object names in the layout.
 */
#include "battle/RealtimeDownPanelScript.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// The component of type T at a slash-separated path below the root; null when either the object or
// the component is missing.
template <class T>
T* part(platform::GameObject& root, const char* path) {
    platform::Transform* t = root.transform().find(path);
    return t ? t->gameObject().getComponent<T>() : nullptr;
}

platform::GameObject* node(platform::GameObject& root, const char* path) {
    platform::Transform* t = root.transform().find(path);
    return t ? &t->gameObject() : nullptr;
}

} // namespace

void RealtimeDownPanelScript::bind() {
    platform::GameObject& root = gameObject();
    chatButton = part<platform::Button>(root, "ChatButton");
    shootButton = part<platform::Button>(root, "ShootButton");
    enemyTurnButton = node(root, "ShootButton/EnemyTurnButton");
    staminaImage = part<platform::Image>(root, "Stamina/StaminaImage");
    staminaText = part<platform::Text>(root, "Stamina/StaminaText");
    leftButton = part<platform::Button>(root, "LeftButton");
    rightButton = part<platform::Button>(root, "RightButton");
    leftButtonFrontImage = node(root, "LeftButton/Front");
    rightButtonFrontImage = node(root, "RightButton/Front");
    weaponBorder1 = part<platform::Image>(root, "ShellsHolder/Slot1/Border");
    weaponImage1 = part<platform::Image>(root, "ShellsHolder/Slot1/Image");
    weaponText1 = part<platform::Text>(root, "ShellsHolder/Slot1/Text");
    weaponBorder2 = part<platform::Image>(root, "ShellsHolder/Slot2/Border");
    weaponImage2 = part<platform::Image>(root, "ShellsHolder/Slot2/Image");
    weaponText2 = part<platform::Text>(root, "ShellsHolder/Slot2/Text");
    // Added only when absent, so an animator already on the panel keeps its controller and a
    // second bind() adds no other.
    if (!getComponent<platform::Animator>())
        if (auto c = platform::AnimatorController::load("Animations/RealtimeDownPanel"))
            root.addComponent<platform::Animator>()->setController(c);
    // The holder has its own animator, apart from the panel's, for the weapon switch. The
    // reference stays null when none exists and the controller cannot be loaded.
    if (platform::GameObject* holder = node(root, "ShellsHolder")) {
        auto* animator = holder->getComponent<platform::Animator>();
        if (!animator)
            if (auto c = platform::AnimatorController::load("Animations/RealtimeShellsHolder")) {
                animator = holder->addComponent<platform::Animator>();
                animator->setController(c);
            }
        shellsHolderAnimator = animator;
    }
    // An audio source already on the panel keeps its own clip.
    if (!getComponent<platform::AudioSource>()) root.addComponent<platform::AudioSource>()->setClip("Sounds/click.wav");
}
