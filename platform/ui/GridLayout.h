#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

namespace platform {

class RectTransform;

// Places the element's active children in cells of one size, row by row from the top: from the left,
// or from the right when `rightToLeft`. `columns` fixes the cells of a row; 0 puts as many in a row
// as the element's width holds (at least one). With `fitContent` the element's height fits its rows
// (a scroll view's content).
class GridLayout : public Component {
public:
    std::unique_ptr<Component> clone() const override { return std::make_unique<GridLayout>(*this); }
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    int columns = 0;
    bool rightToLeft = false;
    bool fitContent = false;

    // The cells of a row in an element of the given width.
    int columnsIn(float width) const;
    // Before the element is laid out: its height (with `fitContent` and a fixed column count, which
    // needs no width).
    void fit(RectTransform& self) const;
    // After: the children's anchors, sizes and places.
    void arrange(RectTransform& self) const;
};

} // namespace platform
