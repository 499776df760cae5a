/*
 * Holds an on/off state and passes a change to the graphic, then the group, then the listeners.
 * group_ and the group's member list must agree, so setGroup and onDestroy leave the old group.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/CloneMap.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace platform {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    // The others go off before this toggle's listeners run. They pass false here, so they do not
    // call back into the group.
    if (on)
        if (ToggleGroup* g = group_.get()) g->turnedOn(*this);
    onValueChanged.invoke(on);
}

void Toggle::setGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->leave(*this);
    group_ = group;
    if (!group) return;
    group->join(*this);
    if (isOn_) group->turnedOn(*this);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    refreshGraphic();
}

void Toggle::onPointerClick(const PointerEventData&) {
    if (!isInteractable()) return;
    if (isOn_)
        if (ToggleGroup* g = group_.get(); g && !g->allowSwitchOff) return;
    setIsOn(!isOn_);
}

void Toggle::start() {
    Selectable::start();
    refreshGraphic();
}

void Toggle::onDestroy() {
    if (ToggleGroup* g = group_.get()) g->leave(*this);
}

void Toggle::refreshGraphic() {
    if (Graphic* g = graphic.get()) g->color.a = isOn_ ? 1.0f : 0.0f;
}

std::unique_ptr<Component> Toggle::clone() const {
    auto copy = std::make_unique<Toggle>(*this);
    copy->originalGroup_ = group_; // it joins a group once remapped
    copy->group_.reset();
    return copy;
}

// Joining happens here, not in clone. When the copy is on and stays in the original's group,
// setGroup turns the original off and its listeners run.
void Toggle::remapReferences(const CloneMap& map) {
    Selectable::remapReferences(map);
    map.remap(graphic);
    onValueChanged.remapSender(map);
    // The copy of the original's group when that was copied too, else the same group.
    if (ToggleGroup* original = originalGroup_.get()) setGroup(map.map(original));
    originalGroup_.reset();
}

} // namespace platform
