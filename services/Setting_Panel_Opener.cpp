/*
 * Toggles an animator parameter and lets the animation drive the picture. A press flips the bool
 * and plays the click; the sprite changes later, when the animator raises its event. The open
 * state is kept in the animator alone, so without one the drop-down counts as closed.
 */
#include "services/Setting_Panel_Opener.h"

#include "platform/audio/AudioSource.h"
#include "platform/render/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiActions.h"

namespace {
constexpr const char* openAction = "Setting_Panel_Opener.openPanel";
}

void Setting_Panel_Opener::start() {
    platform::UiActions::bind(openAction, [this] { openPanel(); });
    if (animator) {
        // The Ref makes an event that comes after this component has gone a no-op, as the animator
        // sits on another object and may outlive it.
        listener_ = animator->addEventListener([ref = platform::Ref<Setting_Panel_Opener>(this)](const std::string& e) {
            if (ref && e == "spriteSwap") ref->spriteSwap();
        });
    }
}

void Setting_Panel_Opener::onDestroy() {
    platform::UiActions::unbind(openAction);
    // A zero listener_ means start never subscribed.
    if (animator && listener_) animator->removeEventListener(listener_);
}

bool Setting_Panel_Opener::isOpen() const { return animator && animator->getBool(openParameter); }

void Setting_Panel_Opener::click() {
    if (audioSource) audioSource->play();
}

void Setting_Panel_Opener::openPanel() {
    if (animator) animator->setBool(openParameter, !animator->getBool(openParameter));
    click();
}

void Setting_Panel_Opener::closePanel() {
    // Also guards the next line: isOpen is true only with a live animator. When already closed,
    // there is no click sound either.
    if (!isOpen()) return;
    animator->setBool(openParameter, false);
    click();
}

void Setting_Panel_Opener::spriteSwap() {
    if (!currentImage) return;
    // The swap is relative and does not look at the open state, so it relies on one event per
    // opening or closing. A picture that is neither sprite becomes openSprite.
    currentImage->sprite = currentImage->sprite == openSprite ? closeSprite : openSprite;
}
