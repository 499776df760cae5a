#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
class AudioSource;
class Button;
class Image;
class Text;
} // namespace platform

// The realtime mode's bottom panel: its parts, found by their names in the panel's layout
// ("Screens/RealtimeDownPanel"). No behaviour of its own.
class RealtimeDownPanelScript : public platform::Component {
public:
    platform::Ref<platform::Button> chatButton;
    platform::Ref<platform::Button> shootButton;
    platform::Ref<platform::Image> staminaImage;
    platform::Ref<platform::Text> staminaText;
    platform::Ref<platform::Button> leftButton;
    platform::Ref<platform::Button> rightButton;
    platform::Ref<platform::GameObject> leftButtonFrontImage;
    platform::Ref<platform::GameObject> rightButtonFrontImage;
    platform::Ref<platform::GameObject> enemyTurnButton;
    platform::Ref<platform::Animator> shellsHolderAnimator;
    platform::Ref<platform::Image> weaponImage1;
    platform::Ref<platform::Image> weaponImage2;
    platform::Ref<platform::Text> weaponText1;
    platform::Ref<platform::Text> weaponText2;
    platform::Ref<platform::Image> weaponBorder1;
    platform::Ref<platform::Image> weaponBorder2;

    // Finds the parts below the panel's object; the animators and the refusal sound are added here.
    void bind();
};
