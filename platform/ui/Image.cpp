/*
 * Draws a sprite, or plain white without one, into the element's rectangle as a whole, in nine
 * slices or partly filled. draw() first settles the rectangle and source pixels, then offers them
 * to drawBaked(), which keeps a copy resampled to the exact screen size and tinted. Rotated
 * images, partial radial fills, mirrored images and very large ones are drawn straight from the
 * texture instead. Both routes must agree on borders and fill directions, since an image can
 * change route as its scale or rotation changes.
 */
#include "platform/ui/Image.h"

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureBaker.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace platform {

namespace {

// Made on first use and shared, so an image without a sprite takes the same drawing path and shows
// its plain colour.
std::shared_ptr<Texture> whiteTexture() {
    static std::shared_ptr<Texture> white = [] {
        auto t = std::make_shared<Texture>(4, 4);
        std::fill(t->data(), t->data() + 16, Texture::pack(255, 255, 255, 255));
        return t;
    }();
    return white;
}

} // namespace

// A failed load also clears the previous sprite, and the image then draws as a white rectangle in
// its colour.
bool Image::setSprite(std::string_view path) {
    sprite = Sprite::load(path);
    return sprite != nullptr;
}

bool Image::setAnimatedValue(std::string_view property, float value) {
    if (property != "fillAmount") return Graphic::setAnimatedValue(property, value);
    setFillAmount(value);
    return true;
}

bool Image::setAnimatedAsset(std::string_view property, const std::string& path) {
    if (property != "sprite") return false;
    setSprite(path);
    // True means that the property is known, even when the sprite failed to load.
    return true;
}

void Image::draw(const UiDrawContext& context) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Color c = drawColor(context);
    if (c.a <= 0) return;
    std::shared_ptr<Texture> texture = sprite && sprite->texture ? sprite->texture : whiteTexture();
    PixelRect source = sprite ? sprite->rect : PixelRect{0, 0, texture->width(), texture->height()};
    Vector2 lo = rt->rectMin(), hi = rt->rectMax();
    if (preserveAspect && sprite && source.w > 0 && source.h > 0) {
        const float want = static_cast<float>(source.w) / static_cast<float>(source.h);
        const float w = hi.x - lo.x, h = hi.y - lo.y;
        // Trims the longer side equally at both ends: a square sprite in a 200 by 100 rectangle
        // loses 50 units left and right.
        if (w / h > want) {
            const float shrink = (w - h * want) / 2;
            lo.x += shrink;
            hi.x -= shrink;
        } else {
            const float shrink = (h - w / want) / 2;
            lo.y += shrink;
            hi.y -= shrink;
        }
    }
    // A full radial fill is an ordinary rectangle, so it can still be baked.
    const bool radial = type == Type::Filled && fillMethod == FillMethod::Radial360 && fillAmount_ < 1;
    // True from drawBaked() means the image is dealt with, which includes having nothing to show.
    if (!radial && transform().rotation() == 0 && drawBaked(context, *texture, source, lo, hi)) return;
    if (type == Type::Sliced && sprite && sprite->border.any()) return drawSliced(context, *texture, lo, hi, c);
    if (type != Type::Filled || fillAmount_ >= 1) return drawQuad(context, *texture, source, lo, hi, c);
    if (fillAmount_ <= 0) return;
    if (fillMethod == FillMethod::Radial360) return drawRadial(context, *texture, lo, hi, c);

    const bool horizontal = fillMethod == FillMethod::Horizontal;
    const bool fromEnd = fillOrigin == 1;
    if (horizontal) {
        const float w = (hi.x - lo.x) * fillAmount_;
        // The source is cut with the rectangle so the picture is cropped, not squeezed: 64 columns
        // at 0.25 keep 16, and a fill from the right starts 48 columns in.
        const int sw = static_cast<int>(std::round(source.w * fillAmount_));
        if (fromEnd) {
            lo.x = hi.x - w;
            source.x += source.w - sw;
        } else {
            hi.x = lo.x + w;
        }
        source.w = sw;
    } else {
        const float h = (hi.y - lo.y) * fillAmount_;
        const int sh = static_cast<int>(std::round(source.h * fillAmount_));
        if (fromEnd) {
            lo.y = hi.y - h; // texture rows run downwards: the top rows
        } else {
            hi.y = lo.y + h;
            // A fill from the bottom keeps the last texture rows, so the start moves down past the
            // hidden ones.
            source.y += source.h - sh;
        }
        source.h = sh;
    }
    // A small fill can round to no source pixels at all, and then nothing is drawn.
    if (source.w > 0 && source.h > 0) drawQuad(context, *texture, source, lo, hi, c);
}

