#include "battle_ui/TutorialBlackBackground.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweening.h"
#include "platform/ui/Image.h"

void TutorialBlackBackground::onEnable() {
    auto* image = getComponent<platform::Image>();
    if (!image) return;
    // Shown again after a fade, it fades in to the opacity it had the first time.
    if (!remembered_) alpha = image->color.a;
    remembered_ = true;
    image->color.a = 0;
    tween_.show(platform::Tweening::fade(*image, alpha, fadeDuration));
}

void TutorialBlackBackground::fadeOut() {
    auto* image = getComponent<platform::Image>();
    if (!image) return;
    tween_.fadeOut([image] { return platform::Tweening::fade(*image, 0, fadeDuration); }, nullptr);
}

void TutorialBlackBackground::onDestroy() { tween_.stop(); }
