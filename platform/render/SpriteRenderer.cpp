#include "platform/render/SpriteRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <utility>

namespace platform {

bool SpriteRenderer::setSprite(std::string_view path) {
    sprite = Sprite::load(path);
    return sprite != nullptr;
}

namespace {
// The two opposite corners of the drawn rectangle (either may be the lower one under a negative scale
// or a flip).
std::pair<Vector2, Vector2> corners(const Sprite* sprite, const Transform& t, Vector2 flips) {
    const Vector2 p = t.position();
    if (!sprite) return {p, p};
    const Vector2 size = sprite->worldSize();
    const Vector2 scale{t.lossyScale().x * flips.x, t.lossyScale().y * flips.y};
    const Vector2 a{p.x - sprite->pivot.x * size.x * scale.x, p.y - sprite->pivot.y * size.y * scale.y};
    return {a, a + Vector2{size.x * scale.x, size.y * scale.y}};
}
} // namespace

Vector2 SpriteRenderer::boundsMin() const {
    const auto [a, b] = corners(sprite.get(), transform(), flips());
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}

Vector2 SpriteRenderer::boundsMax() const {
    const auto [a, b] = corners(sprite.get(), transform(), flips());
    return {std::max(a.x, b.x), std::max(a.y, b.y)};
}

void SpriteRenderer::render(Renderer& renderer, const Camera* camera) {
    if (!sprite || !sprite->texture || !camera) return;
    const float ppu = camera->pixelsPerUnit();
    const Vector2 scale = transform().lossyScale();
    const Vector2 size = sprite->worldSize();
    // A flip mirrors the sprite about its pivot, as a negative scale does (the renderer mirrors negative sizes).
    const Vector2 f = flips();
    renderer.drawTexture(*sprite->texture, sprite->rect, camera->worldToScreenPoint(transform().position()),
                         {size.x * scale.x * f.x * ppu, size.y * scale.y * f.y * ppu}, sprite->pivot,
                         transform().rotation(), false, false, color);
}

} // namespace platform
