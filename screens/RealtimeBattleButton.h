#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class GameObject;
class Text;
} // namespace platform

// A realtime-mode button: locked with the level it needs below that level, else open with its icon
// and, when the mode costs tickets, the ticket badge.
class RealtimeBattleButton : public platform::Component {
public:
    platform::Ref<platform::Button> button;
    platform::Ref<platform::GameObject> lockImage;
    platform::Ref<platform::GameObject> icon;
    platform::Ref<platform::Text> levelNeededText;
    platform::Ref<platform::Text> ticketsNeededText;
    platform::Ref<platform::GameObject> ticketsPanel;

    void set(int levelNeeded, int playerLevel, int ticketsNeeded);
};
