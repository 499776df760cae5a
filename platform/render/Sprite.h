#pragma once

#include "platform/core/Vector2.h"
#include "platform/render/Texture.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// A rectangle of a texture with a pivot and a pixels-per-unit scale. A sprite asset is an image under
// the assets folder ("UI/button" reads assets/UI/button.png) with optional settings beside it in
// "UI/button.sprite.json": {"pixelsPerUnit": 100, "pivot": [0.5, 0.5], "border": [l, b, r, t]}.
// The border (in pixels) keeps the corners of a sliced image unscaled.
struct Sprite {
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
    };

    std::string name;
    std::shared_ptr<Texture> texture;
    PixelRect rect;          // in the texture, y down
    Vector2 pivot{0.5f, 0.5f}; // from the bottom left, in fractions of the rect
    float pixelsPerUnit = 100;
    Border border;

    // Shared while in use; null (with an error line) when the image is missing.
    static std::shared_ptr<Sprite> load(std::string_view path);
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, PixelRect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);

    // Width and height in world units.
    Vector2 worldSize() const { return {rect.w / pixelsPerUnit, rect.h / pixelsPerUnit}; }
};

} // namespace platform
