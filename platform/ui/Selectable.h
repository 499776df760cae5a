#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Color.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Graphic;

// A control that reacts to touches while interactable (its own flag and every canvas group above it).
// Its target graphic shows the normal, pressed and disabled looks by tint.
class Selectable : public Component, public PointerHandler {
public:
    void remapReferences(const CloneMap& map) override;
    static constexpr Color NormalTint{1, 1, 1, 1};
    static constexpr Color PressedTint{0.78f, 0.78f, 0.78f, 1};
    static constexpr Color DisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    Ref<Graphic> targetGraphic; // the graphic on the same object when empty
    // A press begins on the control / ends (released anywhere, or taken over by a drag); while
    // interactable only. Hold-to-act controls use these.
    UiEvent<> onPressed;
    UiEvent<> onReleased;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Interactable, enabled, active and inside interactable canvas groups only.
    bool isInteractable() const;
    bool isPressed() const { return pressed_; }

    bool acceptsPress() const override { return true; }
    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;
    void onPressCancelled() override;

protected:
    void start() override;
    void update() override;
    void refreshLook();

private:
    void release();
    bool interactable_ = true;
    bool pressed_ = false;
};

} // namespace platform
