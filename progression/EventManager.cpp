/*
 * Asks the server for the active events and turns the answer into a button for the first running
 * event or a count-down to the next one. When a count-down ends, it removes the event button and
 * asks again after a delay, so the menu moves on by the server's replies and not by its own clock.
 * Tapping an event starts match making if the player has the tickets; otherwise a panel offers a
 * ticket pack or, when allowed, a video. Replies are heard between enable and disable, and start
 * sends the first request for the list, so the subscriptions should exist by then.
 */
#include "progression/EventManager.h"
#include "screens/PanelParts.h"

#include "screens/MatchMakingPanel.h"
#include "screens/MenuHub.h"
#include "screens/ScreenNetwork.h"
#include "screens/UpgradeTimerScript.h"
#include "services/Setting_Panel_Opener.h"

#include "data/AbsShell.h"
#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "data/MenuAndGameplayCommonThings.h"
#include "data/PlayerPropsManager.h"
#include "net/NewNetworkService.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

#include <string>

using namespace common::duneforge;

namespace {

// A missing root, path or text component leaves everything as it was, so a layout may lack some of
// these parts.
void setText(platform::GameObject* root, std::string_view path, const std::string& text) {
    if (!root) return;
    if (platform::GameObject* o = PanelParts::node(*root, path))
        if (auto* label = o->getComponent<platform::Text>()) label->setText(text);
}

// Parts are found by position here, so reordering children in a layout changes what the callers
// below reach.
platform::GameObject* child(platform::GameObject& o, int index) {
    platform::Transform* t = o.transform().getChild(index);
    return t ? &t->gameObject() : nullptr;
}

// The offer's texts and the purchase both come through here, so the pack shown is the pack bought
// as long as the list stays the same. The pointer leads into gameDetails and is used at once, not
// kept.
const DuneforgeShopItem* firstTicketPack() {
    if (!GameResourcesHolder::instance) return nullptr;
    const auto& shop = GameResourcesHolder::instance->gameDetails.shop;
    return shop && !shop->gemToTicketPacks.empty() ? &shop->gemToTicketPacks.front() : nullptr;
}

// The manager is passed as a Ref by value and tested after the wait, since it may be destroyed
// meanwhile; then nothing is sent. The service is also looked up after the wait, not before.
platform::Routine askAfter(platform::Ref<EventManager> self, double seconds) {
    co_await platform::seconds(seconds);
    if (self)
        if (auto* s = ScreenNetwork::service()) s->SendGetActiveEvents();
}

} // namespace

void EventManager::awake() {
    platform::GameObject& root = gameObject();
    // A reference that is already set wins over the lookup by name.
    if (!eventButtonsParent) eventButtonsParent = PanelParts::node(root, "EventButtonsParent");
    if (!nextEventButton) nextEventButton = PanelParts::node(root, "NextEventButton");
    if (!notEnoughTicketsPanel) notEnoughTicketsPanel = PanelParts::node(root, "NotEnoughTicketsPanel");
    if (!notEnoughTicketsPanelNoAd) notEnoughTicketsPanelNoAd = PanelParts::node(root, "NotEnoughTicketsPanelNoAd");
    // The video offer is wired on this panel alone; the loop below wires the pack offer and the
    // close button that both panels share.
    if (notEnoughTicketsPanel)
        if (platform::GameObject* ad = PanelParts::node(*notEnoughTicketsPanel, "Box/AdOffer/Button"))
            if (auto* b = ad->getComponent<platform::Button>())
                b->onClick.addListener([self = platform::Ref<EventManager>(this)] {
                    if (self) self->getTicketByAd();
                });
    for (platform::GameObject* panel : {notEnoughTicketsPanel.get(), notEnoughTicketsPanelNoAd.get()}) {
        if (!panel) continue;
        // The helper captures by reference because it is used within this pass of the loop. The
        // click listener outlives the pass, so it copies the action and holds the manager by Ref.
        auto wire = [&](std::string_view path, void (EventManager::*action)()) {
            if (platform::GameObject* o = PanelParts::node(*panel, path))
                if (auto* b = o->getComponent<platform::Button>())
                    b->onClick.addListener([self = platform::Ref<EventManager>(this), action] {
                        if (self) (self.get()->*action)();
                    });
        };
        wire("Box/PackOffer/Button", &EventManager::buyTicketPack);
        if (platform::GameObject* close = PanelParts::node(*panel, "Box/CloseButton"))
            if (auto* b = close->getComponent<platform::Button>())
                b->onClick.addListener([p = platform::Ref<platform::GameObject>(panel)] {
                    if (p) p->setActive(false);
                });
    }
    // The count-down label lies three first children down: content, time group, label. Its timer
    // is added here because createNextEventButton only looks for one and starts no count-down
    // without it.
    if (nextEventButton)
        if (platform::GameObject* content = child(*nextEventButton, 0))
            if (platform::GameObject* time = child(*content, 0))
                if (platform::GameObject* label = child(*time, 0))
                    if (!label->getComponent<UpgradeTimerScript>()) label->addComponent<UpgradeTimerScript>();
}

