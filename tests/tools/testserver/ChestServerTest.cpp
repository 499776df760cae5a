// The test server's win-chest slots, daily reward and free chest, as a client speaks to them.
#include "BattleClient.h"

#include "tools/testserver/TestServer.h"

#include "platform/core/Log.h"
#include "protocol/game/BattleEventMessages.h"
#include "protocol/game/RewardMessages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using namespace common::duneforge;
using platform::DateTime;
using platform::TimeSpan;

// The chest durations are milliseconds: 3, 8 and 12 hours. One turn per round keeps each battle to
// a single shot, and maxSlot 2 is what makes the third win go without a chest. Entries of the
// daily arrays are picked by the reward's day index, counted from 0.
constexpr const char* Details = R"({"turnsInRound":1,"tanks":[{"id":0,"health":200},{"id":1,"health":200}],
    "timeToGemUnits":[1,12,90,400],"timeValue":{"lootbox":2},
    "dailyRewardCoins":[100,150,200],"dailyRewardGems":[0,2,0],"dailyRewardTickets":[2,2,3],
    "menuLootboxInfos":{"maxSlot":2,"menuLootboxDetails":[
      {"duration":10800000,"minCoin":40,"maxCoin":90,"minGem":0,"maxGem":2,"bulletCount":[2,3]},
      {"duration":28800000,"minCoin":120,"maxCoin":250,"minGem":1,"maxGem":5,"bulletCount":[4,6]},
      {"duration":43200000,"minCoin":300,"maxCoin":600,"minGem":4,"maxGem":12,"bulletCount":[8,12]}]}})";

class ChestServerTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Log::setConsole(false); }
    void TearDown() override {
        client.reset();
        server.reset();
        platform::Log::setConsole(true);
    }
    // Sets the details, the starting kit, the clock and the start time itself, whatever the caller
    // passed. A test can therefore vary only the other options, such as the starting chests or the
    // free chest's hours.
    void start(TestServerOptions options = {}) {
        options.gameDetails = Details;
        std::ifstream kit(std::string(DUNEFORGE_FIXTURES_DIR) + "/InitialData.json");
        options.initialData.assign(std::istreambuf_iterator<char>(kit), {});
        options.manualClock = true;
        options.utcStart = start_;
        server = std::make_unique<TestServer>(std::move(options));
        server->start();
        client = std::make_unique<BattleClient>(server->gamePort());
    }
    // A one-turn battle whose report leaves the bot weaker (won) or the player weaker (lost).
    std::unique_ptr<GameIsOver> battle(bool won) {
        client->startBattle(GameMode::Training);
        GameplayIsReadyArgs args;
        args.screenSize = GameVector2(16, 9);
        // The two opening messages are read and dropped, so that the shot is posted only once the
        // player's turn has begun.
        client->post(args);
        client->next<GameplayOtherInfo>();
        client->next<TurnChanged>();
        ShootArgs shot;
        shot.Angle = 45;
        shot.Power = 2000;
        shot.Position = GameVector2(-5, -0.4f);
        client->post(shot);
        client->next<Shot>();
        ShotIsFinishedArgs r;
        r.TankID = client->playerId;
        // The round has one turn, so the only number a report can carry is 1.
        r.TurnNumber = 1;
        TankStateWithPosAndRot p, b;
        p.PlayerID = client->playerId;
        // The weaker side keeps 10 health instead of 0, so no tank dies and the battle is decided
        // by comparing healths after the last turn.
        p.Health = won ? 200 : 10;
        b.PlayerID = client->botId;
        b.Health = won ? 10 : 200;
        r.TankStates = std::vector<std::optional<TankStateWithPosAndRot>>{p, b};
        client->post(r);
        return client->next<GameIsOver>();
    }
    // Returns copies, so the result stays valid after the reply is gone. An empty entry becomes a
    // default chest, which keeps the size and the positions as the server sent them; a missing
    // reply gives an empty list.
    std::vector<MenuLootbox> list() {
        auto res = client->request<GetMenuLootboxesRes>(GetMenuLootboxesArgs{});
        std::vector<MenuLootbox> out;
        if (res && res->MenuLootboxes)
            for (const auto& c : *res->MenuLootboxes) out.push_back(c.value_or(MenuLootbox{}));
        return out;
    }

    // Two hours before midnight UTC, so that a test can cross into the next day with a short step
    // of the clock.
    DateTime start_ = DateTime::fromCivil(2026, 12, 27, 22, 0, 0);
    std::unique_ptr<TestServer> server;
    std::unique_ptr<BattleClient> client;
};

