// The service's rows: every server event reaches its service event, and the senders whose records or replies
// differ from the common form.
#include "ServiceFixture.h"

#include <string>
#include <vector>

using namespace common::duneforge;

namespace {

class ServiceTableTest : public ServiceFixture {};

// Expands the same event list twice, first to subscribe and then to send, so a row added to the
// list is tested without touching this body, apart from the count below.
TEST_F(ServiceTableTest, EveryServerEventIsRaisedUnderItsName) {
    connect();
    std::vector<std::string> raised;
// The handler's parameter is the row's own Type and the stringified event name is what gets
// recorded, so a message raised under another event shows up as a wrong name.
#define SUBSCRIBE_ROW(Type, serviceEvent, relayName)                                                               \
    service->serviceEvent.subscribe(this, [&](const Type&) { raised.push_back(#serviceEvent); });
    DUNEFORGE_SERVER_EVENTS(SUBSCRIBE_ROW)
#undef SUBSCRIBE_ROW

    std::vector<std::string> expected;
    std::vector<std::string> lines;
// Id 0 marks a server event, whereas a reply carries the negated id of its request. Names are
// collected in sending order, so the later comparison checks the order as well as the set.
#define SEND_ROW(Type, serviceEvent, relayName)                                                                    \
    server.sendMessage(0, Type{});                                                                                \
    expected.push_back(#serviceEvent);                                                                            \
    lines.push_back(std::string("[ServerConnection] ") + relayName);
    DUNEFORGE_SERVER_EVENTS(SEND_ROW)
#undef SEND_ROW
    EXPECT_EQ(expected.size(), 24u);
    // OnBackendLog is raised twice in this test: once for its own row with an empty message, which
    // the fixture does not count as a marker, and once for the marker itself.
    sync();
    expected.push_back("OnBackendLog"); // the marker of sync
    EXPECT_EQ(raised, expected);
    for (const auto& line : lines) EXPECT_TRUE(log.contains(line)) << line;
    EXPECT_TRUE(log.contains("[ServerConnection] Server_OnBotMoved"));
}

TEST_F(ServiceTableTest, SendersThatDifferFromTheCommonForm) {
    connect();
    // Both calls mean skin 4 and tank 8 but take them in opposite order. The two values differ, so
    // swapped fields would fail the checks below.
    service->SendChangeTankSkin(4, 8); // skin first
    service->SendBuyTankSkin(8, 4);    // tank first
    service->SendFriendlyBattleMissedRequestsSeen();
    service->SendSaveResourceFlow(250, GameResource::GEM, FlowType::SINK, FlowReason::GIFT_CODE);
    service->SendGetMenuLootboxes();

    // Frames are read back in the order of the sends above, so a new sender has to be added at the
    // same position in both halves.
    auto change = nextFrame();
    ASSERT_TRUE(change && change->as<ChangeTankSkinArgs>());
    EXPECT_EQ(change->as<ChangeTankSkinArgs>()->SkinID, 4);
    EXPECT_EQ(change->as<ChangeTankSkinArgs>()->TankID, 8);
    auto buy = nextFrame();
    ASSERT_TRUE(buy && buy->as<BuyTankSkinArgs>());
    EXPECT_EQ(buy->as<BuyTankSkinArgs>()->TankSkinID, 4);
    EXPECT_EQ(buy->as<BuyTankSkinArgs>()->TankID, 8);
    auto seen = nextFrame();
    ASSERT_TRUE(seen && seen->as<FriendlyBattleMissedRequestsSeenArgs>());
    // The sender takes no argument, and the record goes out with PlayerID 0.
    EXPECT_EQ(seen->as<FriendlyBattleMissedRequestsSeenArgs>()->PlayerID, 0);
    auto flow = nextFrame();
    ASSERT_TRUE(flow && flow->as<SaveResourceFlowArgs>());
    EXPECT_EQ(flow->as<SaveResourceFlowArgs>()->Value, 250);
    EXPECT_EQ(flow->as<SaveResourceFlowArgs>()->GameResource, GameResource::GEM);
    EXPECT_EQ(flow->as<SaveResourceFlowArgs>()->FlowType, FlowType::SINK);
    EXPECT_EQ(flow->as<SaveResourceFlowArgs>()->FlowReason, FlowReason::GIFT_CODE);
    auto lootboxes = nextFrame();
    ASSERT_TRUE(lootboxes && lootboxes->as<GetMenuLootboxesArgs>());
    EXPECT_TRUE(log.contains("SendGetMenuLootboxes"));
}

TEST_F(ServiceTableTest, CallerCallbacksGetTheirReplyAndNoEventIsRaised) {
    connect();
    std::vector<std::string> seen;
    service->SendStartMatchmaking(StartMatchmakingArgs{}, [&](const StartMatchmakingRes& r) {
        seen.push_back(std::string("matchmaking ") + (r.Result ? "true" : "false"));
    });
    service->SendGetPlayerResources([&](const GetPlayerResourcesRes& r) { seen.push_back("coins " + std::to_string(r.Coins)); });
    service->SendCancelMatchmaking(); // nobody listens to its reply: dropped

    // All three requests are read before any is answered, because each reply needs the id of its
    // own frame: request 7, for example, is answered with -7.
    auto start = nextFrame();
    ASSERT_TRUE(start && start->as<StartMatchmakingArgs>());
    auto resources = nextFrame();
    ASSERT_TRUE(resources && resources->as<GetPlayerResourcesArgs>());
    auto cancel = nextFrame();
    ASSERT_TRUE(cancel && cancel->as<CancelMatchmakingArgs>());
    StartMatchmakingRes started;
    started.Result = true;
    server.sendMessage(-start->id, started);
    GetPlayerResourcesRes wallet;
    wallet.Coins = 120;
    server.sendMessage(-resources->id, wallet);
    server.sendMessage(-cancel->id, CancelMatchmakingRes{});
    // The marker is sent after the three replies, so once it is raised they have all been handled
    // and the checks below need no further waiting.
    sync();
    EXPECT_EQ(seen, (std::vector<std::string>{"matchmaking true", "coins 120"}));
    // A reply without a listener must not cost the connection.
    EXPECT_EQ(disconnected, 0);
}

TEST_F(ServiceTableTest, AReplyReachesEverySubscriberNotJustTheSender) {
    connect();
    int panels = 0, menus = 0;
    // The address of each counter serves as the subscriber key, which gives the two handlers
    // distinct owners on one event. A single reply must then raise each counter exactly once.
    service->OnGetLeaderboardDataReady.subscribe(&panels, [&](const GetLeaderboardRes&) { ++panels; });
    service->OnGetLeaderboardDataReady.subscribe(&menus, [&](const GetLeaderboardRes&) { ++menus; });
    service->SendGetLeaderboard(LeaderboardType::WEEKLY, 3);
    auto frame = nextFrame();
    ASSERT_TRUE(frame && frame->as<GetLeaderboardArgs>());
    EXPECT_EQ(frame->as<GetLeaderboardArgs>()->Type, LeaderboardType::WEEKLY);
    EXPECT_EQ(frame->as<GetLeaderboardArgs>()->EventID, 3);
    server.sendMessage(-frame->id, GetLeaderboardRes{});
    sync();
    EXPECT_EQ(panels, 1);
    EXPECT_EQ(menus, 1);
}

} // namespace
