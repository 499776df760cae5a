/*
 * Keeps three forms of the ground in step: the mask, which the other two are derived from, the
 * Box2D edges traced from it and the texture copied from it. A cut converts world units to pixels
 * and clears them in the mask; afterCut then takes the mask's lists of changed chunks and renews
 * just those edges and texture parts. Fixture groups are numbered by chunk, so one chunk can be
 * replaced alone. A registry shared by all grounds lists the enabled ones for the static cuts.
 */
#include "platform/terrain/DestructibleGround.h"

#include "platform/core/GameObject.h"
#include "platform/physics/LayerMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/terrain/ChunkOutline.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
std::vector<DestructibleGround*>& registry() {
    static std::vector<DestructibleGround*> grounds;
    return grounds;
}
} // namespace

DestructibleGround::DestructibleGround() = default;

// Erasing an absent pointer does nothing, and a ground destroyed while still enabled must not stay
// listed.
DestructibleGround::~DestructibleGround() { std::erase(registry(), this); }

const std::vector<DestructibleGround*>& DestructibleGround::all() { return registry(); }

void DestructibleGround::onEnable() {
    if (std::find(registry().begin(), registry().end(), this) == registry().end()) registry().push_back(this);
    Collider2D::onEnable();
}

void DestructibleGround::onDisable() {
    std::erase(registry(), this);
    Collider2D::onDisable();
}

void DestructibleGround::setImage(GroundImage image, float pixelsPerUnit) {
    // The value is used as a divisor, so zero, negative and NaN inputs fall back to the default.
    pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : DefaultPixelsPerUnit;
    mask_ = std::make_unique<GroundMask>(std::move(image));
    const int w = mask_->width(), h = mask_->height();
    texture_ = std::make_shared<Texture>(w, h);
    texture_->setPixels({0, 0, w, h}, mask_->pixels(), w);
    sprite_ = Sprite::create(texture_, {0, 0, w, h}, {0.5f, 0.5f}, pixelsPerUnit_);
    if (auto* drawn = gameObject().getComponent<SpriteRenderer>()) drawn->sprite = sprite_;
    lastChangedPixels_.clear();
    shapeChanged();
}

bool DestructibleGround::loadImage(const std::string& path, float pixelsPerUnit) {
    auto image = GroundImage::load(path);
    if (!image) return false;
    setImage(std::move(*image), pixelsPerUnit);
    return true;
}

Vector2 DestructibleGround::worldSize() const {
    if (!mask_) return {};
    const Vector2 s = transform().lossyScale();
    return {std::abs(s.x) * static_cast<float>(mask_->width()) / pixelsPerUnit_,
            std::abs(s.y) * static_cast<float>(mask_->height()) / pixelsPerUnit_};
}

// Pixel y grows downward and local y upward, hence the swapped subtraction. In a 200 by 100
// picture at 100 pixels per unit, pixel (0, 0) maps to (-1, 0.5). Callers check that `mask_` is
// set.
Vector2 DestructibleGround::pixelToLocal(Vector2 p) const {
    return {(p.x - static_cast<float>(mask_->width()) / 2) / pixelsPerUnit_,
            (static_cast<float>(mask_->height()) / 2 - p.y) / pixelsPerUnit_};
}

Vector2 DestructibleGround::pixelToWorld(Vector2 pixel) const {
    return mask_ ? transform().transformPoint(pixelToLocal(pixel)) : Vector2{};
}

Vector2 DestructibleGround::worldToPixel(Vector2 world) const {
    if (!mask_) return {};
    const Vector2 local = transform().inverseTransformPoint(world);
    return {local.x * pixelsPerUnit_ + static_cast<float>(mask_->width()) / 2,
            static_cast<float>(mask_->height()) / 2 - local.y * pixelsPerUnit_};
}