void EventManager::onEnable() {
    auto* s = ScreenNetwork::service();
    if (!s) return;
    events_ = s->OnGetActiveEventsDataReady.listen(this, &EventManager::OnGetActiveEventsDataReady);
    canAd_ = s->OnCanGetTicketByAdDataReady.listen(this, &EventManager::OnCanGetTicketByAdDataReady);
    adTicket_ = s->OnIncreaseTicketByAdDataReady.listen(this, &EventManager::OnIncreaseTicketByAdDataReady);
    // Sent after the listeners are in place, so the answer finds one. Each enable asks anew, which
    // refreshes canWatchAdToGetTicket.
    s->SendCanGetTicketByAd();
}

void EventManager::onDisable() {
    // After this, replies no longer reach a disabled manager; the next enable subscribes again.
    events_.reset();
    canAd_.reset();
    adTicket_.reset();
}

void EventManager::start() {
    if (auto* s = ScreenNetwork::service()) s->SendGetActiveEvents();
    const GameDetails* details = GameResourcesHolder::instance ? &GameResourcesHolder::instance->gameDetails : nullptr;
    // No configured pack: the offer reads 0 tickets for 0 gems.
    const DuneforgeShopItem* pack = firstTicketPack();
    const std::string count = std::to_string(pack ? pack->Tickets : 0);
    const std::string price = std::to_string(pack ? pack->Price : 0);
    setText(notEnoughTicketsPanel.get(), "Box/PackOffer/PurchaseTicketsCount", count);
    setText(notEnoughTicketsPanel.get(), "Box/PackOffer/Button/PurchaseTicketsPrice", price);
    setText(notEnoughTicketsPanel.get(), "Box/AdOffer/AdTicketsCount", std::to_string(details ? details->adTicketReward : 0));
    setText(notEnoughTicketsPanelNoAd.get(), "Box/PackOffer/PurchaseTicketsCount", count);
    setText(notEnoughTicketsPanelNoAd.get(), "Box/PackOffer/Button/PurchaseTicketsPrice", price);
}

void EventManager::OnCanGetTicketByAdDataReady(const CanGetTicketByAdRes& data) { canWatchAdToGetTicket = data.Result; }

void EventManager::OnGetActiveEventsDataReady(const GetActiveEventsRes& data) {
    // Null entries are skipped, so a list holding nothing else counts as no running event.
    activeEvents.clear();
    if (data.ActiveEvents)
        for (const auto& e : *data.ActiveEvents)
            if (e) activeEvents.push_back(*e);
    // A running event takes precedence: the next-event button is hidden even when the reply also
    // names a next event.
    if (!activeEvents.empty()) {
        if (nextEventButton) nextEventButton->setActive(false);
        currentEventIdForLeaderboard = activeEvents.front().ID;
        createEventsButton();
        return;
    }
    currentEventIdForLeaderboard = 0;
    if (data.NextEvent) {
        if (nextEventButton) nextEventButton->setActive(true);
        createNextEventButton(*data.NextEvent);
    } else if (nextEventButton) {
        nextEventButton->setActive(false);
    }
}

void EventManager::fill(platform::GameObject& content, const EventMetaData& event) {
    // Within the content, child 0 is the time group that the callers handle, child 1 the picture
    // and child 3 the ticket group; the name alone is found by its path.
    if (platform::GameObject* picture = child(content, 1))
        if (auto* image = picture->getComponent<platform::Image>()) {
            const auto shell = GameResourcesHolder::instance ? GameResourcesHolder::instance->getShellById(event.SpriteNumber) : nullptr;
            // When the shell is unknown or setSprite returns false, the picture is cleared, so a
            // reused button does not keep the previous event's image.
            if (!shell || !image->setSprite(shell->spriteInMenu)) image->sprite = nullptr;
        }
    setText(&content, "Name", event.NameFa.value_or(""));
    if (platform::GameObject* ticket = child(content, 3)) {
        // An event that costs no tickets hides the whole group instead of showing a price of 0.
        ticket->setActive(event.Tickets > 0);
        setText(ticket, "Price", std::to_string(event.Tickets));
    }
}

