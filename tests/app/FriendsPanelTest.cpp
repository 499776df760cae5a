// The friends tab in the running client against the test server, with a second player on a raw connection.
#include "MenuPanelFixture.h"

#include "menu/FriendsPanel.h"
#include "screens/RedDotNotifScript.h"

#include "../data/RecordingAnalytics.h"

#include "data/BotFriend.h"
#include "data/GameAnalyticsScript.h"
#include "data/DataPersistanceUtility.h"
#include "data/GameResourcesHolder.h"
#include "data/PlayerPropsManager.h"
#include "data/StorageKeys.h"
#include "protocol/game/FriendMessages.h"

#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {

using namespace common::duneforge;
using platform::GameObject;

// Drives the friends tab through its panel's own methods and through a second player's messages,
// then checks the rows, the popups and what reached the server. SetUp loads the tab and registers
// its network listeners, which the incoming requests and challenges depend on. Replies and events
// cross a real connection, so a test acts first and then pumps until the state it expects appears.
// Where nothing should happen it steps a fixed while and looks for the absence. The recording hub
// collects result messages and cover state, and befriend() is the shared way to reach an accepted
// friendship.
class FriendsPanelTest : public MenuPanelFixture {
protected:
    void SetUp() override {
        MenuPanelFixture::SetUp();
        // A failed ASSERT in the base only leaves the base's own SetUp, so without this check the
        // code below would go on with a canvas that may not exist.
        if (HasFatalFailure()) return;
        tab = platform::UiLayout::load("Screens/Menu/FriendsTab", &canvas->transform());
        ASSERT_NE(tab, nullptr);
        panel = tab->getComponent<FriendsPanel>();
        ASSERT_NE(panel, nullptr);
        panel->addNetworkListeners();
    }
    void TearDown() override {
        // The panel is still null when SetUp stopped early. The listeners go before the base takes
        // the client down, so no late event reaches a panel on its way out.
        if (panel) panel->removeNetworkListeners();
        MenuPanelFixture::TearDown();
    }

    // The level is set to the id, so a row's level label tells which friend it was drawn from:
    // friend 3 must show "3".
    static Friend friendOf(int id, const std::string& name, FriendshipState state, PlayerFriendStatus status) {
        Friend f;
        f.PlayerID = id;
        f.Username = name;
        f.Level = id;
        f.State = state;
        f.Status = status;
        return f;
    }
    // Returns the holder's children in display order, including kept children and bot rows. The
    // pointers go stale when the list is rebuilt, so call it again after a rebuild.
    std::vector<GameObject*> rows() const {
        std::vector<GameObject*> out;
        platform::Transform& holder = panel->friendsListHolder->transform();
        for (int i = 0; i < holder.childCount(); ++i) out.push_back(&holder.getChild(i)->gameObject());
        return out;
    }
    // A row's name label; a child that is no row by its own name.
    static std::string nameOf(GameObject& row) {
        // The second child of a friend's row is its name label. A plain object such as "Hint" has
        // no second child, so its object name is used and it can appear in the same expected list.
        platform::Transform* label = row.transform().getChild(1);
        return label ? label->gameObject().getComponent<platform::Text>()->text() : row.name;
    }
    // The path must exist in the row, since the result of find is dereferenced without a check.
    // Kept children therefore must not be passed here.
    static GameObject& part(GameObject& row, std::string_view path) { return row.transform().find(path)->gameObject(); }
    // The rows' names once the list holds `count` rows.
    std::vector<std::string> listedNames(size_t count) {
        // An ASSERT cannot be used in a function that returns a value. When the count is never
        // reached, the names that are there still go back to the caller, whose comparison then
        // prints them.
        EXPECT_TRUE(pump([&] { return rows().size() == count; })) << "rows: " << rows().size();
        std::vector<std::string> out;
        for (GameObject* r : rows()) out.push_back(nameOf(*r));
        return out;
    }
    const std::string& myCode() const { return *PlayerPropsManager::instance->player->inviteCode; }
    int myId() const { return PlayerPropsManager::instance->player->id; }
    // Befriends the other player: it asks by this client's code and the popup's accept answers.
    void befriend(Other& o) {
        // Needs the request popup to be closed on entry, because an already open one would end the
        // wait below before the new request has arrived. A failed ASSERT in here leaves only this
        // helper, not the calling test.
        AddFriendArgs add;
        add.FriendInviteCode = myCode();
        ASSERT_TRUE(o.client->request<AddFriendRes>(add)->Result);
        ASSERT_TRUE(pump([&] { return panel->friendRequestPanel->activeSelf(); }));
        press(*panel->friendRequestPanel, "Box/AcceptButton");
        // Asks the server again on every poll, since the accept travels from this client on its
        // own time. Only the first entry is looked at, so the other player must have no earlier
        // friend.
        ASSERT_TRUE(pump([&] {
            auto res = lastFriendsOf(o);
            return res.Friends && !res.Friends->empty() && (*res.Friends)[0]->State == FriendshipState::ACCEPTED;
        }));
    }
    GetPlayerFriendsRes lastFriendsOf(Other& o) { return *o.client->request<GetPlayerFriendsRes>(GetPlayerFriendsArgs{}); }

