// The test server's answers to the menu: purchases charged, granted or refused; prizes given once.
#include "tools/testserver/TestServer.h"

#include "WireClient.h"

#include "platform/core/Log.h"
#include "protocol/framework/SessionMessages.h"
#include "protocol/game/AccountMessages.h"
#include "protocol/game/AuthenticationMessages.h"
#include "protocol/game/FriendMessages.h"
#include "protocol/game/RewardMessages.h"
#include "protocol/game/ShopMessages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace common::duneforge;

namespace {

// Purchases, prizes and rewards are checked by comparing the account before and after a request:
// it changes by the configured amount, or not at all on a refusal. SetUp registers, logs in with
// the credentials it was given and authenticates as a guest, in that order on one connection, then
// looks up the player id by user name. Tests send requests through client and read balances
// through account, directly from the server. Prices and starting balances come from the fixture
// files, which the fixture function reads whole.
std::string fixture(const char* name) {
    std::ifstream in(std::string(DUNEFORGE_FIXTURES_DIR) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class MenuServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::setConsole(false);
        TestServerOptions o{.gameDetails = fixture("GameDetails.json"), .initialData = fixture("InitialData.json")};
        LeaderboardReward daily;
        daily.LeaderboardType = LeaderboardType::DAILY;
        daily.Rank = 2;
        // emplace creates the lootbox and returns a reference to it, so its coins can be set at
        // once.
        daily.Lootbox.emplace().Coin = 300;
        o.leaderboardRewards = {daily};
        server = std::make_unique<TestServer>(std::move(o));
        server->start();
        client = std::make_unique<WireClient>(server->gamePort());
        auto reg = client->call<Pelto::Common::RegisterRes>(Pelto::Common::RegisterArgs{});
        // A fatal failure in SetUp keeps the test body from running, so the tests can count on a
        // logged-in client and a valid playerId.
        ASSERT_TRUE(reg);
        Pelto::Common::LoginArgs login;
        // Login has to repeat the id and key that the registration just handed out.
        login.UserId = reg->UserId;
        login.AuthKey = reg->AuthKey;
        ASSERT_TRUE(client->call<Pelto::Common::LoginRes>(login));
        AuthenticationAsGuestArgs guest;
        guest.DeviceID = "phone-m";
        auto auth = client->call<AuthenticationAsGuestRes>(guest);
        ASSERT_TRUE(auth && auth->Username);
        playerId = server->playerIdOf(*auth->Username);
        // An id of 0 means that no account was found under this name.
        ASSERT_NE(playerId, 0);
    }
    void TearDown() override {
        client.reset();
        server.reset();
        platform::Log::setConsole(true);
    }
    // Returns a copy, so a snapshot taken before a purchase keeps its old balances for the
    // comparison.
    FullPlayerData account() const { return *server->accountOf(playerId); }
    // Packs paid in gems are bought without passing a token; a market pack needs one.
    std::unique_ptr<PurchaseRes> buy(const char* sku, std::optional<std::string> token = std::string()) {
        PurchaseArgs args;
        args.SKU = std::string(sku);
        args.Token = std::move(token);
        return client->call<PurchaseRes>(args);
    }

    std::unique_ptr<TestServer> server;
    std::unique_ptr<WireClient> client;
    std::int32_t playerId = 0;
};

TEST_F(MenuServerTest, APurchaseIsChargedAndGrantedOrRefusedWithItsReason) {
    const FullPlayerData before = account();
    auto bought = buy("gem_to_coin_2"); // 90 gems for 5000 coins: more than the 65 the kit has
    ASSERT_TRUE(bought);
    EXPECT_FALSE(bought->Result);
    EXPECT_EQ(bought->Error, "NOT_ENOUGH_GEM");
    // A refused purchase must leave the balance alone.
    EXPECT_EQ(account().Gem, before.Gem);

    bought = buy("gem_to_coin_1");
    ASSERT_TRUE(bought && bought->Result);
    ASSERT_TRUE(bought->ShopItem);
    EXPECT_EQ(bought->ShopItem->Coins, 1000);
    // 65 - 20 leaves 45 gems. That is why the 60 gem item below is refused, although the starting
    // balance would have covered it.
    EXPECT_EQ(account().Gem, before.Gem - 20);
    EXPECT_EQ(account().Coin, before.Coin + 1000);

    bought = buy("xp_factor_1"); // 60 gems: refused now
    EXPECT_EQ(bought->Error, "NOT_ENOUGH_GEM");
    bought = buy("gem_to_ticket_1");
    ASSERT_TRUE(bought && bought->Result);
    // The number of tickets is taken from the answer, so this checks that the account was given
    // what the answer promised.
    EXPECT_EQ(account().Ticket, before.Ticket + bought->ShopItem->Tickets);

    struct Refusal {
        const char* sku;
        std::optional<std::string> token;
        const char* error;
    };
    // The rows cover an unknown pack, a gem pack with a token that does not fit, and a market pack
    // with no usable token. The prefix market- alone is not enough: something has to follow it, as
    // in the accepted market-7731.
    for (const Refusal& r : {Refusal{"no_such_pack", "", "UNKNOWN_SKU"}, Refusal{"gem_to_coin_1", "forged", "INVALID_TOKEN"},
                             Refusal{"gem_pack_1", "", "INVALID_TOKEN"}, Refusal{"gem_pack_1", "market-", "INVALID_TOKEN"}}) {
        SCOPED_TRACE(r.error);
        auto refused = buy(r.sku, r.token);
        ASSERT_TRUE(refused);
        EXPECT_FALSE(refused->Result);
        EXPECT_EQ(refused->Error, r.error);
    }
    // A market pack is paid in the store: a token of the configured form grants it without a charge.
    const FullPlayerData beforeMarket = account();
    bought = buy("gem_pack_1", "market-7731");
    ASSERT_TRUE(bought && bought->Result);
    // The pack adds its 80 gems, and the unchanged coins show that nothing was charged in the
    // game.
    EXPECT_EQ(account().Gem, beforeMarket.Gem + 80);
    EXPECT_EQ(account().Coin, beforeMarket.Coin);
}

TEST_F(MenuServerTest, PrizesComeOnceAndRefundsAndVideosPayFromTheConfiguration) {
    const FullPlayerData before = account();
    // The kit's account took the Telegram prize already.
    GetSocialPrizeArgs telegram;
    telegram.Type = SocialType::TELEGRAM;
    auto taken = client->call<GetSocialPrizeRes>(telegram);
    ASSERT_TRUE(taken);
    EXPECT_FALSE(taken->Result);
    GetSocialPrizeArgs instagram;
    instagram.Type = SocialType::INSTAGRAM;
    auto first = client->call<GetSocialPrizeRes>(instagram);
    ASSERT_TRUE(first && first->Result);
    EXPECT_EQ(first->Type, SocialType::INSTAGRAM);
    EXPECT_EQ(first->Lootbox->Coin, 150);
    auto again = client->call<GetSocialPrizeRes>(instagram);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->Result) << "once per type";
    // The refused Telegram prize and the repeated Instagram one add nothing, so only one 150
    // arrives.
    EXPECT_EQ(account().Coin, before.Coin + 150);

