/*
 * Checks the resource flows that GameAnalyticsScript reports to the game server, and how they stay
 * apart from its analytics events. SetUp puts a recorder into ServerSendHook that turns each
 * report into a short line in `sent`, while analytics events land in the fixture's recorder. The
 * tests compare the two lists, let the send fail, and end with the event for a claimed free chest.
 */
#include "AnalyticsFixture.h"

#include "LogCapture.h"

#include "data/ServerSendHook.h"

#include <fmt/format.h>

#include <functional>

namespace {

using common::duneforge::FlowReason;
using common::duneforge::FreeChestRewardType;
using common::duneforge::Lootbox;
using common::duneforge::SaveResourceFlowArgs;
using common::duneforge::SocialType;
using Lines = std::vector<std::string>;

class GameAnalyticsFlowsTest : public AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        // Installed after the base set-up. The lambda keeps a pointer to this fixture, so the hook
        // must not outlive it.
        ServerSendHook::current().SendSaveResourceFlow = [this](const SaveResourceFlowArgs& a) {
            // Four numbers: value, resource, flow and reason. Resources are 1 coin, 2 gem and 3
            // ticket; flows are 1 source and 2 sink. "40 1 1 0" is thus 40 coins gained with the
            // reason SHOP.
            sent.push_back(fmt::format("{} {} {} {}", a.Value, static_cast<int>(a.GameResource),
                                       static_cast<int>(a.FlowType), static_cast<int>(a.FlowReason)));
        };
    }
    void TearDown() override {
        // Puts an empty hook back, so that no later test calls into a destroyed fixture.
        ServerSendHook::current() = ServerSendHook{};
        AnalyticsFixture::TearDown();
    }
    Lines sent;
};