TEST_F(ChestServerTest, AWonBattleFillsAFreeSlotUntilTheSlotsAreFull) {
    start();
    auto lost = battle(false);
    ASSERT_TRUE(lost);
    EXPECT_FALSE(lost->GotMenuLootbox);
    EXPECT_TRUE(list().empty());
    // Two wins fill the two slots. The third is still a win, only without a chest.
    for (bool expected : {true, true, false}) {
        auto won = battle(true);
        ASSERT_TRUE(won);
        EXPECT_EQ(won->GameResult, GameResult::WON);
        EXPECT_EQ(won->GotMenuLootbox, expected);
    }
    const auto chests = list();
    ASSERT_EQ(chests.size(), 2u) << "two slots";
    EXPECT_EQ(chests[0].State, MenuLootboxState::NOT_STARTED);
    EXPECT_EQ(chests[0].Type, LootboxType::BRONZE);
    // Requests name a chest by its id, so two chests of the same type must not share one.
    EXPECT_NE(chests[0].ID, chests[1].ID);
}

TEST_F(ChestServerTest, OneChestUnlocksAtATimeOnTheClockAndIsFinishedByGemsOrVideoAndClaimedOnce) {
    // The account begins with both chests, so no battles are needed, and their order here is their
    // order in the list.
    start({.startingChests = {LootboxType::BRONZE, LootboxType::GOLDEN}});
    auto chests = list();
    ASSERT_EQ(chests.size(), 2u);
    OpenMenuLootboxArgs open;
    open.LootboxID = chests[0].ID;
    auto opened = client->request<OpenMenuLootboxRes>(open);
    ASSERT_TRUE(opened && opened->Result);
    EXPECT_EQ((*opened->MenuLootboxes)[0]->State, MenuLootboxState::PENDING);
    // A bronze chest takes 10800000 ms, which is 3 hours from the moment it is opened.
    EXPECT_EQ((*opened->MenuLootboxes)[0]->EndTime, start_ + TimeSpan::fromSeconds(3 * 3600));
    open.LootboxID = chests[1].ID;
    auto second = client->request<OpenMenuLootboxRes>(open);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->Result) << "another chest is unlocking";

    // A claim before the end is refused; gems finish it at the price of the time left.
    ClaimMenuLootboxArg claim;
    claim.LootboxID = chests[0].ID;
    EXPECT_FALSE(client->request<ClaimMenuLootboxRes>(claim)->Result);
    // One of the three hours passes, which leaves 7200 s to be paid for with gems.
    server->advanceClock(3600);
    SkipMenuLootboxByGemArg skip;
    skip.LootboxID = chests[0].ID;
    auto skipped = client->request<SkipMenuLootboxByGemRes>(skip);
    ASSERT_TRUE(skipped && skipped->Result);
    // The price runs in a straight line from 12 at one hour to 90 at one day: 12 + 78 x 3600 /
    // 82800 = 15.4, rounded up to 16. The lootbox factor of 2 is applied after the rounding, which
    // gives 32.
    EXPECT_EQ(skipped->GemsNeeded, 2 * 16) << "two hours left: 12 + 78 x (7200 - 3600) / 82800, rounded up";
    EXPECT_EQ(skipped->EndTime, start_ + TimeSpan::fromSeconds(3 * 3600)) << "the end before the skip";
    auto claimed = client->request<ClaimMenuLootboxRes>(claim);
    ASSERT_TRUE(claimed && claimed->Result && claimed->Lootbox);
    EXPECT_GE(claimed->Lootbox->Coin, 40);
    EXPECT_LE(claimed->Lootbox->Coin, 90);
    EXPECT_LE(claimed->Lootbox->Gem, 2);
    // The range of 2 to 3 shells holds for the whole chest, so the counts of all weapons are added
    // up before the check.
    int shells = 0;
    if (claimed->Lootbox->Weapons)
        for (const auto& [id, n] : *claimed->Lootbox->Weapons) shells += n;
    EXPECT_GE(shells, 2);
    EXPECT_LE(shells, 3);
    EXPECT_EQ(claimed->MenuLootboxes->size(), 1u);
    EXPECT_FALSE(client->request<ClaimMenuLootboxRes>(claim)->Result) << "claimed once";

    // A video halves the golden chest's wait, once; the clock brings it to READY.
    open.LootboxID = chests[1].ID;
    // This same chest was refused earlier. It can start now because the bronze one has been
    // claimed and no other is unlocking.
    ASSERT_TRUE(client->request<OpenMenuLootboxRes>(open)->Result);
    SkipMenuLootboxByAdArg ad;
    ad.LootboxID = chests[1].ID;
    auto shortened = client->request<SkipMenuLootboxByAdRes>(ad);
    ASSERT_TRUE(shortened);
    EXPECT_FALSE(shortened->CanSkipByAd);
    // Opened one hour after the start, the golden chest would need 12 hours. Half of that is 6, so
    // it ends 7 hours after the start. It is at index 0 because the claimed chest has left the
    // list.
    EXPECT_EQ((*shortened->MenuLootboxes)[0]->EndTime, start_ + TimeSpan::fromSeconds(3600 + 6 * 3600));
    // Takes the clock exactly to the end time, so a chest must count as ready at that very second
    // and not only after it.
    server->advanceClock(6 * 3600);
    EXPECT_EQ(list()[0].State, MenuLootboxState::READY);
}

