#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"

#include <memory>

namespace platform {
class Image;
class RectTransform;
class Sprite;
class Toggle;
} // namespace platform

// A tab button that grows while selected: with its toggle on, the image shows `selectedGraphic` and
// its size closes in on that sprite's size + (6, 6), and the red dot (the first child) sits at
// (-20, -24); with it off, the image shows its own sprite, the size closes in on `normalGraphic`'s size
// and the red dot sits at (0, 0). The size halves its distance to the goal every `halfLife` seconds,
// whatever the frame rate.
class Scale_When_Selected : public platform::Component {
public:
    static constexpr float halfLife = 1.0f / 60;
    static constexpr platform::Vector2 selectedGrowth{6, 6};
    static constexpr platform::Vector2 selectedRedDotPosition{-20, -24};

    std::shared_ptr<platform::Sprite> selectedGraphic;
    std::shared_ptr<platform::Sprite> normalGraphic;

    // The size after `dt` seconds of closing in from `size` on `goal`.
    static platform::Vector2 approach(platform::Vector2 size, platform::Vector2 goal, float dt);

protected:
    void start() override;
    void update() override;

private:
    platform::Ref<platform::Toggle> toggle_;
    platform::Ref<platform::Image> image_;
    platform::Ref<platform::RectTransform> redDot_;
    std::shared_ptr<platform::Sprite> ownSprite_;
};
