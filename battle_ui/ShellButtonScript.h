#pragma once

#include "platform/core/Component.h"

#include <memory>

class AbsShell;
namespace platform {
class GameObject;
}

// One button of the shell picker: children 2 the icon, 4 the name, 5 (the last) the pip box, whose
// pips are empty marks and a filled pip holds one child, its filled mark.
class ShellButtonScript : public platform::Component {
public:
    static constexpr int iconChild = 2;
    static constexpr int nameChild = 4;
    static constexpr int pipBoxChild = 5;
    static constexpr const char* emptyBulletPrefab = "Screens/Gameplay/EmptyPip";
    static constexpr const char* fullBulletPrefab = "Screens/Gameplay/FullPip";
    // The alphas (of 255) of children 0 to 4 once the shell is spent.
    static constexpr int spentAlphas[5] = {120, 180, 50, 150, 80};

    std::shared_ptr<AbsShell> shell;
    bool isCurrentShellButton = false;

    // Icon, name, interactable while the player holds the kind, and the pips for its count.
    void setButton();
    platform::GameObject* pipBox() const;
    // Removes the last filled pip's mark; false when none is filled.
    bool removeOnePip();
    // The look of a kind that is spent: not interactable, children 0 to 4 faded.
    void setSpent();
};