bool DestructibleGround::isSolidAt(Vector2 world) const {
    if (!mask_) return false;
    const Vector2 p = worldToPixel(world);
    // Floor, not a plain cast: -0.4 must become pixel -1, which is outside the picture, and not
    // pixel 0.
    return mask_->solid(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

bool DestructibleGround::cutEllipse(Vector2 center, Vector2 size) {
    if (!mask_) return false;
    const Vector2 c = worldToPixel(center);
    const Vector2 s = transform().lossyScale();
    // Width and height become radii in pixels: a size of 2 on an object scaled by 2, at 100 pixels
    // per unit, gives 50. Only the centre goes through the whole transform, so the cut lies along
    // the picture's own axes.
    const float rx = std::abs(size.x / s.x) * pixelsPerUnit_ / 2, ry = std::abs(size.y / s.y) * pixelsPerUnit_ / 2;
    mask_->cutEllipse(c.x, c.y, rx, ry);
    return afterCut();
}

bool DestructibleGround::cutRectangle(Vector2 center, Vector2 size) {
    if (!mask_) return false;
    const Vector2 c = worldToPixel(center);
    const Vector2 s = transform().lossyScale();
    const float hx = std::abs(size.x / s.x) * pixelsPerUnit_ / 2, hy = std::abs(size.y / s.y) * pixelsPerUnit_ / 2;
    mask_->cutRectangle(c.x - hx, c.y - hy, c.x + hx, c.y + hy);
    return afterCut();
}

void DestructibleGround::cutEllipseAll(Vector2 center, Vector2 size, int layerMask) {
    // A copy, so the iteration stays valid if the registry changes during a cut.
    const std::vector<DestructibleGround*> grounds = registry();
    for (DestructibleGround* g : grounds)
        if (LayerMask::maskOf(g->gameObject().layer) & layerMask) g->cutEllipse(center, size);
}

void DestructibleGround::cutRectangleAll(Vector2 center, Vector2 size, int layerMask) {
    const std::vector<DestructibleGround*> grounds = registry();
    for (DestructibleGround* g : grounds)
        if (LayerMask::maskOf(g->gameObject().layer) & layerMask) g->cutRectangle(center, size);
}

bool DestructibleGround::afterCut() {
    // Taking the list also resets it. Outside the world no edges are rebuilt, and none need to be
    // remembered: createFixtures traces every chunk from the mask as it stands when it runs.
    lastRebuilt_ = mask_->takeOutlineChanges();
    if (inWorld())
        for (int chunk : lastRebuilt_) {
            // The old edges go first, or the former surface would remain across the crater.
            removeFixtureGroup(static_cast<size_t>(chunk));
            buildChunk(chunk);
        }
    lastChangedPixels_.clear();
    const int w = mask_->width();
    for (int chunk : mask_->takeTextureChanges()) {
        const PixelRect r = mask_->chunkRect(chunk);
        // The source starts at the chunk's first pixel, while the stride stays the full picture
        // width.
        texture_->setPixels(r, mask_->pixels() + static_cast<size_t>(r.y) * static_cast<size_t>(w) + static_cast<size_t>(r.x), w);
        lastChangedPixels_.push_back(r);
    }
    return !lastRebuilt_.empty() || !lastChangedPixels_.empty();
}

void DestructibleGround::createFixtures() {
    if (!mask_) return;
    for (int chunk = 0; chunk < mask_->chunkCount(); ++chunk) buildChunk(chunk);
}

void DestructibleGround::buildChunk(int chunk) {
    ++rebuilds_;
    for (const auto& line : ChunkOutline::trace(*mask_, chunk)) {
        for (size_t i = 1; i < line.size(); ++i) {
            const b2Vec2 a = toBody(pixelToLocal(line[i - 1])), b = toBody(pixelToLocal(line[i]));
            if (a == b) continue;
            b2EdgeShape edge;
            // Two-sided because the traced lines do not keep the solid ground on one fixed side.
            edge.SetTwoSided(a, b);
            addFixture(edge, static_cast<size_t>(chunk));
        }
    }
}

} // namespace platform
