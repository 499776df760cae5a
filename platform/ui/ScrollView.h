#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class RectTransform;

// Scrolls a content rectangle inside a viewport (the element's own rectangle when none is set) by
// dragging, on the enabled axes, kept within the content's bounds. Normalised positions: vertical 1
// shows the top, 0 the bottom; horizontal 0 shows the left edge, 1 the right. A drag that begins on a
// button in the list takes the press from it.
class ScrollView : public Component, public PointerHandler {
public:
    std::unique_ptr<Component> clone() const override;
    void remapReferences(const CloneMap& map) override;
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    UiEvent<Vector2> onValueChanged;

    float verticalNormalizedPosition() const;
    float horizontalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float n);
    void setHorizontalNormalizedPosition(float n);
    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void setNormalizedPosition(Vector2 n);
    // Scrollable length (content minus viewport, at least 0) on each axis, canvas units.
    Vector2 scrollRange() const;

    bool acceptsDrag() const override { return true; }
    void onBeginDrag(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    void onEndDrag(const PointerEventData& e) override;

    // Keeps the content within bounds after a layout pass; true when it moved it.
    bool clampContent();
    bool isDragging() const { return dragging_; }

private:
    RectTransform* view() const;
    // The content's edges in the viewport's space: left, bottom, right, top.
    bool edges(float out[4], float view[4]) const;
    void moveContent(Vector2 delta);

    bool dragging_ = false;
};

} // namespace platform
