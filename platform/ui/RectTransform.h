#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

#include <vector>

namespace platform {

// The rectangle of a UI element, placed in its parent's rectangle. Anchors (fractions of the parent's
// rectangle, from its bottom left) give the reference area; `sizeDelta` is added to the anchors' span;
// `anchoredPosition` places the pivot relative to the anchors' reference point. Units are canvas units.
//
// The layout writes the pivot's place into the transform's local position each pass; a local position
// changed by code (or a move tween) since the last pass is taken over into `anchoredPosition`.
class RectTransform : public Component {
public:
    std::unique_ptr<Component> clone() const override { return std::make_unique<RectTransform>(*this); }
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // Anchors and size for a rectangle that fills the parent with the given margins.
    void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    void setSize(Vector2 size) { sizeDelta = size; }

    // The rectangle's size from the last layout pass.
    Vector2 size() const { return size_; }
    // The rectangle in the element's own space (the pivot at the origin).
    Vector2 rectMin() const { return {-pivot.x * size_.x, -pivot.y * size_.y}; }
    Vector2 rectMax() const { return {(1 - pivot.x) * size_.x, (1 - pivot.y) * size_.y}; }
    // Whether the point (in the canvas's world space) lies in the rectangle.
    bool contains(Vector2 world) const;
    // The rectangle's corners in the canvas's world space: bottom left, top left, top right, bottom right.
    void worldCorners(Vector2 out[4]) const;

    // The rectangles of the active children, in order (what lists and grids place).
    std::vector<RectTransform*> activeChildRects() const;

    // Lays the element out in a parent rectangle of `parentSize` whose pivot is `parentPivot`.
    void layoutIn(Vector2 parentSize, Vector2 parentPivot);
    // Lays out a root element whose size is given.
    void setRootSize(Vector2 size) { size_ = size; }

private:
    Vector2 size_;
    Vector2 written_;
    bool hasWritten_ = false;
};

} // namespace platform
