/*
 * Gives graphics their shared hit test, colour and quad drawing, taking local element coordinates
 * to screen pixels through the transform and the draw context.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectTransform.h"

namespace platform {

RectTransform* Graphic::rectTransform() const { return getComponent<RectTransform>(); }

bool Graphic::hitTest(Vector2 world) const {
    const RectTransform* rt = rectTransform();
    return rt && rt->contains(world);
}

Color Graphic::drawColor(const UiDrawContext& context) const {
    Color c = color * tint;
    c.a *= context.alpha;
    return c;
}

// The quad turns about its own centre, so only the midpoint is transformed. A 100 by 50 rectangle
// at scale 2 and 1.5 pixels per unit is drawn 300 by 150.
void Graphic::drawQuad(const UiDrawContext& context, Texture& texture, PixelRect source, Vector2 lo, Vector2 hi,
                       Color c) const {
    const Transform& t = transform();
    const Vector2 scale = t.lossyScale();
    const Vector2 centre = context.toScreen(t.transformPoint((lo + hi) * 0.5f));
    const Vector2 size{(hi.x - lo.x) * scale.x * context.pixelsPerUnit, (hi.y - lo.y) * scale.y * context.pixelsPerUnit};
    context.renderer->drawTexture(texture, source, centre, size, {0.5f, 0.5f}, t.rotation(), false, false, c);
}

} // namespace platform
