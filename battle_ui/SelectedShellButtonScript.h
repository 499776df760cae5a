#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>

class AbsShell;
class ShellsPanelScript;
namespace platform {
class AudioSource;
class GameObject;
} // namespace platform

// The down panel's selected-shell button: children 2 the icon, 4 the name, 5 the Training mark, 6 the
// slot of the pip box; outside Training it repeats the pips of the selected kind's picker button.
class SelectedShellButtonScript : public platform::Component {
public:
    static constexpr int iconChild = 2;
    static constexpr int nameChild = 4;
    static constexpr int trainingMarkChild = 5;
    static constexpr int pipSlotChild = 6;

    std::shared_ptr<AbsShell> shell;
    platform::Ref<platform::GameObject> createdShellsBox;
    platform::Ref<ShellsPanelScript> shellsPanel;
    // The picker's click sound (the second audio source of the button).
    platform::Ref<platform::AudioSource> clickSound;

    // Refreshes the button one frame later.
    void setButton();

private:
    platform::Routine refreshIE();
    void refresh();
};