// Returns false when the caller has to draw the image directly. The baked copy is reused until its
// key changes; fill amount and group alpha are left out of the key, so a moving bar or a fading
// panel does not bake again.
bool Image::drawBaked(const UiDrawContext& context, Texture& texture, PixelRect source, Vector2 lo, Vector2 hi) {
    constexpr double MaxBakedPixels = 2048.0 * 2048.0;
    const Vector2 scale = transform().lossyScale();
    const float kx = std::abs(scale.x) * context.pixelsPerUnit, ky = std::abs(scale.y) * context.pixelsPerUnit;
    // The drawn size in pixels, in doubles first: a cover scaled many screens wide is past any int.
    const double wide = std::round(static_cast<double>(hi.x - lo.x) * kx), high = std::round(static_cast<double>(hi.y - lo.y) * ky);
    // Written as a negated test so that NaN also ends here, along with sizes that round to zero.
    if (!(wide > 0) || !(high > 0)) return true;
    // Both sides are at least 1 here, so the limit on their product also makes the casts to int
    // below fit.
    if (wide * high > MaxBakedPixels || scale.x < 0 || scale.y < 0) return false;
    const int w = static_cast<int>(wide), h = static_cast<int>(high);
    const bool sliced = type == Type::Sliced && sprite && sprite->border.any();
    const Color tinted = color * tint;
    const BakeKey key{&texture, source, w, h, sliced, tinted.r8(), tinted.g8(), tinted.b8(), tinted.a8()};
    if (!bakedTexture_ || !(key == baked_)) {
        std::vector<TextureBaker::Piece> pieces;
        if (!sliced) {
            pieces.push_back({source, {0, 0, w, h}});
        } else {
            const Sprite::Border& b = sprite->border;
            // Borders wider than the element shrink in proportion: 30 + 30 in a width of 40 gives
            // a factor of 2/3, so each takes 20 and the middle vanishes.
            const float fx = b.left + b.right > (hi.x - lo.x) ? (hi.x - lo.x) / (b.left + b.right) : 1;
            const float fy = b.bottom + b.top > (hi.y - lo.y) ? (hi.y - lo.y) / (b.bottom + b.top) : 1;
            const int left = static_cast<int>(std::lround(b.left * fx * kx)), right = static_cast<int>(std::lround(b.right * fx * kx));
            const int top = static_cast<int>(std::lround(b.top * fy * ky)), bottom = static_cast<int>(std::lround(b.bottom * fy * ky));
            // Target cuts in pixels, paired with the source cuts in us: with borders of 20, a 64
            // pixel sprite drawn 300 wide gives 0, 20, 280, 300 against 0, 20, 44, 64, so only the
            // middle stretches.
            const int xs[4] = {0, left, w - right, w};
            const int ys[4] = {0, top, h - bottom, h}; // rows, top down
            const int us[4] = {source.x, source.x + static_cast<int>(b.left), source.x + source.w - static_cast<int>(b.right), source.x + source.w};
            const int vs[4] = {source.y, source.y + static_cast<int>(b.top), source.y + source.h - static_cast<int>(b.bottom), source.y + source.h};
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i)
                    pieces.push_back({{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}});
        }
        bakedTexture_ = TextureBaker::bake(texture, pieces, w, h, tinted);
        baked_ = key;
    }
    // The colour, its alpha included, is in the image; canvas groups still fade it when drawn.
    const Color alphaOnly{1, 1, 1, context.alpha};
    if (type != Type::Filled || fillAmount_ >= 1) {
        drawQuad(context, *bakedTexture_, {0, 0, w, h}, lo, hi, alphaOnly);
        return true;
    }
    if (fillAmount_ <= 0) return true;
    const bool fromEnd = fillOrigin == 1;
    if (fillMethod == FillMethod::Horizontal) {
        // The cut falls on a whole pixel and the drawn width is worked back from it, which keeps
        // one image pixel to one screen pixel: 101 pixels at 0.5 give 51, or 25.5 units when kx is
        // 2.
        const int sw = static_cast<int>(std::lround(w * fillAmount_));
        const float lw = static_cast<float>(sw) / kx;
        if (fromEnd) drawQuad(context, *bakedTexture_, {w - sw, 0, sw, h}, {hi.x - lw, lo.y}, hi, alphaOnly);
        else drawQuad(context, *bakedTexture_, {0, 0, sw, h}, lo, {lo.x + lw, hi.y}, alphaOnly);
    } else {
        const int sh = static_cast<int>(std::lround(h * fillAmount_));
        const float lh = static_cast<float>(sh) / ky;
        // The baked image's rows also run downwards, so a fill from the top takes its first rows.
        if (fromEnd) drawQuad(context, *bakedTexture_, {0, 0, w, sh}, {lo.x, hi.y - lh}, hi, alphaOnly);
        else drawQuad(context, *bakedTexture_, {0, h - sh, w, sh}, lo, {hi.x, lo.y + lh}, alphaOnly);
    }
    return true;
}

