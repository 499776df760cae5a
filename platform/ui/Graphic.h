#pragma once

#include "platform/core/Component.h"
#include "platform/render/AnimatedProperties.h"
#include "platform/render/Color.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiDrawContext.h"

namespace platform {

class RectTransform;

// Something a canvas draws in its element's rectangle. A disabled graphic is neither drawn nor touched;
// `raycastTarget` false lets touches through.
class Graphic : public Component, public AnimatedProperties {
public:
    Color color = Color::white();
    bool raycastTarget = true;
    // Set by selectables for their pressed and disabled looks; multiplies the colour.
    Color tint = Color::white();

    RectTransform* rectTransform() const;
    virtual void draw(const UiDrawContext& context) = 0;
    // Whether a touch at the point (canvas world space) lands on the graphic.
    virtual bool hitTest(Vector2 world) const;
    // "alpha" and "color.r/g/b/a" play on `color`.
    bool setAnimatedValue(std::string_view property, float value) override {
        return setColorProperty(color, property, value);
    }

protected:
    Color drawColor(const UiDrawContext& context) const;
    // Draws `source` of the texture over the local rectangle [lo, hi] of the element.
    void drawQuad(const UiDrawContext& context, Texture& texture, PixelRect source, Vector2 lo, Vector2 hi,
                  Color c) const;
};

} // namespace platform
