#pragma once

#include "net/Subscription.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "protocol/game/RewardMessages.h"

#include <vector>

namespace platform {
class GameObject;
class Text;
} // namespace platform

// The menu's timed events and their ticket panels: the button of the running single-weapon event,
// the next event's count-down, the re-asks when either ends, and the offers of tickets.
class EventManager : public platform::Component {
public:
    static constexpr const char* eventButtonPrefab = "Screens/Menu/EventButton";
    // The re-asks: after an event ends, and after the next event's count-down ends (twice).
    static constexpr double askAfterEventEnd = 5;
    static constexpr double firstAskAfterStart = 4;
    static constexpr double secondAskAfterStart = 135;

    // The running event the event leaderboard shows; 0 when none runs.
    static inline int currentEventIdForLeaderboard = 0;

    std::vector<common::duneforge::CurrentEventMetaData> activeEvents;
    std::vector<platform::Ref<platform::GameObject>> createdEventButtons;
    bool canWatchAdToGetTicket = false;
    platform::Ref<platform::GameObject> eventButtonsParent;
    platform::Ref<platform::GameObject> nextEventButton;
    // Their explanatory line is the first child of their first child.
    platform::Ref<platform::GameObject> notEnoughTicketsPanel;
    platform::Ref<platform::GameObject> notEnoughTicketsPanelNoAd;

    void OnGetActiveEventsDataReady(const common::duneforge::GetActiveEventsRes& data);
    void OnCanGetTicketByAdDataReady(const common::duneforge::CanGetTicketByAdRes& data);
    void OnIncreaseTicketByAdDataReady(const common::duneforge::IncreaseTicketByAdRes& data);
    void createEventsButton();
    void createNextEventButton(const common::duneforge::NextEventMetaData& next);
    void enableEventStartsSoon();
    void sendGetActiveEventsIE(double waitTime);
    // Shows the not-enough-tickets panel (the no-ad one when no video can be offered), with or without
    // its explanatory line.
    void showNotEnoughTicketPanel(bool hideText = false);
    void eventButtonClicked(const common::duneforge::CurrentEventMetaData& event);
    void getTicketByAd();
    void buyTicketPack();

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;

private:
    // Fills a button's picture, name and ticket group (parts under `content`).
    static void fill(platform::GameObject& content, const common::duneforge::EventMetaData& event);
    void askTwiceAfterStart();

    Subscription events_;
    Subscription canAd_;
    Subscription adTicket_;
    platform::RoutineHandle firstAsk_{};
    platform::RoutineHandle secondAsk_{};
};
