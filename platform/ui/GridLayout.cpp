/*
 * Computes a grid's height from its child count and places each child by its index.
 */
#include "platform/ui/GridLayout.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

int GridLayout::columnsIn(float width) const {
    if (columns > 0) return columns;
    const float inner = width - paddingLeft - paddingRight;
    const float step = cellSize.x + spacing.x;
    if (step <= 0) return 1;
    // A row of n cells has n - 1 gaps, hence the added spacing: width 320 with cells of 100 and
    // gaps of 10 gives 330 / 110 = 3 columns.
    return std::max(1, static_cast<int>(std::floor((inner + spacing.x) / step)));
}

void GridLayout::fit(RectTransform& self) const {
    if (!fitContent) return;
    const int n = static_cast<int>(self.activeChildRects().size());
    const int perRow = columnsIn(self.size().x);
    // Rounds up: 7 children in rows of 3 take 3 rows. No children give 0 rows, leaving only the
    // padding.
    const int rows = (n + perRow - 1) / perRow;
    self.sizeDelta.y = paddingTop + paddingBottom + static_cast<float>(rows) * cellSize.y +
                       static_cast<float>(std::max(rows - 1, 0)) * spacing.y;
}

void GridLayout::arrange(RectTransform& self) const {
    const int perRow = columnsIn(self.size().x);
    int i = 0;
    for (RectTransform* c : self.activeChildRects()) {
        const int row = i / perRow, column = i % perRow;
        ++i;
        c->sizeDelta = cellSize;
        c->anchorMin.y = c->anchorMax.y = 1;
        // The position is that of the pivot, measured down from the top edge: row 1 with cell 100,
        // gap 10, padding 5 and pivot 0.5 gives -165.
        c->anchoredPosition.y = -(paddingTop + static_cast<float>(row) * (cellSize.y + spacing.y) + (1 - c->pivot.y) * cellSize.y);
        const float along = static_cast<float>(column) * (cellSize.x + spacing.x);
        if (rightToLeft) {
            c->anchorMin.x = c->anchorMax.x = 1;
            c->anchoredPosition.x = -(paddingRight + along + (1 - c->pivot.x) * cellSize.x);
        } else {
            c->anchorMin.x = c->anchorMax.x = 0;
            c->anchoredPosition.x = paddingLeft + along + c->pivot.x * cellSize.x;
        }
    }
}

} // namespace platform
