#pragma once

#include "platform/core/Component.h"

// The menu's one-time hints for new players.
class MenuTutorialManager : public platform::Component {
public:
    // Called when the menu scene starts.
    void showMenuTutorials();
};
