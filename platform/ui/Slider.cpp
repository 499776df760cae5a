/*
 * Turns pointer positions into a value, and the value into anchors for the fill and handle
 * rectangles. A press or drag goes through setFromScreen and setNormalizedValue to setValue, which
 * stores the clamped value and moves the rectangles before the listeners run. The header's
 * lateUpdate places the rectangles again, so a direct write to the public range or direction shows
 * without a setter call, though it does not clamp the stored value anew.
 */
#include "platform/ui/Slider.h"

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {

// The bounds are sorted because std::clamp is undefined when the low one exceeds the high one, so
// a range may run backwards.
float Slider::clampValue(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
    const float before = value_;
    setValueWithoutNotify(v);
    // Compares stored values, not the request: with whole numbers and 3 stored, 3.2 rounds to 3
    // and no listener runs.
    if (value_ != before) onValueChanged.invoke(value_);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
    refreshRects();
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero. A backwards range works because both signs flip: from 10
    // to 0, the value 4 gives -6 / -10 = 0.6.
    return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue);
}

void Slider::setNormalizedValue(float n) { setValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::onPointerDown(const PointerEventData& e) {
    Selectable::onPointerDown(e);
    if (isInteractable()) setFromScreen(e.position);
}

void Slider::onDrag(const PointerEventData& e) {
    if (isInteractable()) setFromScreen(e.position);
}

void Slider::start() {
    Selectable::start();
    refreshRects();
}

void Slider::setFromScreen(Vector2 screen) {
    auto* rt = getComponent<RectTransform>();
    Canvas* canvas = gameObject().getComponentInParent<Canvas>();
    if (!rt || !canvas) return;
    const Vector2 local = rt->transform().inverseTransformPoint(canvas->drawContext(nullptr).fromScreen(screen));
    const Vector2 lo = rt->rectMin(), hi = rt->rectMax();
    float n = 0;
    switch (direction) {
    case Direction::LeftToRight: n = (local.x - lo.x) / (hi.x - lo.x); break;
    case Direction::RightToLeft: n = (hi.x - local.x) / (hi.x - lo.x); break;
    case Direction::BottomToTop: n = (local.y - lo.y) / (hi.y - lo.y); break;
    case Direction::TopToBottom: n = (hi.y - local.y) / (hi.y - lo.y); break;
    }
    // A rectangle without extent divides by zero, and std::clamp would let a NaN through. Points
    // beyond the ends are finite and get clamped by setNormalizedValue.
    setNormalizedValue(std::isfinite(n) ? n : 0);
}

void Slider::refreshRects() {
    const float n = std::clamp(normalizedValue(), 0.0f, 1.0f);
    const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = {0, 0};
        fill->anchorMax = {1, 1};
        if (horizontal) {
            // Only the edge at the value moves: at 0.3 the fill spans 0.7 to 1.
            if (reversed) fill->anchorMin.x = 1 - n;
            else fill->anchorMax.x = n;
        } else {
            if (reversed) fill->anchorMin.y = 1 - n;
            else fill->anchorMax.y = n;
        }
    }
    if (RectTransform* handle = handleRect.get()) {
        const float at = reversed ? 1 - n : n;
        if (horizontal) {
            handle->anchorMin = {at, 0};
            handle->anchorMax = {at, 1};
        } else {
            handle->anchorMin = {0, at};
            handle->anchorMax = {1, at};
        }
        handle->anchoredPosition = {};
    }
}

std::unique_ptr<Component> Slider::clone() const { return std::make_unique<Slider>(*this); }

void Slider::remapReferences(const CloneMap& map) {
    Selectable::remapReferences(map);
    map.remap(fillRect);
    map.remap(handleRect);
    onValueChanged.remapSender(map);
}

} // namespace platform