void EventManager::createEventsButton() {
    // The old button goes before any early return, so calling this with an empty activeEvents is
    // how the re-asks below take it off the menu.
    for (auto& b : createdEventButtons)
        if (b) platform::destroy(b.get());
    createdEventButtons.clear();
    if (activeEvents.empty() || !eventButtonsParent) return;
    // A copy, because the click listener needs the event for as long as the button lives, while
    // activeEvents is cleared on each re-ask.
    const CurrentEventMetaData event = activeEvents.front();
    // Other event types get no button; the leaderboard's id was set by the caller before this
    // point.
    if (event.EventType != GameEventType::SINGLE_INFINITE_WEAPON) return;
    platform::GameObject* button = platform::UiLayout::load(eventButtonPrefab, &eventButtonsParent->transform());
    if (!button) return;
    button->transform().setAsFirstSibling();
    createdEventButtons.emplace_back(button);
    fill(*button, event);
    if (platform::GameObject* time = child(*button, 0))
        if (platform::GameObject* label = child(*time, 0)) {
            auto* timer = label->getComponent<UpgradeTimerScript>();
            if (!timer) timer = label->addComponent<UpgradeTimerScript>();
            // The reply gives time left, not an end date, so the target is counted from now: at
            // 12:00 with 30 minutes left it is 12:30. At the end the button is removed at once,
            // and the list is asked for 5 s later.
            timer->startTimer(platform::Time::utcNow() + event.TimeToEnd, [self = platform::Ref<EventManager>(this)] {
                if (self) self->sendGetActiveEventsIE(askAfterEventEnd);
            }, false, false);
        }
    if (auto* b = button->getComponent<platform::Button>())
        b->onClick.addListener([self = platform::Ref<EventManager>(this), event] {
            if (self) self->eventButtonClicked(event);
        });
}

void EventManager::eventButtonClicked(const CurrentEventMetaData& event) {
    // Missing player data is treated like a lack of tickets: the panel opens and no match is
    // started.
    const PlayerPropsManager* props = PlayerPropsManager::instance.get();
    if (!props || !props->hasTicket(event.Tickets)) {
        showNotEnoughTicketPanel(false);
        return;
    }
    const auto panels = platform::findObjectsOfType<MatchMakingPanel>(true);
    if (!panels.empty()) panels.front()->startMatchMaking(1, event.EventType, event.ID, event.Tickets);
    for (auto* opener : platform::findObjectsOfType<Setting_Panel_Opener>(true)) opener->closePanel();
    if (GameAnalyticsScript::instance) GameAnalyticsScript::instance->sendButtonsClickData("Event_" + std::to_string(event.ID));
}

void EventManager::createNextEventButton(const NextEventMetaData& next) {
    platform::GameObject* content = nextEventButton ? child(*nextEventButton, 0) : nullptr;
    if (next.EventType != GameEventType::SINGLE_INFINITE_WEAPON) {
        // The button keeps what it showed; the list is asked again so a change appears.
        askTwiceAfterStart();
        return;
    }
    if (!content) return;
    fill(*content, next);
    platform::GameObject* time = child(*content, 0);
    // Children 0 to 2 of the time group form the count-down look, those from 3 on the starts-soon
    // look. This branch shows the first set and enableEventStartsSoon the second; the two must
    // split at the same index.
    if (next.TimeToStart > platform::TimeSpan()) {
        for (int i = 0; time && i < time->transform().childCount(); ++i) child(*time, i)->setActive(i < 3);
        platform::GameObject* label = time ? child(*time, 0) : nullptr;
        if (auto* timer = label ? label->getComponent<UpgradeTimerScript>() : nullptr) {
            // enableEventStartsSoon disables the timer, so it is enabled again before a new
            // count-down.
            timer->setEnabled(true);
            // The limit is inclusive: a wait of exactly this length already sets onlyDay.
            const bool onlyDay = next.TimeToStart >= platform::TimeSpan::fromParts(1, 0, 0, 0);
            timer->startTimer(platform::Time::utcNow() + next.TimeToStart, [self = platform::Ref<EventManager>(this)] {
                if (!self) return;
                self->enableEventStartsSoon();
                self->askTwiceAfterStart();
            }, onlyDay, false);
        }
        return;
    }
    // A start time of zero or less needs no count-down, so the steps that its end would run are
    // taken at once.
    enableEventStartsSoon();
    askTwiceAfterStart();
}