    GameObject* tab = nullptr;
    FriendsPanel* panel = nullptr;
};

TEST_F(FriendsPanelTest, TheListPutsIncomingRequestsFirstAndDrawsEachKindOfRow) {
    GetPlayerFriendsRes res;
    res.Friends.emplace();
    // The input is deliberately out of order. B and E are REQUESTED and must lead, C is online and
    // must pass A, who is offline but was added earlier, and D, still PENDING, comes last.
    res.Friends->push_back(friendOf(1, "A", FriendshipState::ACCEPTED, PlayerFriendStatus::OFFLINE));
    res.Friends->push_back(friendOf(2, "B", FriendshipState::REQUESTED, PlayerFriendStatus::ONLINE));
    res.Friends->push_back(friendOf(3, "C", FriendshipState::ACCEPTED, PlayerFriendStatus::ONLINE));
    res.Friends->push_back(friendOf(4, "D", FriendshipState::PENDING, PlayerFriendStatus::OFFLINE));
    res.Friends->push_back(friendOf(5, "E", FriendshipState::REQUESTED, PlayerFriendStatus::OFFLINE));
    res.Friends->push_back(friendOf(6, "X", FriendshipState::ACCEPTED, static_cast<PlayerFriendStatus>(7)));
    // List entries are optional, so an empty one must be passed over rather than read.
    res.Friends->push_back(std::nullopt);
    res.MissedFriendlyBattleRequestsCount.emplace();
    // Friend 3 has two missed challenges, friend 1 has an entry of zero and friend 4 has no entry,
    // which covers a shown badge and both ways of hiding it.
    res.MissedFriendlyBattleRequestsCount->insert(3, 2);
    res.MissedFriendlyBattleRequestsCount->insert(1, 0);

    std::vector<std::string> order;
    for (const Friend& f : FriendsPanel::orderFriends(res)) order.push_back(*f.Username);
    EXPECT_EQ(order, (std::vector<std::string>{"B", "E", "C", "A", "D"})) << "a friend of no known status is left out";

    // Saved before the list is built, because the panel adds the stored bot friends after the real
    // ones. The 9 comes back as the level on the bot's row.
    DataPersistanceUtility::saveDataToPlayerPrefs(std::vector<BotFriend>{{"شن‌باد", 3, 9}}, StorageKeys::botFriends);
    auto* kept = GameObject::create("Hint", &panel->friendsListHolder->transform());
    kept->tag = FriendsPanel::KeepTag;
    // The reply to that request would redraw the list from the server's data, so it has to be in
    // before the rows are set by hand.
    ASSERT_TRUE(pump([&] { return !hub.coverShown(); })) << "the tab's own list request";
    // Built twice to show that old rows are cleared. One build gives the hint, five friends and
    // one bot, so 7 children; rows left over from the first round would make it 13.
    for (int round = 0; round < 2; ++round) {
        panel->setFriendsListInPanel(res);
        step(0.001);
    }
    EXPECT_EQ(listedNames(7), (std::vector<std::string>{"Hint", "B", "E", "C", "A", "D", "شن‌باد"}))
        << "a rebuild replaces the rows and keeps the kept child";

    auto list = rows();
    // Index 0 is the kept hint, so the friends start at 1. E at index 2 is not picked out, being a
    // request like B.
    GameObject &b = *list[1], &c = *list[3], &a = *list[4], &d = *list[5], &bot = *list[6];
    EXPECT_FALSE(part(b, "ChallengeButton").activeSelf());
    EXPECT_TRUE(part(b, "AcceptButton").activeSelf());
    EXPECT_TRUE(part(b, "RejectButton").activeSelf());
    EXPECT_FALSE(part(c, "AcceptButton").activeSelf());
    EXPECT_TRUE(part(c, "ChallengeButton").getComponent<platform::Button>()->interactable());
    EXPECT_TRUE(part(c, "AvatarGroup/MissedBadge").activeSelf());
    EXPECT_EQ(part(c, "AvatarGroup/MissedBadge/Count").getComponent<platform::Text>()->text(), "2");
    EXPECT_EQ(part(c, "Level").getComponent<platform::Text>()->text(), "3");
    // Among the rows checked here only C can be challenged: A is accepted but offline, D has not
    // accepted yet, and the bot's button is off as well.
    EXPECT_FALSE(part(a, "ChallengeButton").getComponent<platform::Button>()->interactable());
    EXPECT_FALSE(part(a, "AvatarGroup/MissedBadge").activeSelf()) << "a count of 0 hides the badge";
    EXPECT_FALSE(part(d, "ChallengeButton").getComponent<platform::Button>()->interactable());
    EXPECT_FALSE(part(d, "AvatarGroup/MissedBadge").activeSelf());
    EXPECT_FALSE(part(bot, "ChallengeButton").getComponent<platform::Button>()->interactable());
    EXPECT_EQ(part(bot, "Level").getComponent<platform::Text>()->text(), "9");
    for (GameObject* r : list)
        if (r != kept) {
            // The kept hint has no such part and would break the lookup, hence the test on kept.
            EXPECT_FALSE(part(*r, "Extra").activeSelf());
        }
}

