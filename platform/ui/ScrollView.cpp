/*
 * Scrolls by changing the content's anchoredPosition, and derives the normalised positions from
 * where the content's edges lie in the viewport's space. Drags and the position setters both end
 * in moveContent, which moves the content, lays out the canvas and then raises onValueChanged.
 * Limits are applied separately by clampContent, which works on the edges the latest layout
 * produced. No scroll offset is stored; the content's place is the only state for it.
 */
#include "platform/ui/ScrollView.h"

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace platform {

RectTransform* ScrollView::view() const {
    if (RectTransform* v = viewport.get()) return v;
    return getComponent<RectTransform>();
}

// Returns false with both arrays unset when content or view is missing, so callers must test the
// result before reading them.
bool ScrollView::edges(float out[4], float viewEdges[4]) const {
    const RectTransform* c = content.get();
    const RectTransform* v = view();
    if (!c || !v) return false;
    const Vector2 lo = v->transform().inverseTransformPoint(c->transform().transformPoint(c->rectMin()));
    const Vector2 hi = v->transform().inverseTransformPoint(c->transform().transformPoint(c->rectMax()));
    out[0] = lo.x;
    out[1] = lo.y;
    out[2] = hi.x;
    out[3] = hi.y;
    const Vector2 vlo = v->rectMin(), vhi = v->rectMax();
    viewEdges[0] = vlo.x;
    viewEdges[1] = vlo.y;
    viewEdges[2] = vhi.x;
    viewEdges[3] = vhi.y;
    return true;
}

Vector2 ScrollView::scrollRange() const {
    float c[4], v[4];
    if (!edges(c, v)) return {};
    return {std::max(0.0f, (c[2] - c[0]) - (v[2] - v[0])), std::max(0.0f, (c[3] - c[1]) - (v[3] - v[1]))};
}

float ScrollView::verticalNormalizedPosition() const {
    float c[4], v[4];
    const Vector2 range = scrollRange();
    if (!edges(c, v) || range.y <= 0) return 1;
    // The content's top rises above the view's top as the list scrolls down: 50 above with a range
    // of 200 gives 0.75. Content that fits has no range and reports 1, the top.
    return std::clamp(1 - (c[3] - v[3]) / range.y, 0.0f, 1.0f);
}

float ScrollView::horizontalNormalizedPosition() const {
    float c[4], v[4];
    const Vector2 range = scrollRange();
    if (!edges(c, v) || range.x <= 0) return 0;
    return std::clamp((v[0] - c[0]) / range.x, 0.0f, 1.0f);
}

void ScrollView::setVerticalNormalizedPosition(float n) {
    // The edges come from the last layout, so pending size or position changes must be applied
    // before measuring.
    if (Canvas* canvas = gameObject().getComponentInParent<Canvas>()) canvas->layout();
    float c[4], v[4];
    if (!edges(c, v)) return;
    // With the view's top at 100, a range of 200 and n = 0.75, the content's top belongs at 150.
    const float target = v[3] + (1 - std::clamp(n, 0.0f, 1.0f)) * scrollRange().y; // the content's top
    moveContent({0, target - c[3]});
}

void ScrollView::setHorizontalNormalizedPosition(float n) {
    if (Canvas* canvas = gameObject().getComponentInParent<Canvas>()) canvas->layout();
    float c[4], v[4];
    if (!edges(c, v)) return;
    // Minus here, since the content moves left to reveal its right side, whereas vertically it
    // moves up to reveal its bottom.
    const float target = v[0] - std::clamp(n, 0.0f, 1.0f) * scrollRange().x; // the content's left
    moveContent({target - c[0], 0});
}

// Each axis moves separately, so listeners may be called twice, the first time with the old
// vertical position.
void ScrollView::setNormalizedPosition(Vector2 n) {
    setHorizontalNormalizedPosition(n.x);
    setVerticalNormalizedPosition(n.y);
}

void ScrollView::moveContent(Vector2 delta) {
    RectTransform* c = content.get();
    if (!c || (delta.x == 0 && delta.y == 0)) return;
    // Viewport units to the content's parent units (the same unless scaled between them).
    const Transform* parent = c->transform().parent();
    const RectTransform* v = view();
    Vector2 d = delta;
    if (parent && v) {
        // Converting two points and subtracting cancels the translation between the spaces and
        // leaves only the scaled and rotated offset.
        const Vector2 a = parent->inverseTransformPoint(v->transform().transformPoint({0, 0}));
        const Vector2 b = parent->inverseTransformPoint(v->transform().transformPoint(delta));
        d = b - a;
    }
    c->anchoredPosition += d;
    // Layout comes before the event, so that listeners and normalizedPosition see the content in
    // its new place.
    if (Canvas* canvas = gameObject().getComponentInParent<Canvas>()) canvas->layout();
    onValueChanged.invoke(normalizedPosition());
}

bool ScrollView::clampContent() {
    float c[4], v[4];
    if (!edges(c, v)) return false;
    Vector2 delta;
    if (horizontal) {
        // The left edge between the view's left (start) and left - range (end).
        const float range = std::max(0.0f, (c[2] - c[0]) - (v[2] - v[0]));
        // A view from 0 to 100 with content 300 wide has range 200, so the left edge may lie
        // between -200 and 0. Content narrower than the view has range 0 and is held at the view's
        // left.
        const float left = std::clamp(c[0], v[0] - range, v[0]);
        delta.x = left - c[0];
    }
    if (vertical) {
        const float range = std::max(0.0f, (c[3] - c[1]) - (v[3] - v[1]));
        const float top = std::clamp(c[3], v[3], v[3] + range);
        delta.y = top - c[3];
    }
    // The tolerance keeps rounding residue from being reported as a move.
    if (std::abs(delta.x) < 1e-4f && std::abs(delta.y) < 1e-4f) return false;
    RectTransform* rt = content.get();
    rt->anchoredPosition += delta;
    return true;
}

void ScrollView::onBeginDrag(const PointerEventData&) { dragging_ = true; }

void ScrollView::onDrag(const PointerEventData& e) {
    const RectTransform* v = view();
    Canvas* canvas = gameObject().getComponentInParent<Canvas>();
    if (!v || !canvas) return;
    const UiDrawContext ctx = canvas->drawContext(nullptr);
    // Both ends of the movement go through the same conversion, so the content follows the finger
    // whatever the canvas scale.
    const Vector2 a = v->transform().inverseTransformPoint(ctx.fromScreen(e.position - e.delta));
    const Vector2 b = v->transform().inverseTransformPoint(ctx.fromScreen(e.position));
    Vector2 d = b - a;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    moveContent(d);
}

void ScrollView::onEndDrag(const PointerEventData&) { dragging_ = false; }

std::unique_ptr<Component> ScrollView::clone() const { return std::make_unique<ScrollView>(*this); }

void ScrollView::remapReferences(const CloneMap& map) {
    map.remap(content);
    map.remap(viewport);
    onValueChanged.remapSender(map);
}

} // namespace platform
