/*
 * Drives a tab button's look from its toggle. start looks up the parts and stores the image's own
 * sprite; update then polls the toggle each frame, swaps the sprite, eases the size and places the
 * red dot. Nothing happens without both a toggle and an image.
 */
#include "screens/Scale_When_Selected.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

#include <cmath>

namespace {

platform::Vector2 sizeOf(const platform::Sprite* sprite) {
    return sprite ? platform::Vector2{static_cast<float>(sprite->rect.w), static_cast<float>(sprite->rect.h)}
                  : platform::Vector2{};
}

} // namespace

platform::Vector2 Scale_When_Selected::approach(platform::Vector2 size, platform::Vector2 goal, float dt) {
    // At dt = 1/60 half the distance remains, so 100 heading for 200 becomes 150; at 1/30 a
    // quarter remains, giving 175, the same as two shorter steps.
    const float keep = std::pow(0.5f, dt / halfLife);
    return goal + (size - goal) * keep;
}

void Scale_When_Selected::start() {
    toggle_ = getComponent<platform::Toggle>();
    image_ = getComponent<platform::Image>();
    // Must be read before the first update, which overwrites the image's sprite.
    if (image_) ownSprite_ = image_->sprite;
    if (platform::Transform* dot = transform().getChild(0)) redDot_ = dot->gameObject().getComponent<platform::RectTransform>();
}

void Scale_When_Selected::update() {
    if (!toggle_ || !image_) return;
    const bool on = toggle_->isOn();
    // A selected tab without a selectedGraphic keeps its own sprite.
    image_->sprite = on && selectedGraphic ? selectedGraphic : ownSprite_;
    const platform::Vector2 goal = on ? sizeOf(selectedGraphic.get()) + selectedGrowth : sizeOf(normalGraphic.get());
    if (auto* rect = image_->rectTransform()) rect->sizeDelta = approach(rect->sizeDelta, goal, platform::Time::deltaTime());
    if (redDot_) redDot_->anchoredPosition = on ? selectedRedDotPosition : platform::Vector2{};
}
