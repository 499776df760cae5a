// The test server's daily missions: the day's list, the counting from battles and battle reports, the
// claims and their refusals, and the day's turn on the server's clock.
#include "ServerWithClient.h"

#include "tools/testserver/Account.h"
#include "tools/testserver/DailyMissionRules.h"
#include "tools/testserver/TestServer.h"

#include "protocol/game/BattleEventMessages.h"
#include "protocol/game/RewardMessages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

namespace {

using namespace common::duneforge;
using platform::DateTime;
using platform::TimeSpan;

// Relies on the base fixture for the server and the client, and supplies only the details and
// options through the two overrides. The helpers below send one request each or play one battle,
// leaving the checks to the tests.
class DailyMissionServerTest : public ServerWithClient {
protected:
    std::string gameDetails() const override {
        return R"({"turnsInRound":1,"tanks":[{"id":0,"health":200},{"id":1,"health":200},{"id":2,"health":200}]})";
    }
    void configure(TestServerOptions& options) const override {
        // The account begins from the shared starting kit, at 22:00 UTC, so midnight is two hours
        // away on the server's clock.
        std::ifstream kit(std::string(DUNEFORGE_FIXTURES_DIR) + "/InitialData.json");
        options.initialData.assign(std::istreambuf_iterator<char>(kit), {});
        options.utcStart = start_;
        // The tests below wait for MissionCompleted messages, which depend on this option.
        options.dailyMissionNotices = true;
    }
    // A one-turn battle up to its shot's report; `during` runs while the shot is in flight.
    void battle(GameMode mode, const std::function<void()>& during = {}) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on to its next line.
        ASSERT_TRUE(client->startBattle(mode));
        GameplayIsReadyArgs args;
        args.screenSize = GameVector2(16, 9);
        client->post(args);
        ASSERT_TRUE(client->next<GameplayOtherInfo>());
        ASSERT_TRUE(client->next<TurnChanged>());
        // Returns without reading the end of the battle. The caller has to take GameIsOver itself,
        // and any mission notice that comes before it.
        client->shootAndReport(200, 10, during);
    }
    std::unique_ptr<GetPlayerDailyMissionsRes> list() {
        return client->request<GetPlayerDailyMissionsRes>(GetPlayerDailyMissionsArgs{});
    }
    // The pointer leads into the reply and is valid only while the reply lives. Using it within
    // the same expression as list() is fine, but a test that keeps it must also keep the reply. An
    // id that is not listed gives null.
    static const DailyMission* find(const GetPlayerDailyMissionsRes& res, DailyMissionItem id) {
        for (const auto& m : *res.DailyMissions)
            if (m && m->ID == id) return &*m;
        return nullptr;
    }
    std::unique_ptr<ClaimDailyMissionRewardRes> claim(DailyMissionItem id) {
        ClaimDailyMissionRewardArgs a;
        a.MissionID = id;
        return client->request<ClaimDailyMissionRewardRes>(a);
    }

    DateTime start_ = DateTime::fromCivil(2026, 12, 27, 22, 0, 0);
};

TEST_F(DailyMissionServerTest, ANewDayListsSevenMissionsEndingAtMidnightAndRefusesEarlyClaims) {
    auto res = list();
    ASSERT_TRUE(res && res->DailyMissions);
    ASSERT_EQ(res->DailyMissions->size(), 7u);
    for (const auto& m : *res->DailyMissions) {
        ASSERT_TRUE(m);
        EXPECT_EQ(m->CurrentCount, 0);
        EXPECT_GE(m->TotalCount, 1);
        EXPECT_FALSE(m->Completed || m->Claimed);
        EXPECT_TRUE(m->NameFa && !m->NameFa->empty());
        EXPECT_TRUE(m->Lootbox);
    }
    EXPECT_EQ(find(*res, DailyMissionItem::ONE_VS_ONE_BATTLE)->TotalCount, DailyMissionRules::OneVsOneBattles);
    // The start is 22:00 on the 27th, so the day's list ends two hours later, at midnight UTC, and
    // not a full day after it was first asked for.
    EXPECT_EQ(res->EndTime, DateTime::fromCivil(2026, 12, 28, 0, 0, 0));
    EXPECT_FALSE(res->DailyMissionsFinalRewardIsReady);
    EXPECT_FALSE(res->PlayerTakenDailyMissionFinalReward);

    // Two untouched missions stand for the rest. A refusal must still be an answer: no chest, a
    // false result and a text that is not empty.
    for (DailyMissionItem id : {DailyMissionItem::ONE_VS_ONE_BATTLE, DailyMissionItem::GEM_TO_COIN}) {
        auto refused = claim(id);
        ASSERT_TRUE(refused);
        EXPECT_FALSE(refused->Result);
        EXPECT_FALSE(refused->Lootbox);
        EXPECT_TRUE(refused->Message && !refused->Message->empty());
    }
    auto final = client->request<ClaimDailyMissionsFinalRewardRes>(ClaimDailyMissionsFinalRewardArgs{});
    ASSERT_TRUE(final);
    EXPECT_FALSE(final->Result);
    // The final reward has a refusal text of its own, compared here with the constant from the
    // rules.
    EXPECT_EQ(final->Message, DailyMissionRules::FinalNotReady);
}