TEST_F(FriendsPanelTest, AFriendRequestByInviteCodeOpensThePopupAndItsAcceptBefriendsBothSides) {
    Other& other = otherPlayer("phone-b");
    ASSERT_NE(other.id, 0);

    panel->addNewFriend(myCode());
    step(0.001);
    EXPECT_EQ(lastReceived<AddFriendArgs>(), nullptr) << "the player's own code sends nothing";

    befriend(other);
    // The asker's id stays in the panel after the popup has closed.
    EXPECT_EQ(panel->friendIdForFriendRequest, other.id);
    EXPECT_FALSE(panel->friendRequestPanel->activeSelf()) << "its accept closes the popup";
    // The other player never chose a name, so the row shows the guest name built from the id: id
    // 12 would read "guest-12".
    EXPECT_EQ(listedNames(1), (std::vector<std::string>{"guest-" + std::to_string(other.id)}));
    EXPECT_TRUE(part(*rows()[0], "ChallengeButton").getComponent<platform::Button>()->interactable())
        << "the accepted friend is online";

    // This client asks the other by code: the server's answer shows in the success panel.
    Other& third = otherPlayer("phone-c");
    panel->addNewFriend(third.inviteCode);
    ASSERT_TRUE(pump([&] { return !hub.results.empty(); }));
    EXPECT_EQ(hub.results.back(), (std::pair<bool, std::string>{true, FriendsPanel::RequestSentText}));
    panel->addNewFriend("NOSUCH");
    // Waits for exactly two results, the sent request and this unknown code. An extra message from
    // either call would make the count wrong.
    ASSERT_TRUE(pump([&] { return hub.results.size() == 2; }));
    EXPECT_FALSE(hub.results.back().first);
    EXPECT_FALSE(hub.results.back().second.empty()) << "the server's error";
}

TEST_F(FriendsPanelTest, AChallengeCountsDownEveryValueAndTheFriendsRefusalClosesIt) {
    // Set before the challenge is sent, because the count-down takes its starting value from the
    // configuration.
    GameResourcesHolder::instance->gameDetails.friendlyBattleTimeoutTime = 30;
    Other& other = otherPlayer("phone-b");
    befriend(other);
    ASSERT_EQ(listedNames(1).size(), 1u);

    panel->requestForFriendlyBattleClicked(other.id);
    ASSERT_TRUE(pump([&] { return panel->requestFriendlyBattlePanel->activeSelf(); }));
    EXPECT_FALSE(hub.coverShown());
    std::vector<std::string> shown;
    auto* label = panel->requestFriendlyBattleCountDownText.get();
    // 330 frames of 0.1 s make 33 s, three more than the count-down, so a label running below zero
    // would be caught. The text is read before the step so that the starting "30" is seen. Only
    // changes are stored: 30 down to 0 gives 31 values, and a skipped number would give fewer.
    for (int frame = 0; frame < 33 * 10; ++frame) {
        if (shown.empty() || shown.back() != label->text()) shown.push_back(label->text());
        step(0.1);
    }
    ASSERT_EQ(shown.size(), 31u);
    EXPECT_EQ(shown.front(), "30");
    EXPECT_EQ(shown.back(), "0");

    auto challenge = eventOf<FriendlyBattleRequestReceived>(other);
    ASSERT_TRUE(challenge);
    // FriendID is always seen from the receiver: in the other player's event it names the
    // challenger, this client, and the refusal below sends that same id back.
    EXPECT_EQ(challenge->FriendID, myId());
    RejectFriendlyBattleArgs refuse;
    refuse.FriendID = myId();
    ASSERT_TRUE(other.client->request<RejectFriendlyBattleRes>(refuse));
    ASSERT_TRUE(pump([&] { return !panel->requestFriendlyBattlePanel->activeSelf(); }));
    ASSERT_FALSE(hub.results.empty());
    EXPECT_FALSE(hub.results.back().first);
}

