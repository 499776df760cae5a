#pragma once

#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

#include <memory>
#include <string>

namespace platform {

// A label. It keeps its logical text (what setText was given, what text() returns) and draws it right
// to left by default, Persian letters joined, mixed Latin words and digits in their order. The text is
// shaped and rasterised again only when the text, a setting, the rectangle's size or the canvas scale
// changes. With `bestFit` the size shrinks (down to `minFontSize`) until the text fits the rectangle.
class Text : public Graphic {
public:
    std::unique_ptr<Component> clone() const override { return std::make_unique<Text>(*this); }
    enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

    std::string font; // a name of the font list; empty for the default
    int fontSize = 28; // canvas units
    Alignment alignment = Alignment::MiddleCenter;
    bool rightToLeft = true;
    bool wrap = true;
    bool bestFit = false;
    int minFontSize = 10;
    float lineSpacing = 1;

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }

    // The font size the last draw used (below fontSize when best fit shrank it).
    int drawnFontSize() const { return drawnSize_; }
    // The drawn block's size in canvas units (from the last draw).
    float preferredWidth() const { return blockSize_[0]; }
    float preferredHeight() const { return blockSize_[1]; }

    void draw(const UiDrawContext& context) override;

private:
    struct Key {
        std::string text, font;
        int fontSize, minFontSize, alignment;
        bool rightToLeft, wrap, bestFit;
        float lineSpacing, scale, width, height;
        uint8_t r, g, b, a;
        bool operator==(const Key&) const = default;
    };
    void rasterise(const Key& key);

    std::string text_;
    Key cached_{};
    bool hasCache_ = false;
    std::shared_ptr<Texture> texture_;
    int drawnSize_ = 0;
    float blockSize_[2] = {0, 0};
};

} // namespace platform