    auto rewards = client->call<GetPlayerLeaderboardRewardsRes>(GetPlayerLeaderboardRewardsArgs{});
    ASSERT_TRUE(rewards && rewards->Rewards);
    // The single entry is the daily reward that SetUp configured.
    ASSERT_EQ(rewards->Rewards->size(), 1u);
    ClaimLeaderboardRewardArgs claim;
    // A reward is named by rank and type together. Changing only the type to WEEKLY below is
    // enough to miss it.
    claim.Rank = 2;
    claim.LeaderboardType = LeaderboardType::DAILY;
    auto claimed = client->call<ClaimLeaderboardRewardRes>(claim);
    ASSERT_TRUE(claimed && claimed->Result);
    EXPECT_EQ(claimed->Lootbox->Coin, 300);
    EXPECT_FALSE(client->call<ClaimLeaderboardRewardRes>(claim)->Result) << "a prize is claimed once";
    claim.LeaderboardType = LeaderboardType::WEEKLY;
    EXPECT_FALSE(client->call<ClaimLeaderboardRewardRes>(claim)->Result) << "nothing won there";
    // A claimed reward also leaves the list, which stays present but empty.
    EXPECT_TRUE(client->call<GetPlayerLeaderboardRewardsRes>(GetPlayerLeaderboardRewardsArgs{})->Rewards->empty());
    // 150 from the social prize and 300 from the leaderboard make 450; the video below adds 30 for
    // 480.
    EXPECT_EQ(account().Coin, before.Coin + 450);

    auto video = client->call<IncreaseCoinOnWatchedAdRes>(IncreaseCoinOnWatchedAdArgs{});
    ASSERT_TRUE(video);
    EXPECT_EQ(video->Coins, 30);
    EXPECT_EQ(account().Coin, before.Coin + 480);
    auto lost = client->call<GetLostWeaponsCostRes>(GetLostWeaponsCostArgs{});
    ASSERT_TRUE(lost && lost->Result);
    // No battle was played, so there are no lost shells to refund. The request still succeeds,
    // with a cost of 0.
    EXPECT_EQ(lost->Coin, 0);
    auto invited = client->call<CheckAnyoneSubmittedInviteCodesRes>(CheckAnyoneSubmittedInviteCodesArgs{});
    ASSERT_TRUE(invited && invited->Usernames);
    // Nobody else has joined this server, so no one can have submitted the player's invite code.
    EXPECT_TRUE(invited->Usernames->empty());
}

} // namespace
