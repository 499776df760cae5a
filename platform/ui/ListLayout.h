#pragma once

#include "platform/core/Component.h"

namespace platform {

class RectTransform;

// Places the element's active children one after the other: a vertical list from the top down, a
// horizontal one from the left (or from the right when `reverse`). Children keep their own length
// along the list and, with `controlCrossSize`, span the element across it. With `fitContent` the
// element's own length along the list fits its children (a scroll view's content).
class ListLayout : public Component {
public:
    std::unique_ptr<Component> clone() const override { return std::make_unique<ListLayout>(*this); }
    enum class Axis { Vertical, Horizontal };

    Axis axis = Axis::Vertical;
    float spacing = 0;
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    bool controlCrossSize = true;
    bool fitContent = true;
    bool reverse = false;

    // Before the element is laid out: its length along the list.
    void fit(RectTransform& self) const;
    // After: the children's anchors and places.
    void arrange(RectTransform& self) const;
};

} // namespace platform