TEST_F(ChestServerTest, TheDailyRewardPaysTheDaysAmountsOnceAUtcDayAndTheFreeChestAfterItsHours) {
    start({.freeChestHours = 4});
    auto status = client->request<GetDailyRewardStatusRes>(GetDailyRewardStatusArgs{});
    ASSERT_TRUE(status && status->IsReady);
    EXPECT_EQ(status->RewardState, 0);
    auto first = client->request<ClaimDailyRewardRes>(ClaimDailyRewardArgs{});
    ASSERT_TRUE(first && first->lootbox);
    // Index 0 of the configured arrays: 100 coins, no gems and 2 tickets.
    EXPECT_EQ(first->lootbox->Coin, 100);
    EXPECT_EQ(first->lootbox->Ticket, 2);
    auto again = client->request<ClaimDailyRewardRes>(ClaimDailyRewardArgs{});
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->lootbox) << "once a day";
    status = client->request<GetDailyRewardStatusRes>(GetDailyRewardStatusArgs{});
    EXPECT_FALSE(status->IsReady);
    // The index moves on with the claim itself, while readiness comes back only with the next UTC
    // day.
    EXPECT_EQ(status->RewardState, 1);
    // 22:00:00 plus 2 hours and 1 second is 00:00:01 on the next day. Only about two hours have
    // gone by, so it is the date that counts and not a wait of 24 hours.
    server->advanceClock(2 * 3600 + 1); // past midnight UTC
    status = client->request<GetDailyRewardStatusRes>(GetDailyRewardStatusArgs{});
    EXPECT_TRUE(status->IsReady);
    EXPECT_EQ(client->request<ClaimDailyRewardRes>(ClaimDailyRewardArgs{})->lootbox->Gem, 2) << "day 1's gems";

    auto free = client->request<GetFreeChestStateRes>(GetFreeChestStateArgs{});
    ASSERT_TRUE(free && free->HasFreeChest && free->IsReady);
    auto got = client->request<ClaimFreeChestRes>(ClaimFreeChestArgs{});
    ASSERT_TRUE(got && got->Result && got->Lootbox);
    EXPECT_EQ(got->RewardType, FreeChestRewardType::COIN);
    const DateTime now = start_ + TimeSpan::fromSeconds(2 * 3600 + 1);
    // The next free chest is counted from the moment of the claim, not from the server's start.
    EXPECT_EQ(got->NextReadyDate, now + TimeSpan::fromSeconds(4 * 3600));
    EXPECT_FALSE(client->request<ClaimFreeChestRes>(ClaimFreeChestArgs{})->Result);
    // Exactly four hours later the chest is ready again, so the end of the wait belongs to the
    // ready time.
    server->advanceClock(4 * 3600);
    EXPECT_TRUE(client->request<GetFreeChestStateRes>(GetFreeChestStateArgs{})->IsReady);
}

} // namespace