// Each operation with an amount: its report (value, resource, flow, reason) and whether 0 and -1 still go out.
TEST_F(GameAnalyticsFlowsTest, EveryFlowOperationReportsItsResourceAndReasonAndItsZeroRule) {
    struct Case {
        const char* name;
        std::function<void(GameAnalyticsScript&, int)> call;
        const char* report; // with {} for the amount
        bool sendsNonPositive;
    };
    // The zero rule is set per operation and does not follow from the resource or direction:
    // gemSink passes 0 and -1 on, while coinSink drops them. An operation that changes its rule
    // needs its flag changed here.
    const std::vector<Case> cases = {
        {"sendResourceFlowToServer",
         [](auto& f, int v) {
             f.sendResourceFlowToServer(v, common::duneforge::GameResource::TICKET, common::duneforge::FlowType::SINK,
                                        FlowReason::EXCHANGE);
         },
         "{} 3 2 1", true},
        {"coinSource", [](auto& f, int v) { f.coinSource(v, FlowReason::SHOP); }, "{} 1 1 0", false},
        {"gemSource", [](auto& f, int v) { f.gemSource(v, FlowReason::INVITE); }, "{} 2 1 3", false},
        {"ticketSource", [](auto& f, int v) { f.ticketSource(v, FlowReason::DAILY_MISSION); }, "{} 3 1 20", false},
        {"coinSink", [](auto& f, int v) { f.coinSink(v, FlowReason::AVATAR); }, "{} 1 2 24", false},
        {"gemSink", [](auto& f, int v) { f.gemSink(v, FlowReason::TANK_SKIN); }, "{} 2 2 25", true},
        {"coinRecievedOnWatchVideo", [](auto& f, int v) { f.coinRecievedOnWatchVideo(v); }, "{} 1 1 4", true},
        {"friendlyBattleWon", [](auto& f, int v) { f.friendlyBattleWon(v); }, "{} 1 1 9", true},
        {"battleWon", [](auto& f, int v) { f.battleWon(v); }, "{} 1 1 10", true},
        {"wonLeaderboardPrize", [](auto& f, int v) { f.wonLeaderboardPrize(v); }, "{} 1 1 14", true},
        {"joining telegram", [](auto& f, int v) { f.coinRecievedOnJoiningSocial(v, SocialType::TELEGRAM); }, "{} 1 1 15",
         true},
        {"joining instagram", [](auto& f, int v) { f.coinRecievedOnJoiningSocial(v, SocialType::INSTAGRAM); },
         "{} 1 1 16", true},
        {"weaponBought", [](auto& f, int v) { f.weaponBought(v); }, "{} 1 2 5", false},
        {"tankUpgradedWithCoin", [](auto& f, int v) { f.tankUpgradedWithCoin(v); }, "{} 1 2 6", true},
        {"tankUpgradeSkipedWithGem", [](auto& f, int v) { f.tankUpgradeSkipedWithGem(v); }, "{} 2 2 7", true},
        {"lootboxOpeningSkipedWithGem", [](auto& f, int v) { f.lootboxOpeningSkipedWithGem(v); }, "{} 2 2 8", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One amount that has to go out for each operation, and two that depend on the flag.
        // battleWon(-1) still gives "-1 1 1 10", but weaponBought(0) gives nothing.
        for (int amount : {5, 0, -1}) {
            sent.clear();
            c.call(*facade, amount);
            const bool goes = amount > 0 || c.sendsNonPositive;
            // fmt::runtime is needed because the pattern comes from the table and cannot be
            // checked at compile time.
            EXPECT_EQ(sent, goes ? Lines{fmt::format(fmt::runtime(c.report), amount)} : Lines{}) << amount;
        }
    }
    EXPECT_TRUE(analytics->events.empty()); // server reports are not analytics events
}

// The arguments pick the overload: two names and an amount make an analytics event, an amount and
// a FlowReason make a server report. Neither may cause the other.
TEST_F(GameAnalyticsFlowsTest, AnalyticsResourceEventsAndServerFlowsAreSeparateOverloads) {
    facade->coinSource("Shop", "Pack_1", 40);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(analytics->events, (Lines{"resource source Coin 40 Shop Pack_1"}));
    analytics->events.clear();
    facade->coinSource(40, FlowReason::SHOP);
    EXPECT_EQ(sent, (Lines{"40 1 1 0"}));
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(GameAnalyticsFlowsTest, GiftCodesAndLootboxesReportEachPositiveAmountInOrder) {
    // The amounts are coins, gems and tickets. The 0 gems are skipped, which leaves two lines,
    // both with reason 2.
    facade->giftCodeUsed(100, 0, 2);
    EXPECT_EQ(sent, (Lines{"100 1 1 2", "2 3 1 2"}));
    sent.clear();
    Lootbox box;
    box.Coin = 30;
    box.Gem = 4;
    box.Ticket = 9;
    box.Weapons = MessagePack::OrderedMap<std::int32_t, std::int32_t>{{3, 2}};
    // Gems are reported before coins. The 9 tickets and the weapons in the box produce no line.
    facade->lootboxOpened(box, FlowReason::DAILY_REWARD);
    EXPECT_EQ(sent, (Lines{"4 2 1 12", "30 1 1 12"}));
    sent.clear();
    // With no gems left, only the coin line remains, now with the reason of the free chest.
    box.Gem = 0;
    facade->lootboxOpened(box, FlowReason::FREE_CHEST);
    EXPECT_EQ(sent, (Lines{"30 1 1 19"}));
}

TEST_F(GameAnalyticsFlowsTest, AFailingSendIsLoggedAndNeverThrown) {
    // Takes the place of the recorder from SetUp, so `sent` stays empty in this test.
    ServerSendHook::current().SendSaveResourceFlow = [](const SaveResourceFlowArgs&) { throw std::runtime_error("closed"); };
    LogCapture log;
    Lootbox box;
    box.Coin = 1;
    EXPECT_NO_THROW(facade->battleWon(10));
    EXPECT_NO_THROW(facade->lootboxOpened(box, FlowReason::OPEN_CHEST));
    // The parentheses matter: this is two copies of the text. There is one failed send for
    // battleWon and one for the box, which holds only coins.
    EXPECT_EQ(log.errors, (Lines(2, "GameAnalyticsScript > sendResourceFlowToServer closed")));
}

TEST_F(GameAnalyticsFlowsTest, FreeChestEventNamesWhatItGave) {
    struct Case {
        FreeChestRewardType type;
        const char* event;
    };
    Lootbox box;
    box.Coin = 250;
    box.Gem = 12;
    // A bullet reward is counted over all weapons in the box: 2 + 5 gives "Bullet:7".
    box.Weapons = MessagePack::OrderedMap<std::int32_t, std::int32_t>{{3, 2}, {7, 5}};
    const Case cases[] = {
        {FreeChestRewardType::BULLET, "design FreeChestOpened:Bullet:7"},
        {FreeChestRewardType::GEM, "design FreeChestOpened:Gem:12"},
        {FreeChestRewardType::COIN, "design FreeChestOpened:Coin:250"},
        {FreeChestRewardType::GOLDEN_LOOTBOX, "design FreeChestOpened:GOLDEN_LOOTBOX"},
        {FreeChestRewardType::TICKET, "design FreeChestOpened:TICKET"},
    };
    common::duneforge::ClaimFreeChestRes res;
    res.Result = true;
    res.Lootbox = box;
    // The same box serves every row and only the reward type changes. Bullets, gems and coins add
    // their amount to the event; the golden lootbox and the ticket add only their type name.
    for (const Case& c : cases) {
        analytics->events.clear();
        res.RewardType = c.type;
        facade->freeChestClaimed(res);
        EXPECT_EQ(analytics->events, (Lines{c.event}));
    }
    analytics->events.clear();
    // A box without weapons still counts, as 0. Having no box at all, as in the next call, gives a
    // critical report in place of the design event.
    res.Lootbox = Lootbox{};
    res.RewardType = FreeChestRewardType::BULLET;
    facade->freeChestClaimed(res);
    res.Lootbox.reset();
    facade->freeChestClaimed(res); // nothing to count: the guard reports it
    // This type needs no amount, so it is reported even though the box is still missing.
    res.RewardType = FreeChestRewardType::SILVER_LOOTBOX;
    facade->freeChestClaimed(res);
    EXPECT_EQ(analytics->events, (Lines{"design FreeChestOpened:Bullet:0", "error critical PlayerId: 7\nfreeChestClaimed",
                                        "design FreeChestOpened:SILVER_LOOTBOX"}));
}

} // namespace
