#pragma once

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

#include <memory>
#include <string_view>

namespace platform {

// A sprite (or, without one, a plain colour) in the element's rectangle: stretched, sliced by the
// sprite's border, or filled to a fraction horizontally, vertically or radially.
class Image : public Graphic {
public:
    std::unique_ptr<Component> clone() const override { return std::make_unique<Image>(*this); }
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount) { fillAmount_ = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }
    // False (sprite cleared) when the asset is missing.
    bool setSprite(std::string_view path);

    // Beside the colour ones: "fillAmount" and "sprite".
    bool setAnimatedValue(std::string_view property, float value) override;
    bool setAnimatedAsset(std::string_view property, const std::string& path) override;

    void draw(const UiDrawContext& context) override;
    // The pixels made for the last draw at its size and tint; null when it was drawn from the sprite.
    const Texture* bakedTexture() const { return bakedTexture_.get(); }

private:
    struct BakeKey {
        const Texture* texture = nullptr;
        PixelRect source;
        int width = 0, height = 0;
        bool sliced = false;
        uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const BakeKey&) const = default;
    };
    // The unrotated path: the whole image made once at its pixel size and tint, drawn by plain blits.
    bool drawBaked(const UiDrawContext& context, Texture& texture, PixelRect source, Vector2 lo, Vector2 hi);
    void drawSliced(const UiDrawContext& context, Texture& texture, Vector2 lo, Vector2 hi, Color c) const;
    void drawRadial(const UiDrawContext& context, Texture& texture, Vector2 lo, Vector2 hi, Color c) const;

    float fillAmount_ = 1;
    BakeKey baked_;
    std::shared_ptr<Texture> bakedTexture_;
};

} // namespace platform