// The unbaked form of the nine slices, working in canvas units from the bottom up. The caller must
// have checked that there is a sprite with a border.
void Image::drawSliced(const UiDrawContext& context, Texture& texture, Vector2 lo, Vector2 hi, Color c) const {
    const Sprite::Border& b = sprite->border;
    const PixelRect& r = sprite->rect;
    // Corners keep their size in canvas units unless the rectangle is too small for them.
    const float w = hi.x - lo.x, h = hi.y - lo.y;
    const float fx = b.left + b.right > w ? w / (b.left + b.right) : 1;
    const float fy = b.bottom + b.top > h ? h / (b.bottom + b.top) : 1;
    const float xs[4] = {lo.x, lo.x + b.left * fx, hi.x - b.right * fx, hi.x};
    const float ys[4] = {lo.y, lo.y + b.bottom * fy, hi.y - b.top * fy, hi.y};
    const int us[4] = {r.x, r.x + static_cast<int>(b.left), r.x + r.w - static_cast<int>(b.right), r.x + r.w};
    // Texture rows run downwards: the bottom band of the element is the last rows.
    const int vs[4] = {r.y + r.h, r.y + r.h - static_cast<int>(b.bottom), r.y + static_cast<int>(b.top), r.y};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Bands without area are left out, such as the middle when the borders fill the
            // element.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            const PixelRect src{us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]};
            if (src.w <= 0 || src.h <= 0) continue;
            drawQuad(context, texture, src, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, c);
        }
}

// Builds a fan of triangles from the centre to the rectangle's edge. The caller has already
// excluded empty and full fills.
void Image::drawRadial(const UiDrawContext& context, Texture& texture, Vector2 lo, Vector2 hi, Color c) const {
    const Vector2 centre = (lo + hi) * 0.5f;
    const Vector2 half = (hi - lo) * 0.5f;
    // Degrees with y up, so origins 0 to 3 start at the bottom, right, top and left; other values
    // are clamped to the nearest of these.
    const float startAngles[4] = {-90, 0, 90, 180};
    const float start = startAngles[std::clamp(fillOrigin, 0, 3)];
    const float sweep = 360.0f * fillAmount_ * (fillClockwise ? -1.0f : 1.0f);
    // Steps of at most 5 degrees: a quarter fill sweeps 90 degrees in 18 steps.
    const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(sweep) / 5.0f)));
    const PixelRect r = sprite ? sprite->rect : PixelRect{0, 0, texture.width(), texture.height()};
    auto vertex = [&](Vector2 local) {
        // v is flipped because local y runs up while texture rows run down.
        const float u = (local.x - lo.x) / (hi.x - lo.x), v = 1 - (local.y - lo.y) / (hi.y - lo.y);
        return Renderer::Vertex{context.toScreen(transform().transformPoint(local)), c,
                                {(r.x + u * r.w) / texture.width(), (r.y + v * r.h) / texture.height()}};
    };
    std::vector<Renderer::Vertex> vertices{vertex(centre)};
    std::vector<int> indices;
    for (int i = 0; i <= steps; ++i) {
        const float a = (start + sweep * static_cast<float>(i) / static_cast<float>(steps)) * std::numbers::pi_v<float> / 180;
        const Vector2 dir{std::cos(a), std::sin(a)};
        // Out to the rectangle's edge.
        const float k = std::min(std::abs(dir.x) > 1e-6f ? 1 / std::abs(dir.x) : 1e9f,
                                 std::abs(dir.y) > 1e-6f ? 1 / std::abs(dir.y) : 1e9f);
        vertices.push_back(vertex(centre + Vector2{dir.x * k * half.x, dir.y * k * half.y}));
        // Vertex 0 is the centre, so rim point i sits at index i + 1 and each triangle joins it to
        // the rim point before.
        if (i > 0) indices.insert(indices.end(), {0, i, i + 1});
    }
    context.renderer->drawGeometry(&texture, vertices, indices);
}

} // namespace platform
