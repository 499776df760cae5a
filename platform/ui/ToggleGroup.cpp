/*
 * Tracks member toggles and turns the rest off when one turns on, driven by Toggle through join,
 * leave and turnedOn. Members that no longer exist are skipped on reading and erased at the next
 * join or leave.
 */
#include "platform/ui/ToggleGroup.h"

#include "platform/ui/Toggle.h"

#include <algorithm>

namespace platform {

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& t : members_)
        if (t) out.push_back(t.get());
    return out;
}

Toggle* ToggleGroup::activeToggle() const {
    for (Toggle* t : toggles())
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::setAllTogglesOff() {
    const bool was = allowSwitchOff;
    allowSwitchOff = true;
    // toggles() returns a separate list, so a listener that makes a toggle join or leave does not
    // disturb this loop. Listeners see allowSwitchOff as true meanwhile.
    for (Toggle* t : toggles()) t->setIsOn(false);
    allowSwitchOff = was;
}

void ToggleGroup::join(Toggle& toggle) {
    std::erase_if(members_, [](const Ref<Toggle>& t) { return !t; });
    if (std::find(members_.begin(), members_.end(), &toggle) == members_.end()) members_.emplace_back(&toggle);
}

void ToggleGroup::leave(Toggle& toggle) {
    std::erase_if(members_, [&toggle](const Ref<Toggle>& t) { return !t || t == &toggle; });
}

void ToggleGroup::turnedOn(Toggle& toggle) {
    for (Toggle* t : toggles())
        if (t != &toggle) t->setIsOn(false);
}

std::unique_ptr<Component> ToggleGroup::clone() const {
    auto copy = std::make_unique<ToggleGroup>(*this);
    copy->members_.clear(); // the copied toggles join it as they are remapped
    return copy;
}

} // namespace platform
