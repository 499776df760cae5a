#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class RectTransform;

// A value between `minValue` and `maxValue`, set by pressing or dragging along the slider. The fill
// rectangle spans from the start to the value and the handle sits at the value (both by anchors).
class Slider : public Selectable {
public:
    std::unique_ptr<Component> clone() const override;
    void remapReferences(const CloneMap& map) override;
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamped (and rounded for whole numbers); runs the listeners when it changes.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float n);

    bool acceptsDrag() const override { return true; }
    void onPointerDown(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;

protected:
    void lateUpdate() override { refreshRects(); }
    void start() override;

private:
    float clampValue(float v) const;
    void setFromScreen(Vector2 screen);
    void refreshRects();
    float value_ = 0;
};

} // namespace platform
