#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Graphic;
class ToggleGroup;

// An on/off switch: a click flips it; `graphic` (the check mark) shows while it is on. In a group,
// turning on turns the group's others off, and a click does not turn off the one that is on unless the
// group allows it.
class Toggle : public Selectable {
public:
    std::unique_ptr<Component> clone() const override;
    void remapReferences(const CloneMap& map) override;
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    ToggleGroup* group() const { return group_.get(); }
    // Joins the group (null leaves it); a toggle that is on turns the group's others off.
    void setGroup(ToggleGroup* group);
    // Runs the listeners when the value changes.
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);

    void onPointerClick(const PointerEventData& e) override;

protected:
    void start() override;
    void onDestroy() override;

private:
    void refreshGraphic();
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Ref<ToggleGroup> originalGroup_; // of the original, while a copy is made
};

} // namespace platform
