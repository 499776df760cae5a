// The shop's free-chest block and the free chest's reward card, against the test server.
#include "Lootboxes.h"
#include "ChestsFixture.h"

#include "progression/FreeChestLootboxPanel.h"
#include "progression/FreeChestManager.h"
#include "progression/FreeChestPanel.h"

#include "data/PlayerPropsManager.h"
#include "protocol/game/RewardMessages.h"

#include "platform/render/Animator.h"

namespace {

using namespace common::duneforge;
using Type = FreeChestRewardType;

// Works on the layouts that each test opens through the chests fixture, reading texts and
// visibility by node path.
class FreeChestTest : public ChestsFixture {
protected:
    // Looks the card up anew on each call and dereferences it unchecked, so the panel's layout has
    // to be open first.
    FreeChestPanel& card() { return *node("FreeChestPanel")->getComponent<FreeChestPanel>(); }
};

TEST_F(FreeChestTest, TheCardsPictureAmountAndShellsFollowTheRewardType) {
    open({"Screens/Menu/FreeChestPanel"});
    node("FreeChestPanel")->setActive(true);
    // The amounts sit on both sides of picture limits: 2 gems give GemCard0 and 3 give GemCard1,
    // 75 coins give CoinCard4 and 76 give CoinCard5. For shells the amount is the sum over the
    // kinds, 3 + 5 = "x 8". Chest rewards show no amount. The last row casts 9 to the type:
    // although its loot holds 50 coins, the first coin picture and "x 0" are expected.
    struct Row {
        Type type;
        Lootbox loot;
        std::string card;
        std::string amount;
    } rows[] = {
        {Type::GEM, lootboxOf(0, 2, 0), "FreeChest/GemCard0", "x 2"},   {Type::GEM, lootboxOf(0, 3, 0), "FreeChest/GemCard1", "x 3"},
        {Type::GEM, lootboxOf(0, 7, 0), "FreeChest/GemCard2", "x 7"},   {Type::GEM, lootboxOf(0, 8, 0), "FreeChest/GemCard3", "x 8"},
        {Type::GEM, lootboxOf(0, 20, 0), "FreeChest/GemCard5", "x 20"}, {Type::GEM, lootboxOf(0, 21, 0), "FreeChest/GemCard6", "x 21"},
        {Type::COIN, lootboxOf(10, 0, 0), "FreeChest/CoinCard0", "x 10"}, {Type::COIN, lootboxOf(11, 0, 0), "FreeChest/CoinCard1", "x 11"},
        {Type::COIN, lootboxOf(75, 0, 0), "FreeChest/CoinCard4", "x 75"}, {Type::COIN, lootboxOf(76, 0, 0), "FreeChest/CoinCard5", "x 76"},
        {Type::COIN, lootboxOf(151, 0, 0), "FreeChest/CoinCard6", "x 151"},
        {Type::TICKET, lootboxOf(0, 0, 3), "FreeChest/TicketCard", "x 3"},
        {Type::BULLET, lootboxOf(0, 0, 0, {{1, 3}, {2, 5}}), "FreeChest/WeaponCard", "x 8"},
        {Type::BRONZE_LOOTBOX, lootboxOf(50, 1, 0), "Chests/BronzeClosed", ""},
        {Type::SILVER_LOOTBOX, lootboxOf(50, 1, 0), "Chests/SilverClosed", ""},
        {Type::GOLDEN_LOOTBOX, lootboxOf(50, 1, 0), "Chests/GoldenClosed", ""},
        {static_cast<Type>(9), lootboxOf(50, 1, 0), "FreeChest/CoinCard0", "x 0"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.card + " " + r.amount);
        // The picture's name is checked on its own, apart from what setPanel puts on the card.
        EXPECT_EQ(card().getproperCard(r.loot, r.type), r.card);
        card().setPanel(r.loot, r.type);
        EXPECT_EQ(textAt("FreeChestPanel/Card/Amount"), r.amount);
        // The animator flag and the shells' holder must change together. As the rows share one
        // card, the chest rows after the BULLET row also prove that both are switched off again.
        EXPECT_EQ(card().animator->getBool("ContainsWeapon"), r.type == Type::BULLET);
        EXPECT_EQ(shown("FreeChestPanel/Card/Weapons"), r.type == Type::BULLET);
    }
    // The shells' slots: the reward's two kinds in map order, the third slot hidden.
    card().setPanel(lootboxOf(0, 0, 0, {{1, 3}, {2, 5}}), Type::BULLET);
    EXPECT_TRUE(shown("FreeChestPanel/Card/Weapons/Weapon0"));
    EXPECT_EQ(textAt("FreeChestPanel/Card/Weapons/Weapon0/Count"), "x 3");
    EXPECT_EQ(textAt("FreeChestPanel/Card/Weapons/Weapon1/Count"), "x 5");
    EXPECT_FALSE(shown("FreeChestPanel/Card/Weapons/Weapon2"));

    // A second tap on claim does nothing.
    card().claimClicked();
    card().claimClicked();
    // Two taps, yet one ok recorded by the hub: the first claim already closed the card.
    EXPECT_EQ(hub.okTimes.size(), 1u);
    EXPECT_FALSE(shown("FreeChestPanel"));
}

TEST_F(FreeChestTest, WithoutAFreeChestTheBlockHidesForTheSceneAndLaterStatesOnlyChangeItsLooks) {
    bool has = false;
    // The reply captures `has` by reference, so the test changes the server's answer by setting
    // the variable, without installing another reply.
    server->setReply<GetFreeChestStateArgs>([&has](const GetFreeChestStateArgs&) {
        GetFreeChestStateRes res;
        res.HasFreeChest = has;
        res.IsReady = true;
        return res;
    });
    open({"Screens/Menu/FreeChestBlock"});
    // The first answer says there is no free chest, which hides the whole block.
    ASSERT_TRUE(pump([&] { return !shown("FreeChestBlock/Block"); }));
    has = true;
    node("FreeChestBlock")->getComponent<FreeChestManager>()->sendGetState();
    // Reads the node's own flag: Ready can be switched on while the Block above it stays off,
    // which is just the state this test expects.
    ASSERT_TRUE(pump([&] { return node("FreeChestBlock/Block/Ready")->activeSelf(); }));
    EXPECT_FALSE(node("FreeChestBlock/Block/Waiting")->activeSelf());
    EXPECT_FALSE(shown("FreeChestBlock/Block")) << "the block stays hidden";
    // The player state follows the second answer even though the block itself is not shown.
    EXPECT_TRUE(PlayerPropsManager::instance->getPlayer().isFreeChestReady);
}

TEST_F(FreeChestTest, AReadyChestIsClaimedOnceItsCardShownAndTheBlockWaitsAndAsksAgain2SecondsAfterTheEnd) {
    open({"Screens/Menu/FreeChestBlock", "Screens/Menu/FreeChestPanel"});
    ASSERT_TRUE(pump([&] { return shown("FreeChestBlock/Block/Ready"); }));
    EXPECT_FALSE(shown("FreeChestBlock/Block/Waiting"));
    // Taken before the claim, so the check below measures the gain of 50 and does not depend on
    // the account's starting coins.
    const int coins = PlayerPropsManager::instance->getPlayer().coin;
    // Both presses come before any reply is pumped in, so the second one falls while the claim is
    // still under way. It must not send another.
    press("FreeChestBlock/Block/Ready");
    press("FreeChestBlock/Block/Ready");
    ASSERT_TRUE(pump([&] { return shown("FreeChestPanel"); }));
    EXPECT_EQ(count<ClaimFreeChestArgs>(), 1);
    // Loading goes on once and off once; a second claim would have added another pair.
    EXPECT_EQ(hub.loading, (std::vector<bool>{true, false}));
    EXPECT_EQ(PlayerPropsManager::instance->getPlayer().coin, coins + 50);
    EXPECT_FALSE(PlayerPropsManager::instance->getPlayer().isFreeChestReady);
    EXPECT_EQ(textAt("FreeChestPanel/Card/Amount"), "x 50");
    EXPECT_EQ(hub.armoryRefreshes, 1);
    EXPECT_TRUE(shown("FreeChestBlock/Block/Waiting"));
    EXPECT_FALSE(shown("FreeChestBlock/Block/Ready"));
    pass(1.0);
    // The wait is four hours: 14400 s less the one second just passed is 14399 s, shown as
    // 3:59:59.
    EXPECT_EQ(textAt("FreeChestBlock/Block/Waiting/Timer"), "3:59:59");
    press("FreeChestPanel/ClaimButton");
    EXPECT_EQ(hub.okTimes.size(), 1u);
    EXPECT_FALSE(shown("FreeChestPanel"));

    // The count-down's end asks again 2 s later; the server says ready.
    const int asked = count<GetFreeChestStateArgs>();
    jump(4 * 3600 - 2); // one second before the end
    // Small frames keep the times below exact to a tenth of a second. These 1.5 s run half a
    // second past the end, so the timer shows 00:00.
    pass(1.5, 0.1);
    EXPECT_EQ(textAt("FreeChestBlock/Block/Waiting/Timer"), "00:00");
    // 0.5 + 1.4 = 1.9 s after the end is still short of the 2 s delay, so no new question may have
    // been sent. The next 0.3 s bring it to 2.2 s, and one is.
    pass(1.4, 0.1);
    EXPECT_EQ(count<GetFreeChestStateArgs>(), asked);
    pass(0.3, 0.1);
    ASSERT_TRUE(pump([&] { return shown("FreeChestBlock/Block/Ready"); }));
    EXPECT_EQ(count<GetFreeChestStateArgs>(), asked + 1);
}

// The same fixture with a server whose free chest holds a silver chest, so that claiming leads on
// to the opening screen.
class FreeChestOpeningTest : public FreeChestTest {
protected:
    TestServerOptions serverOptions() override {
        // Starts from the base's options and changes the reward alone, so the rest of the server
        // behaves as in the other tests.
        TestServerOptions o = FreeChestTest::serverOptions();
        o.freeChestReward = Type::SILVER_LOOTBOX;
        return o;
    }
};

TEST_F(FreeChestOpeningTest, AChestRewardOpensOnTheOpeningScreenWithoutAskingTheServer) {
    open({"Screens/Menu/FreeChestBlock", "Screens/Menu/FreeChestPanel"});
    ASSERT_TRUE(pump([&] { return shown("FreeChestBlock/Block/Ready"); }));
    press("FreeChestBlock/Block/Ready");
    ASSERT_TRUE(pump([&] { return shown("FreeChestPanel"); }));
    EXPECT_EQ(textAt("FreeChestPanel/Card/Amount"), "");
    press("FreeChestPanel/ClaimButton");
    // For a chest reward the claim button shows the opening screen on top of the card, and the
    // hub's ok waits for that screen's own button.
    ASSERT_TRUE(shown("FreeChestPanel/FreeChestLootboxPanel"));
    EXPECT_TRUE(hub.okTimes.empty());
    settleRequests(); // the claim's resource flows are on their way
    // Counted only once those requests have settled; a late one would otherwise look like a
    // request made by the opening.
    const auto requests = server->received().size();
    auto* opening = node("FreeChestPanel/FreeChestLootboxPanel")->getComponent<FreeChestLootboxPanel>();
    // Skipping is offered only after the chest has been tapped.
    EXPECT_FALSE(shown("FreeChestPanel/FreeChestLootboxPanel/SkipButton"));
    press("FreeChestPanel/FreeChestLootboxPanel/Chest");
    EXPECT_TRUE(shown("FreeChestPanel/FreeChestLootboxPanel/SkipButton"));
    // The locked chest's picture must be the silver one, matching the reward and not a fixed
    // default.
    EXPECT_NE(node("FreeChestPanel/FreeChestLootboxPanel/Chest/Locked")->getComponent<platform::Image>()->sprite->name.find("Silver"),
              std::string::npos);
    press("FreeChestPanel/FreeChestLootboxPanel/SkipButton");
    pass(2);
    // Skipping must still leave one item for each reward in the lootbox, not just those already
    // revealed.
    EXPECT_EQ(opening->rewardItems().size(), RewardItem::itemsOf(*opening->lootbox).size());
    EXPECT_EQ(server->received().size(), requests) << "the opening asks the server nothing";
    press("FreeChestPanel/FreeChestLootboxPanel/OkButton");
    EXPECT_EQ(hub.okTimes.size(), 1u);
    EXPECT_FALSE(shown("FreeChestPanel"));
    // Lets time run on long after the card has closed, so that a watch still running would get its
    // chance to log.
    pass(20);
    EXPECT_FALSE(critical("Opening FreeChest")) << "the card's watch ended with the claim";
}

} // namespace
