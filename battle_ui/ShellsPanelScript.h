#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>
#include <vector>

class AbsShell;
class SelectedShellButtonScript;
class ShellButtonScript;
namespace platform {
class GameObject;
}

// The shell picker: one button per shell the player carries into the battle (children of this
// object, in the order of the in-battle list), each with pips for its count. A press selects the kind
// for the player's tank and closes the picker.
class ShellsPanelScript : public platform::Component {
public:
    static constexpr const char* selectShellButtonPrefab = "Screens/Gameplay/ShellButton";

    platform::Ref<platform::GameObject> shellsPanel;
    platform::Ref<SelectedShellButtonScript> selectedShellButton;

    void setShellsButtons(bool setSelectedShell);
    void removeShellsInPanel();
    void showOrHideShellsPanel();
    // The picker button of the kind (the kind's `shellButtonInGameplay`), or null.
    ShellButtonScript* buttonOf(int shellId) const;
    void shellClicked(const std::shared_ptr<AbsShell>& shell);

private:
    std::vector<platform::Ref<ShellButtonScript>> buttons_;
};