TEST_F(FriendsPanelTest, AnIncomingChallengeIsIgnoredWhileMatchmakingAndASecondOneRestartsTheCountDown) {
    Other& first = otherPlayer("phone-b");
    Other& second = otherPlayer("phone-c");
    befriend(first);
    befriend(second);
    tab->setActive(false); // another tab is shown: the challenges still open over it
    auto challenge = [&](Other& o) {
        RequestFriendlyBattleArgs args;
        args.FriendID = myId();
        // The server has to take the challenge, so an earlier one from the same player must have
        // ended first. That is why the test moves the server's clock before the first player
        // challenges again.
        ASSERT_TRUE(o.client->request<RequestFriendlyBattleRes>(args)->Result);
    };

    hub.matchMaking = true;
    challenge(first);
    // An absence cannot be waited for, so half a second of steps gives the event time to arrive
    // and be dropped.
    for (int i = 0; i < 50; ++i) step(0.01);
    EXPECT_FALSE(panel->friendRequestedBattlePanel->activeSelf()) << "the search for a match goes on";
    EXPECT_EQ(panel->friendIdForFriendlyBattle, 0);

    hub.matchMaking = false;
    // One second more than the ten the count-down starts from.
    server->advanceClock(11); // the ignored challenge ends on the server
    challenge(first);
    ASSERT_TRUE(pump([&] { return panel->friendRequestedBattlePanel->activeSelf(); }));
    EXPECT_EQ(panel->friendRequestedBattleText->text(),
              "تانک guest-" + std::to_string(first.id) + " میخواهد با شما مبارزه دوستانه داشته باشد.");
    // Half a second past a tick keeps the check clear of the edge: 10 less three whole seconds is
    // 7.
    advance(3.5);
    EXPECT_EQ(panel->friendRequestedBattleCountDownText->text(), "7");

    challenge(second);
    // The popup is already open for the first player, so its visibility says nothing here. The
    // stored id shows when the second challenge has taken over.
    ASSERT_TRUE(pump([&] { return panel->friendIdForFriendlyBattle == second.id; }));
    EXPECT_EQ(panel->friendRequestedBattleCountDownText->text(), "10");
    advance(1.5);
    EXPECT_EQ(panel->friendRequestedBattleCountDownText->text(), "9") << "one count-down, restarted";

    press(*panel->friendRequestedBattlePanel, "Box/AcceptButton");
    EXPECT_FALSE(panel->friendRequestedBattlePanel->activeSelf());
    ASSERT_TRUE(pump([&] { return lastReceived<AcceptFriendlyBattleArgs>() != nullptr; }));
    EXPECT_EQ(lastReceived<AcceptFriendlyBattleArgs>()->FriendID, second.id);

    // Without the shells a friendly battle needs, neither side of a challenge goes out.
    PlayerPropsManager::instance->player->shellCounts.clear();
    // The accept sent above would otherwise still be found by the check at the end that no accept
    // goes out.
    server->clearReceived();
    panel->requestForFriendlyBattleClicked(first.id);
    EXPECT_EQ(hub.notEnoughBullets, 1);
    for (int i = 0; i < 20; ++i) step(0.001);
    EXPECT_EQ(lastReceived<RequestFriendlyBattleArgs>(), nullptr);
    server->advanceClock(11); // the first player's unanswered challenge ends
    challenge(first);
    ASSERT_TRUE(pump([&] { return panel->friendIdForFriendlyBattle == first.id; }));
    // With no shells the accept button sends a refusal instead, so the challenger still gets an
    // answer.
    press(*panel->friendRequestedBattlePanel, "Box/AcceptButton");
    EXPECT_EQ(hub.notEnoughBullets, 2);
    ASSERT_TRUE(pump([&] { return lastReceived<RejectFriendlyBattleArgs>() != nullptr; }));
    EXPECT_EQ(lastReceived<AcceptFriendlyBattleArgs>(), nullptr);
}

