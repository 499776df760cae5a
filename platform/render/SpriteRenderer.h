#pragma once

#include "platform/render/AnimatedProperties.h"
#include "platform/render/Color.h"
#include "platform/render/Renderable.h"
#include "platform/render/Sprite.h"

#include <memory>
#include <string_view>

namespace platform {

// Draws a sprite at its object's transform (position at the sprite's pivot, rotation, scale), tinted
// by `color`, mirrored about its pivot by the flips.
class SpriteRenderer : public Renderable, public AnimatedProperties {
public:
    std::unique_ptr<Component> clone() const override { return std::make_unique<SpriteRenderer>(*this); }
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    // Loads the sprite by asset path; false (sprite cleared, error logged) when missing.
    bool setSprite(std::string_view path);
    // The drawn rectangle in world units (scale applied, rotation ignored); empty without a sprite.
    Vector2 boundsMin() const;
    Vector2 boundsMax() const;

    void render(Renderer& renderer, const Camera* camera) override;

    // "alpha", "color.r/g/b/a" and "sprite" play.
    bool setAnimatedValue(std::string_view property, float value) override {
        return setColorProperty(color, property, value);
    }
    bool setAnimatedAsset(std::string_view property, const std::string& path) override {
        return property == "sprite" && (setSprite(path), true);
    }

private:
    Vector2 flips() const { return {flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f}; }
};

} // namespace platform
