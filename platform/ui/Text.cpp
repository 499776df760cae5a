#include "platform/ui/Text.h"

#include "platform/core/GameObject.h"
#include "platform/render/TextureBaker.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextShaper.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

TextShaper::Align horizontal(Text::Alignment a) {
    switch (static_cast<int>(a) % 3) {
    case 0: return TextShaper::Align::Left;
    case 1: return TextShaper::Align::Center;
    default: return TextShaper::Align::Right;
    }
}

} // namespace

void Text::rasterise(const Key& key) {
    TextShaper::Style style;
    style.font = key.font;
    style.rightToLeft = key.rightToLeft;
    style.wrap = key.wrap;
    style.maxWidth = key.width;
    style.lineSpacing = key.lineSpacing;
    style.align = horizontal(static_cast<Alignment>(key.alignment));
    int size = key.fontSize;
    if (key.bestFit) {
        // The largest size at which the text fits the rectangle.
        const int smallest = std::max(1, std::min(key.minFontSize, key.fontSize));
        for (; size > smallest; --size) {
            style.pixelSize = std::max(1, static_cast<int>(std::lround(size * key.scale)));
            int w = 0, h = 0;
            TextShaper::layoutLines(key.text, style, w, h);
            if (h <= key.height + 0.5f && w <= key.width + 0.5f) break;
        }
    }
    style.pixelSize = std::max(1, static_cast<int>(std::lround(size * key.scale)));
    TextShaper::Result result = TextShaper::render(key.text, style);
    texture_ = result.texture;
    if (texture_) TextureBaker::tint(*texture_, Color{key.r / 255.0f, key.g / 255.0f, key.b / 255.0f, key.a / 255.0f});
    drawnSize_ = size;
    blockSize_[0] = static_cast<float>(result.width) / key.scale;
    blockSize_[1] = static_cast<float>(result.height) / key.scale;
}

void Text::draw(const UiDrawContext& context) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    // Rasterised at the canvas's scale, not the element's own: a punch or a scale tween stretches the
    // cached image instead of shaping the text again every frame.
    const Canvas* canvas = gameObject().getComponentInParent<Canvas>();
    const float canvasScale = canvas ? std::abs(canvas->rootCanvas()->transform().lossyScale().y) : 1;
    const float pixelScale = std::max(canvasScale * context.pixelsPerUnit, 1e-3f);
    const Vector2 lo = rt->rectMin(), hi = rt->rectMax();
    Key key{text_, font, fontSize, minFontSize, static_cast<int>(alignment), rightToLeft, wrap, bestFit,
            lineSpacing, pixelScale, (hi.x - lo.x) * pixelScale, (hi.y - lo.y) * pixelScale, 0, 0, 0, 0};
    // The colour is baked into the image (a tinted copy costs the software renderer far more than a
    // plain one); only the canvas groups' alpha is applied when drawing.
    const Color tinted = color * tint;
    key.r = tinted.r8();
    key.g = tinted.g8();
    key.b = tinted.b8();
    key.a = tinted.a8();
    if (!hasCache_ || !(key == cached_)) {
        rasterise(key);
        cached_ = std::move(key);
        hasCache_ = true;
    }
    if (!texture_) return;
    const Color c = drawColor(context);
    if (c.a <= 0) return;
    // Place the block in the rectangle by the alignment.
    const float w = static_cast<float>(texture_->width()) / pixelScale, h = static_cast<float>(texture_->height()) / pixelScale;
    const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    const float x0 = column == 0 ? lo.x : column == 1 ? (lo.x + hi.x - w) / 2 : hi.x - w;
    const float y1 = row == 0 ? hi.y : row == 1 ? (lo.y + hi.y + h) / 2 : lo.y + h;
    drawQuad(context, *texture_, {0, 0, texture_->width(), texture_->height()}, {x0, y1 - h}, {x0 + w, y1}, Color{1, 1, 1, context.alpha});
}

} // namespace platform
