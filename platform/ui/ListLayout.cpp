/*
 * Stacks active children along one axis by writing their anchors, sizes and anchored positions;
 * their transforms follow when the children are laid out. fit must run before the element's own
 * layout, because it sets the length that layout reads, and arrange runs afterwards. Both take a
 * child's length from sizeDelta, which is its real length only because arrange makes the two
 * anchors equal along the list.
 */
#include "platform/ui/ListLayout.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace platform {

void ListLayout::fit(RectTransform& self) const {
    if (!fitContent) return;
    const auto children = self.activeChildRects();
    const bool vertical = axis == Axis::Vertical;
    float total = vertical ? paddingTop + paddingBottom : paddingLeft + paddingRight;
    for (const RectTransform* c : children) total += vertical ? c->sizeDelta.y : c->sizeDelta.x;
    // Gaps lie only between children: three of height 40 with spacing 10 and paddings of 5 give 10
    // + 120 + 20 = 150.
    if (children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
    if (vertical) self.sizeDelta.y = total;
    else self.sizeDelta.x = total;
}

void ListLayout::arrange(RectTransform& self) const {
    float cursor = 0;
    for (RectTransform* c : self.activeChildRects()) {
        if (axis == Axis::Vertical) {
            c->anchorMin.y = c->anchorMax.y = 1;
            if (controlCrossSize) {
                c->anchorMin.x = 0;
                c->anchorMax.x = 1;
                c->sizeDelta.x = -(paddingLeft + paddingRight);
                // The anchors' reference point sits at the pivot's fraction, so uneven margins
                // shift it: left 20, right 10 and pivot 0.5 give 5.
                c->anchoredPosition.x = paddingLeft * (1 - c->pivot.x) - paddingRight * c->pivot.x;
            }
            const float h = c->sizeDelta.y;
            // Negative because y points up from the top anchor. With padding 10, height 40 and
            // pivot 0.5, the first child's pivot lies at -30.
            c->anchoredPosition.y = -(paddingTop + cursor + (1 - c->pivot.y) * h);
            cursor += h + spacing;
        } else {
            if (controlCrossSize) {
                c->anchorMin.y = 0;
                c->anchorMax.y = 1;
                c->sizeDelta.y = -(paddingTop + paddingBottom);
                c->anchoredPosition.y = paddingBottom * (1 - c->pivot.y) - paddingTop * c->pivot.y;
            }
            const float w = c->sizeDelta.x;
            if (reverse) {
                c->anchorMin.x = c->anchorMax.x = 1;
                c->anchoredPosition.x = -(paddingRight + cursor + (1 - c->pivot.x) * w);
            } else {
                c->anchorMin.x = c->anchorMax.x = 0;
                c->anchoredPosition.x = paddingLeft + cursor + c->pivot.x * w;
            }
            cursor += w + spacing;
        }
    }
}

} // namespace platform
