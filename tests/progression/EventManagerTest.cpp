// The timed events: their buttons through the cycle on a stepped clock, and the ticket offers.
#include "LeaderboardFixture.h"

#include "progression/EventManager.h"
#include "screens/UpgradeTimerScript.h"

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <deque>
#include <filesystem>
#include <mutex>

namespace {

using namespace common::duneforge;

// Drives the timed-event buttons and the ticket panels with event data made by the two builders
// here. Replies reach the EventManager in three ways: queued in the test server by
// answerEventsWith, passed straight to its handlers, or produced by the server's own schedule in
// EventServerTest. Queued replies must be in place before showEvents, because the screen asks as
// soon as it is shown. The screen's clock moves only through pass, while settle gives the network
// real time, so a deadline is checked by passing, settling and then counting requests. Results are
// read from the panels, the player's tickets, the static currentEventIdForLeaderboard and
// hub.calls.
CurrentEventMetaData activeEvent(int id, GameEventType type, int tickets, double secondsLeft) {
    CurrentEventMetaData e;
    e.ID = id;
    e.EventType = type;
    e.Tickets = tickets;
    e.SpriteNumber = 1;
    e.NameFa = "چالش توپ بی‌پایان";
    e.TimeToEnd = platform::TimeSpan::fromSeconds(secondsLeft);
    return e;
}

// The fixed ID 12 differs from the IDs of the active events, so a waiting event that was wrongly
// taken for the running one would show up in currentEventIdForLeaderboard.
NextEventMetaData nextEvent(GameEventType type, double secondsToStart) {
    NextEventMetaData e;
    e.ID = 12;
    e.EventType = type;
    e.Tickets = 2;
    e.NameFa = "چالش بعدی";
    e.TimeToStart = platform::TimeSpan::fromSeconds(secondsToStart);
    return e;
}

// Adds the scripted reply queue and the time helpers to the leaderboard fixture. The clock on the
// screen and the real time needed by the network are advanced separately, by pass and settle.
class EventManagerTest : public LeaderboardFixture {
protected:
    EventManager* showEvents() { return show<EventManager>("Screens/Menu/EventButtons"); }
    // Quarter-second frames are fine enough to stop just before or after a deadline of a few
    // seconds; long waits pass a bigger frame.
    void pass(double seconds, double frame = 0.25) { passInFrames(seconds, frame); }
    // The server answers the active-events requests with these replies in turn, the last one again and again.
    void answerEventsWith(std::deque<GetActiveEventsRes> replies) {
        {
            // The lock ends with this inner block, so setReply is called without holding the mutex
            // that the reply handler takes itself.
            std::lock_guard lock(repliesMutex);
            eventReplies = std::move(replies);
        }
        server->setReply<GetActiveEventsArgs>([this](const GetActiveEventsArgs&) {
            std::lock_guard lock(repliesMutex);
            // Copied before pop_front destroys the element. The queue needs at least one reply, as
            // front() on an empty deque is undefined.
            GetActiveEventsRes r = eventReplies.front();
            // The last reply is never removed. With four queued, the first three requests each use
            // one up, and the fourth and later ones all get the last.
            if (eventReplies.size() > 1) eventReplies.pop_front();
            return r;
        });
    }
    // Counts what the server has received, not what the screen has sent, so call settle first when
    // a request may still be under way.
    std::size_t eventAsks() const { return receivedOf<GetActiveEventsArgs>().size(); }
    // Lets the requests sent so far reach the server and its replies reach the screen, the clocks standing.
    void settle() {
        // Measured on the real clock, as the stepped clocks stand still here. A countdown can't
        // run on while the 150 ms go by.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
        while (std::chrono::steady_clock::now() < until) {
            service->Service();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Guards eventReplies, which both the test body and the server's reply handler use.
    std::mutex repliesMutex;
    std::deque<GetActiveEventsRes> eventReplies;
};

// Follows one cycle: a 26 h wait, a re-ask 4 s after it ends, another at 135 s, the event's end,
// and a last ask 5 s later. Each deadline is approached from both sides, so the passes add up and
// changing one shifts the checks after it.
TEST_F(EventManagerTest, TheEventCycleFollowsTheServerThroughCountDownsAndReAsks) {
    connect();
    GetActiveEventsRes next26h;
    next26h.NextEvent = nextEvent(GameEventType::SINGLE_INFINITE_WEAPON, 26 * 3600.0);
    GetActiveEventsRes running;
    running.ActiveEvents.emplace();
    running.ActiveEvents->push_back(activeEvent(31, GameEventType::SINGLE_INFINITE_WEAPON, 2, 600));
    // An empty list, unlike next26h, where ActiveEvents stays unset. With no NextEvent either,
    // this reply must leave both kinds of button hidden.
    GetActiveEventsRes none;
    none.ActiveEvents.emplace();
    GetActiveEventsRes stillRunning; // as asked again 135 s later
    stillRunning.ActiveEvents.emplace();
    // 600 - 135 = 465 seconds left, so this reply agrees with the event's earlier end.
    stillRunning.ActiveEvents->push_back(activeEvent(31, GameEventType::SINGLE_INFINITE_WEAPON, 2, 465));
    answerEventsWith({next26h, running, stillRunning, none});

    EventManager* events = showEvents();
    ASSERT_TRUE(events);
    ASSERT_TRUE(pump([&] { return events->nextEventButton->activeSelf(); }));
    platform::GameObject& time = events->nextEventButton->transform().find("Content/Time")->gameObject();
    auto* timer = time.transform().find("CountDown")->gameObject().getComponent<UpgradeTimerScript>();
    EXPECT_TRUE(timer->updateTimer);
    EXPECT_TRUE(timer->onlyDay) << "a day or more counts down in days";
    EXPECT_FALSE(time.transform().find("StartsSoon")->gameObject().activeSelf());
    // The waiting event has ID 12, but only a running one counts here.
    EXPECT_EQ(EventManager::currentEventIdForLeaderboard, 0);
    EXPECT_EQ(eventAsks(), 1u);

    // Big frames keep this short: 93,599 s take about 156 frames of 600 s, against some 374,000 of
    // a quarter second. It stops 1 s before the countdown ends.
    pass(26 * 3600.0 - 1, 600);
    EXPECT_TRUE(timer->onlyDay) << "the format holds to the end";
    EXPECT_FALSE(time.transform().find("StartsSoon")->gameObject().activeSelf());
    // Crosses zero by 0.5 s. The later passes count from this point.
    pass(1.5);
    EXPECT_TRUE(time.transform().find("StartsSoon")->gameObject().activeSelf()) << "starts soon";
    EXPECT_FALSE(time.transform().find("CountDown")->gameObject().activeSelf());
    EXPECT_EQ(eventAsks(), 1u);
    // Now 0.5 + 3.0 = 3.5 s past zero, still short of the 4 s; the next pass makes it 4.5 s.
    pass(3.0);
    settle();
    EXPECT_EQ(eventAsks(), 1u) << "not before 4 s";
    pass(1.0);
    settle();
    EXPECT_EQ(eventAsks(), 2u);
    ASSERT_EQ(events->createdEventButtons.size(), 1u) << "the event runs";
    EXPECT_FALSE(events->nextEventButton->activeSelf());
    EXPECT_EQ(EventManager::currentEventIdForLeaderboard, 31);
    platform::GameObject& button = *events->createdEventButtons[0];
    EXPECT_EQ(button.transform().find("Name")->gameObject().getComponent<platform::Text>()->text(), "چالش توپ بی‌پایان");
    EXPECT_EQ(button.transform().find("Ticket/Price")->gameObject().getComponent<platform::Text>()->text(), "2");

    // 4.5 + 131 = 135.5 s past zero, just over the 135 s.
    pass(131);
    settle();
    EXPECT_EQ(eventAsks(), 3u) << "the second re-ask after 135 s";
    ASSERT_EQ(events->createdEventButtons.size(), 1u);
    // Held as a Ref, which tests false once the object is destroyed, so the check after the
    // event's end can ask whether the button still exists.
    platform::Ref<platform::GameObject> shown = events->createdEventButtons[0];
    engine->step(0); // the replaced button goes at the end of a frame

    // Leaves 1 s of the 465, and the button must still be there. The next 1.5 s go 0.5 s beyond
    // the end.
    pass(465 - 1);
    ASSERT_EQ(events->createdEventButtons.size(), 1u);
    pass(1.5); // the event ends
    EXPECT_TRUE(events->createdEventButtons.empty());
    EXPECT_FALSE(shown) << "its button is gone";
    // 0.5 + 3.0 = 3.5 s after the end, before the 5 s are up; the further 2.5 s make it 6 s.
    pass(3.0);
    settle();
    EXPECT_EQ(eventAsks(), 3u);
    pass(2.5);
    settle();
    EXPECT_EQ(eventAsks(), 4u) << "asked again 5 s after the end";
    EXPECT_TRUE(events->createdEventButtons.empty());
    EXPECT_EQ(EventManager::currentEventIdForLeaderboard, 0);
    EXPECT_FALSE(events->nextEventButton->activeSelf());
}

// Replies go straight to the handler here, so neither a connection nor the reply queue is needed.
TEST_F(EventManagerTest, OnlyTheFirstActiveEventCountsAndANormalOneHasNoButton) {
    EventManager* events = showEvents();
    GetActiveEventsRes two;
    two.ActiveEvents.emplace();
    two.ActiveEvents->push_back(activeEvent(8, GameEventType::NORMAL, 1, 60));
    // This type would get a button if it came first. Behind a normal event it is ignored, and the
    // leaderboard id stays that of the first, 8.
    two.ActiveEvents->push_back(activeEvent(9, GameEventType::SINGLE_INFINITE_WEAPON, 1, 60));
    events->OnGetActiveEventsDataReady(two);
    EXPECT_TRUE(events->createdEventButtons.empty());
    EXPECT_EQ(EventManager::currentEventIdForLeaderboard, 8);

    GetActiveEventsRes freeOne;
    freeOne.ActiveEvents.emplace();
    freeOne.ActiveEvents->push_back(activeEvent(10, GameEventType::SINGLE_INFINITE_WEAPON, 0, 60));
    freeOne.ActiveEvents->front()->SpriteNumber = 99999; // no such shell: no picture
    events->OnGetActiveEventsDataReady(freeOne);
    ASSERT_EQ(events->createdEventButtons.size(), 1u);
    EXPECT_FALSE(events->createdEventButtons[0]->transform().find("Ticket")->gameObject().activeSelf());
    // With no tickets at all, only the price of 0 can let the click through.
    props->player->tickets = 0;
    events->createdEventButtons[0]->getComponent<platform::Button>()->onClick.invoke();
    EXPECT_FALSE(events->notEnoughTicketsPanel->activeSelf()) << "a free event passes the ticket check";
    EXPECT_FALSE(events->notEnoughTicketsPanelNoAd->activeSelf());
}

TEST_F(EventManagerTest, TheTicketPanelOffersAVideoOnlyToAPlayerWithoutTickets) {
    EventManager* events = showEvents();
    struct Case {
        bool canWatchAd;
        int tickets;
        int price;
        const char* opened; // "ad", "noAd" or "" (the battle starts)
    };
    // The video is offered only at exactly 0 tickets: with 1 ticket and a price of 2 the player is
    // short too, but gets the other panel. The last two rows can pay, 2 for 2 and 0 for 0, so
    // neither panel opens.
    for (const Case& c : std::vector<Case>{{true, 0, 2, "ad"},
                                           {true, 1, 2, "noAd"},
                                           {false, 0, 2, "noAd"},
                                           {true, 2, 2, ""},
                                           {false, 0, 0, ""}}) {
        SCOPED_TRACE(std::to_string(c.canWatchAd) + " " + std::to_string(c.tickets) + " " + std::to_string(c.price));
        // A panel opened by the row before would stay open and spoil this row's check.
        events->notEnoughTicketsPanel->setActive(false);
        events->notEnoughTicketsPanelNoAd->setActive(false);
        events->canWatchAdToGetTicket = c.canWatchAd;
        props->player->tickets = c.tickets;
        events->eventButtonClicked(activeEvent(3, GameEventType::SINGLE_INFINITE_WEAPON, c.price, 60));
        EXPECT_EQ(events->notEnoughTicketsPanel->activeSelf(), std::string(c.opened) == "ad");
        EXPECT_EQ(events->notEnoughTicketsPanelNoAd->activeSelf(), std::string(c.opened) == "noAd");
    }
    // Relies on what the last row left behind: no tickets and no video allowed, which selects the
    // panel without the ad.
    events->showNotEnoughTicketPanel(true);
    EXPECT_FALSE(events->notEnoughTicketsPanelNoAd->transform().find("Box/Text")->gameObject().activeSelf()) << "callers may hide the line";
    EXPECT_EQ(events->notEnoughTicketsPanelNoAd->transform().find("Box/PackOffer/PurchaseTicketsCount")->gameObject().getComponent<platform::Text>()->text(), "3");
    events->notEnoughTicketsPanelNoAd->transform().find("Box/PackOffer/Button")->gameObject().getComponent<platform::Button>()->onClick.invoke();
    EXPECT_FALSE(events->notEnoughTicketsPanelNoAd->activeSelf());
    // The whole list is compared, so the rows that passed the ticket check must have left no entry
    // in it.
    EXPECT_EQ(hub.calls, (std::vector<std::string>{"purchase 3"})) << "the first gem-to-ticket pack";
}

TEST_F(EventManagerTest, ATicketForAVideoIsGrantedOnlyWhenTheServerSaysSo) {
    EventManager* events = showEvents();
    props->player->tickets = 1;
    IncreaseTicketByAdRes refused;
    refused.Result = false;
    refused.Message = "امروز دیگر ویدیویی نیست";
    // The refusal carries a ticket count too. A handler that added it without looking at Result
    // would end at 1 + 3 = 4 instead of 1.
    refused.Ticket = 3;
    refused.CanWatchAdAnyMore = false;
    events->canWatchAdToGetTicket = true;
    events->OnIncreaseTicketByAdDataReady(refused);
    EXPECT_EQ(static_cast<int>(props->player->tickets), 1);
    // The flag follows CanWatchAdAnyMore in both replies, whether or not tickets were granted:
    // cleared here, set again by the second.
    EXPECT_FALSE(events->canWatchAdToGetTicket);
    IncreaseTicketByAdRes granted;
    granted.Result = true;
    granted.Message = "بلیت گرفتید";
    granted.Ticket = 3;
    granted.CanWatchAdAnyMore = true;
    events->OnIncreaseTicketByAdDataReady(granted);
    // 1 + 3 = 4: the reply's Ticket is added to the player's count and doesn't replace it.
    EXPECT_EQ(static_cast<int>(props->player->tickets), 4);
    EXPECT_TRUE(events->canWatchAdToGetTicket);
    EXPECT_EQ(hub.calls, (std::vector<std::string>{"failure امروز دیگر ویدیویی نیست", "reward 0 0 3 بلیت گرفتید"}));
}

// Draws two pictures, first the ad panel and then the event button without it. Only the saving is
// checked, not what the pictures look like.
TEST_F(EventManagerTest, TheEventPanelsAreDrawn) {
    EventManager* events = showEvents();
    GetActiveEventsRes running;
    running.ActiveEvents.emplace();
    running.ActiveEvents->push_back(activeEvent(31, GameEventType::SINGLE_INFINITE_WEAPON, 2, 5400));
    events->OnGetActiveEventsDataReady(running);
    events->canWatchAdToGetTicket = true;
    props->player->tickets = 0;
    events->showNotEnoughTicketPanel(false);
    engine->step();
    engine->step();
    // Does nothing when the directory is already there, so repeated runs are fine.
    std::filesystem::create_directories(DUNEFORGE_SCREENS_DIR);
    renderer->renderFrame();
    EXPECT_TRUE(renderer->saveScreenshot(std::string(DUNEFORGE_SCREENS_DIR) + "/lead_event_tickets_ad.png"));
    // The panel is hidden and a frame stepped before the second picture, which is meant to show
    // the button alone.
    events->notEnoughTicketsPanel->setActive(false);
    engine->step();
    renderer->renderFrame();
    EXPECT_TRUE(renderer->saveScreenshot(std::string(DUNEFORGE_SCREENS_DIR) + "/lead_event_button.png"));
}

// Leaves the event replies to the server's own schedule in place of a queue, so the server's clock
// matters as well and has to move along with the screen's.
class EventServerTest : public EventManagerTest {
protected:
    void configureServer(TestServerOptions& options) override {
        TestServerOptions::ScheduledEvent e;
        e.event.ID = 31;
        e.event.EventType = GameEventType::SINGLE_INFINITE_WEAPON;
        e.event.Tickets = 2;
        e.event.SpriteNumber = 1;
        e.event.NameFa = "چالش توپ بی‌پایان";
        // In seconds of the server's clock: the event is still ahead when the test opens the
        // screen and is running after the first passBoth.
        e.startsAt = 10;
        e.endsAt = 1000;
        options.events = {e};
        options.adTicketsPerRun = 1;
    }
    // Both clocks move on together.
    void passBoth(double seconds) {
        // The server jumps ahead first, so a request sent during the frames that follow meets a
        // server already at the new time. In the other order a re-ask could find the event not yet
        // started.
        server->advanceClock(seconds);
        pass(seconds);
        settle();
    }
};

TEST_F(EventServerTest, AScheduledEventAppearsWhenItStartsAndAVideoBuysTicketsOnce) {
    connect();
    props->player->tickets = 0;
    EventManager* events = showEvents();
    // Waits for the video permission as well as the button, because the press further down opens
    // the ad panel only if the flag is set.
    ASSERT_TRUE(pump([&] { return events->nextEventButton->activeSelf() && events->canWatchAdToGetTicket; }));
    EXPECT_TRUE(events->createdEventButtons.empty());
    // One quarter-second frame beyond the start at 10 s. The 4 s after it reach 14.25 s, past the
    // re-ask.
    passBoth(10.25);
    passBoth(4);
    ASSERT_EQ(events->createdEventButtons.size(), 1u) << "asked again 4 s after the start";
    EXPECT_FALSE(events->nextEventButton->activeSelf());
    EXPECT_EQ(EventManager::currentEventIdForLeaderboard, 31);

    events->createdEventButtons[0]->getComponent<platform::Button>()->onClick.invoke();
    EXPECT_TRUE(events->notEnoughTicketsPanel->activeSelf()) << "no ticket and a video allowed";
    service->SendIncreaseTicketByAd(); // as after a rewarded video
    // The press only opened a panel and left no entry, so the first entry in hub.calls marks the
    // answer to the ticket request.
    ASSERT_TRUE(pump([&] { return !hub.calls.empty(); }));
    EXPECT_EQ(static_cast<int>(props->player->tickets), 5);
    EXPECT_FALSE(events->canWatchAdToGetTicket) << "one video a run on this server";
    service->SendIncreaseTicketByAd();
    ASSERT_TRUE(pump([&] { return hub.calls.size() == 2; }));
    // The second request is answered too, but the count stays at the 5 tickets of the first grant.
    EXPECT_EQ(static_cast<int>(props->player->tickets), 5);
    // rfind with position 0 matches only at the start, so this checks the prefix and leaves the
    // server's message open.
    EXPECT_EQ(hub.calls[1].rfind("failure ", 0), 0u);
}

} // namespace
