#pragma once

#include "platform/core/Component.h"

#include <string>
#include <string_view>

// Presses one of the menu's battle-mode buttons once the menu is up and the session connected, as a
// player would: "training", "stranger" (one against one) or "realtime" (realtime one against one).
// Lives across scenes; presses once per run.
class MenuModePress : public platform::Component {
public:
    // The button's path below the menu canvas; empty for an unknown battle.
    static std::string buttonPath(std::string_view battle);
    // A persistent object with the component, for the battle.
    static MenuModePress* install(std::string_view battle);

    std::string path;

protected:
    void update() override;

private:
    bool pressed_ = false;
};
