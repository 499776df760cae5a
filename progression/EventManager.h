#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}

// The menu's timed events and their ticket panels.
class EventManager : public platform::Component {
public:
    // The running event the event leaderboard shows; 0 when none runs.
    static inline int currentEventIdForLeaderboard = 0;

    // Their explanatory line is the first child of their first child.
    platform::Ref<platform::GameObject> notEnoughTicketsPanel;
    platform::Ref<platform::GameObject> notEnoughTicketsPanelNoAd;

    // Shows the not-enough-tickets panel (the no-ad one when no video can be offered), with or without
    // its explanatory line.
    void showNotEnoughTicketPanel(bool hideText = false);
};