TEST_F(FriendsPanelTest, TypedCodesAreCleanedForAnalyticsAndRequestEventsOfNoOneOrOneselfAreIgnored) {
    auto recorder = std::make_shared<RecordingAnalytics>();
    GameAnalyticsScript::setService(recorder);
    // The literal is split because a hex escape swallows following hex digits, and "\x01D" would
    // be one character. The colon and the two control characters are dropped, leaving "ABCD"; a
    // colon would otherwise split the event id into further parts.
    panel->addNewFriend("AB:C\x01" "D\x7f");
    // No step runs in between, so the events must be logged within the call itself, and nothing
    // later reaches the recorder.
    GameAnalyticsScript::setService(nullptr);
    EXPECT_NE(std::find(recorder->events.begin(), recorder->events.end(), "design FriendRequest_id:ABCD"),
              recorder->events.end())
        << ::testing::PrintToString(recorder->events);
    EXPECT_NE(std::find(recorder->events.begin(), recorder->events.end(), "design Other:Friend_Req_Sent:Code"),
              recorder->events.end());

    // The order matters: the player's own id goes last, so seeing it in the panel proves that both
    // events were handled.
    for (int id : {0, myId()}) {
        FriendRequestReceived e;
        e.PlayerID = id;
        e.Username = "nobody";
        server->sendEvent(e);
    }
    server->clearReceived();
    panel->resetFriendsList();
    ASSERT_TRUE(pump([&] { return lastReceived<GetPlayerFriendsArgs>() != nullptr && !hub.coverShown(); }));
    // The server's request reaches it on its own thread; the two events come to the client in order, the second last.
    ASSERT_TRUE(pump([&] { return panel->friendIdForFriendRequest == myId(); })) << panel->friendIdForFriendRequest;
    // The panel stores the id even of an event it ignores. Only after that wait does a closed
    // popup mean anything.
    EXPECT_FALSE(panel->friendRequestPanel->activeSelf());
}

TEST_F(FriendsPanelTest, TheOpenTabHoldsTheFriendsDotAndLeavingItMarksTheMissedChallengesSeen) {
    auto* dotObject = GameObject::create("FriendsDot", &canvas->transform());
    dotObject->addComponent<platform::Image>();
    auto* dot = dotObject->addComponent<RedDotNotifScript>();
    dot->type = RedDotNotifType::FRIENDS_BUTTON;
    // The tab was loaded open, before the dot existed. Closing it first makes the next call a real
    // opening that can find the dot.
    tab->setActive(false);
    step(0.001);
    server->clearReceived();
    tab->setActive(true);
    EXPECT_TRUE(dot->pauseCheck);
    tab->setActive(false);
    EXPECT_FALSE(dot->pauseCheck);
    ASSERT_TRUE(pump([&] { return lastReceived<FriendlyBattleMissedRequestsSeenArgs>() != nullptr; }));
}

TEST_F(FriendsPanelTest, AListRequestBehindTheCoverWaitsForTheConnection) {
    // The tab's own first request also shows the cover, and it must be gone before the cover can
    // be credited to the reset below.
    ASSERT_TRUE(pump([&] { return !hub.coverShown(); }));
    server->dropConnections();
    // The client has to notice the loss first, or it would still take the connection as usable and
    // send at once.
    ASSERT_TRUE(pump([this] { return !connector().networkService->IsConnected(); }));
    server->clearReceived();
    panel->resetFriendsList();
    EXPECT_TRUE(hub.coverShown());
    // After half a second the request must still be held back. The next advance brings the wait to
    // 1.1 s, and the pump then allows for the time the new connection takes.
    advance(0.5);
    EXPECT_EQ(lastReceived<GetPlayerFriendsArgs>(), nullptr);
    advance(0.6);
    ASSERT_TRUE(pump([&] { return lastReceived<GetPlayerFriendsArgs>() != nullptr; })) << "sent after the reconnection";
    ASSERT_TRUE(pump([&] { return !hub.coverShown(); }));
}

} // namespace