void EventManager::enableEventStartsSoon() {
    platform::GameObject* content = nextEventButton ? child(*nextEventButton, 0) : nullptr;
    platform::GameObject* time = content ? child(*content, 0) : nullptr;
    if (!time) return;
    if (platform::GameObject* label = child(*time, 0))
        if (auto* timer = label->getComponent<UpgradeTimerScript>()) timer->setEnabled(false);
    // With five children, 0 to 2 are hidden and 3 and 4 shown.
    for (int i = 0; i < time->transform().childCount(); ++i) child(*time, i)->setActive(i >= 3);
}

// Both waits run side by side from the same moment, so the asks go out 4 s and 135 s from now, not
// 4 s and then 135 s more. The later one gives a second chance when the first reply does not list
// the event yet.
void EventManager::askTwiceAfterStart() {
    // A new pair replaces one still waiting, so repeated replies never pile up re-asks.
    stopRoutine(firstAsk_);
    stopRoutine(secondAsk_);
    activeEvents.clear();
    createEventsButton();
    firstAsk_ = startRoutine(askAfter(platform::Ref<EventManager>(this), firstAskAfterStart));
    secondAsk_ = startRoutine(askAfter(platform::Ref<EventManager>(this), secondAskAfterStart));
}

// This wait's handle is not stored, so askTwiceAfterStart does not cancel it and the two kinds of
// re-ask can overlap.
void EventManager::sendGetActiveEventsIE(double waitTime) {
    activeEvents.clear();
    createEventsButton();
    startRoutine(askAfter(platform::Ref<EventManager>(this), waitTime));
}

void EventManager::showNotEnoughTicketPanel(bool hideText) {
    const PlayerPropsManager* props = PlayerPropsManager::instance.get();
    // The video is for a player without a single ticket: with 2 tickets and an event costing 3,
    // the no-ad panel opens; with 0 tickets and a video allowed, the other one does. Missing
    // player data counts as having none.
    const bool withAd = canWatchAdToGetTicket && !(props && props->hasTicket(1));
    platform::GameObject* panel = withAd ? notEnoughTicketsPanel.get() : notEnoughTicketsPanelNoAd.get();
    if (!panel) return;
    panel->setActive(true);
    if (platform::GameObject* box = child(*panel, 0))
        if (platform::GameObject* text = child(*box, 0)) text->setActive(!hideText);
}

void EventManager::getTicketByAd() {
    if (notEnoughTicketsPanel) notEnoughTicketsPanel->setActive(false);
    auto* common = MenuAndGameplayCommonThings::instance.get();
    if (!common) return;
    MenuHub* hub = MenuHub::current();
    // The callback captures nothing, so it does not depend on this manager still existing when the
    // video ends. A rewarded video only sends the request; the ticket is added when the reply
    // confirms it.
    common->watchVideo([](bool rewarded) {
        if (!rewarded) return;
        if (auto* s = ScreenNetwork::service()) s->SendIncreaseTicketByAd();
    }, hub ? hub->loadingVideoCover() : nullptr, "NoMoreTicket", "Not_Enough_Coin");
}

void EventManager::OnIncreaseTicketByAdDataReady(const IncreaseTicketByAdRes& data) {
    MenuHub* hub = MenuHub::current();
    if (data.Result) {
        // The amount added and shown comes from the reply, not from the configured adTicketReward
        // that the offer displays.
        if (PlayerPropsManager::instance) PlayerPropsManager::instance->increaseTicket(data.Ticket, "Shop", "Not_Enough_Ticket_Ad");
        if (hub) hub->showPurchaseSucceedPanel(0, 0, data.Ticket, 0, 0, std::nullopt, data.Message.value_or(""));
    } else if (hub) {
        hub->showSuccessOrFailurePanel(false, data.Message.value_or(""));
    }
    // Updated on failed replies too, so the next not-enough-tickets panel is chosen by the
    // server's latest word.
    canWatchAdToGetTicket = data.CanWatchAdAnyMore;
    if (!canWatchAdToGetTicket && GameAnalyticsScript::instance) GameAnalyticsScript::instance->designEvent("Other:NoMoreAdForTicket");
}

void EventManager::buyTicketPack() {
    // The same action is wired to both panels, so both are hidden whichever was tapped. Without a
    // hub or a configured pack, the tap does no more than that.
    if (notEnoughTicketsPanel) notEnoughTicketsPanel->setActive(false);
    if (notEnoughTicketsPanelNoAd) notEnoughTicketsPanelNoAd->setActive(false);
    const DuneforgeShopItem* pack = firstTicketPack();
    if (MenuHub* hub = MenuHub::current(); hub && pack) hub->purchase(*pack);
}