TEST_F(DailyMissionServerTest, TheThirdOneVsOneBattlePushesItsMissionBeforeTheResultAndItIsClaimedOnce) {
    for (int i = 0; i < DailyMissionRules::OneVsOneBattles; ++i) {
        SCOPED_TRACE(i);
        battle(GameMode::WithStranger);
        // Only the battle that completes the mission brings a notice, and it is read before
        // GameIsOver because the server sends it first.
        if (i + 1 == DailyMissionRules::OneVsOneBattles) {
            auto notice = client->next<MissionCompleted>();
            ASSERT_TRUE(notice && notice->Message);
            // Looks for just the part of the Persian text that names one-on-one play, so the rest
            // of the sentence may change.
            EXPECT_NE(notice->Message->find("یک به یک"), std::string::npos);
        }
        ASSERT_TRUE(client->next<GameIsOver>()) << "no notice before the mission is complete";
    }
    // One more battle, this time in training. The count read below must still equal the full
    // number, and no further notice is expected.
    battle(GameMode::Training);
    ASSERT_TRUE(client->next<GameIsOver>()) << "training counts for nothing";
    auto res = list();
    // Points into res, which is why the reply is kept in a variable of its own.
    const DailyMission* duel = find(*res, DailyMissionItem::ONE_VS_ONE_BATTLE);
    EXPECT_TRUE(duel->Completed);
    EXPECT_EQ(duel->CurrentCount, DailyMissionRules::OneVsOneBattles);

    const int coins = server->accountOf(client->playerId)->Coin;
    auto claimed = claim(DailyMissionItem::ONE_VS_ONE_BATTLE);
    ASSERT_TRUE(claimed && claimed->Result && claimed->Lootbox);
    // The coins on the account must grow by exactly what the reply's chest shows, so what the
    // client is told and what is credited agree.
    EXPECT_EQ(server->accountOf(client->playerId)->Coin, coins + claimed->Lootbox->Coin);
    auto again = claim(DailyMissionItem::ONE_VS_ONE_BATTLE);
    EXPECT_FALSE(again->Result);
    EXPECT_EQ(again->Message, DailyMissionRules::AlreadyClaimed);
    EXPECT_FALSE(again->Lootbox);
    EXPECT_TRUE(find(*list(), DailyMissionItem::ONE_VS_ONE_BATTLE)->Claimed);
}

TEST_F(DailyMissionServerTest, CriticalHitsCountOnlyInABattleAndTheNextDayStartsAgain) {
    // Posted with no battle running. The list asked for next shows whether the hit was counted,
    // and it must still be at 0.
    client->post(TakenDailyMissionCriticalHitArgs{});
    EXPECT_EQ(find(*list(), DailyMissionItem::CRITICAL_HIT)->CurrentCount, 0) << "outside a battle";
    // The hits are sent while the shot is in flight, so the battle is surely running. Two hits
    // complete one mission and a single damage doubler the other, and both notices arrive before
    // the battle is over.
    battle(GameMode::Training, [&] {
        client->post(TakenDailyMissionCriticalHitArgs{});
        client->post(TakenDailyMissionCriticalHitArgs{});
        auto notice = client->next<MissionCompleted>();
        EXPECT_TRUE(notice) << "the second hit completes it, pushed at once";
        client->post(TakenDailyMissionDamageDoublerArgs{});
        EXPECT_TRUE(client->next<MissionCompleted>());
    });
    ASSERT_TRUE(client->next<GameIsOver>());
    auto today = list();
    EXPECT_TRUE(find(*today, DailyMissionItem::CRITICAL_HIT)->Completed);
    EXPECT_TRUE(find(*today, DailyMissionItem::DAMAGE_DOUBLER)->Completed);

    // Moves the clock to 00:00:01 on the 28th. The completed mission starts again from 0, and the
    // new list ends at the midnight after that, on the 29th.
    server->advanceClock(2 * 3600 + 1); // past midnight
    auto tomorrow = list();
    EXPECT_FALSE(find(*tomorrow, DailyMissionItem::CRITICAL_HIT)->Completed);
    EXPECT_EQ(find(*tomorrow, DailyMissionItem::CRITICAL_HIT)->CurrentCount, 0);
    EXPECT_EQ(tomorrow->EndTime, DateTime::fromCivil(2026, 12, 29, 0, 0, 0));
}

// Calls the rules directly on an account, with no server or client. One fixed time is used
// throughout, so all the counting falls within one day.
TEST(DailyMissionRulesTest, TheFinalChestIsReadyOnceEveryMissionIsCompletedAndTakenOnce) {
    Account account;
    account.weapons = {{1, 5}, {2, 5}};
    const DateTime now = DateTime::fromCivil(2026, 12, 27, 10, 0, 0);
    const auto& missions = DailyMissionRules::missions();
    for (std::size_t i = 0; i < missions.size(); ++i) {
        // Counts each mission exactly up to its total, one mission after another.
        for (int step = 0; step < missions[i].total; ++step) DailyMissionRules::count(account, missions[i].id, now);
        const auto list = DailyMissionRules::list(account, now);
        // Checked after every mission, so that the final reward becomes ready with the last one
        // and not a mission sooner.
        EXPECT_EQ(list.DailyMissionsFinalRewardIsReady, i + 1 == missions.size()) << i;
    }
    EXPECT_FALSE(DailyMissionRules::count(account, missions[0].id, now)) << "a completed mission counts no more";
    auto final = DailyMissionRules::claimFinal(account, now);
    ASSERT_TRUE(final.Result && final.Lootbox);
    // The account started without coins, so equality also shows that completing missions pays
    // nothing by itself; only a claim does.
    EXPECT_EQ(account.player.Coin, final.Lootbox->Coin);
    EXPECT_TRUE(DailyMissionRules::list(account, now).PlayerTakenDailyMissionFinalReward);
    auto again = DailyMissionRules::claimFinal(account, now);
    EXPECT_FALSE(again.Result);
    // A second claim has its own message, distinct from the one for a reward that is not ready
    // yet, and must leave the coins as they were.
    EXPECT_EQ(again.Message, DailyMissionRules::FinalTaken);
    EXPECT_EQ(account.player.Coin, final.Lootbox->Coin) << "granted once";
}

} // namespace
