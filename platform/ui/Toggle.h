#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Graphic;

// An on/off switch: a click flips it; `graphic` (the check mark) shows while it is on.
class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Runs the listeners when the value changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    void onPointerClick(const PointerEventData& e) override;

protected:
    void start() override;

private:
    void refreshGraphic();
    bool isOn_ = false;
};

} // namespace platform
