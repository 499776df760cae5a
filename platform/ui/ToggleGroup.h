#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace platform {

class Toggle;

// At most one of its toggles is on (tabs, sub-tabs, modes): a toggle that turns on turns the others
// off. Unless `allowSwitchOff`, a click on the toggle that is on leaves it on.
class ToggleGroup : public Component {
public:
    std::unique_ptr<Component> clone() const override;
    bool allowSwitchOff = false;

    // The live toggles whose group this is, in the order they joined.
    std::vector<Toggle*> toggles() const;
    // The first toggle that is on, or null.
    Toggle* activeToggle() const;
    bool anyTogglesOn() const { return activeToggle() != nullptr; }
    void setAllTogglesOff();

private:
    friend class Toggle;
    void join(Toggle& toggle);
    void leave(Toggle& toggle);
    // `toggle` turned on: the others turn off (and tell their listeners).
    void turnedOn(Toggle& toggle);
    std::vector<Ref<Toggle>> members_;
};

} // namespace platform
