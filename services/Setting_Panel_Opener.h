#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <memory>

namespace platform {
class Animator;
class AudioSource;
class Image;
class Sprite;
} // namespace platform

// The settings drop-down button: flips the drop-down animator's bool "Open" and clicks. Its picture
// swaps between the open and close sprites on the animation's "spriteSwap" events.
class Setting_Panel_Opener : public platform::Component {
public:
    static constexpr const char* openParameter = "Open";

    platform::Ref<platform::GameObject> panel;
    platform::Ref<platform::Animator> animator;
    platform::Ref<platform::Image> currentImage;
    std::shared_ptr<platform::Sprite> openSprite;
    std::shared_ptr<platform::Sprite> closeSprite;
    platform::Ref<platform::AudioSource> audioSource;

    void openPanel();
    // Closes the drop-down when it is open.
    void closePanel();
    void spriteSwap();

    bool isOpen() const;

protected:
    void start() override;
    void onDestroy() override;

private:
    void click();
    int listener_ = 0;
};
