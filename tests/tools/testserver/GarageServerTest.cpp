// The test server's garage requests: part upgrades on its stepped clock, and the refusals of upgrades,
// tanks and skins with their error types.
#include "tools/testserver/TestServer.h"

#include "BattleClient.h"

#include "platform/core/Log.h"
#include "protocol/game/AccountMessages.h"
#include "protocol/game/ShopMessages.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

using namespace common::duneforge;

// One client upgrades tank parts and shops on a server loaded from fixture files, with the balance
// overwritten to 1000 coins and 5 gems so that each charge or refusal can be worked out. The
// helpers start, skip and claim send one request for a part, and state picks one part out of the
// server's list. Upgrades finish only when the test advances the clock. The fixture function reads
// a file whole and yields an empty string if it cannot be opened; for the initial data, JSON
// parsing then throws in SetUp.
std::string fixture(const char* name) {
    std::ifstream in(std::string(DUNEFORGE_FIXTURES_DIR) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class GarageServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::setConsole(false);
        auto start = nlohmann::json::parse(fixture("InitialData.json")); // level 8, tank 0: armour 6, fuel 5, motor 12
        // Fixed here rather than taken from the file, because the tests subtract prices from
        // exactly these amounts.
        start["PlayerData"]["Coin"] = 1000;
        start["PlayerData"]["Gem"] = 5;
        TestServerOptions o{.gameDetails = fixture("GameDetails.json"), .initialData = start.dump()};
        o.manualClock = true;
        // The server's clock starts at base, so an upgrade's EndTime minus base is its waiting
        // time as long as the clock has not moved.
        o.manualClockUtcTicks = base.ticks();
        server = std::make_unique<TestServer>(std::move(o));
        server->start();
        client = std::make_unique<BattleClient>(server->gamePort());
    }
    void TearDown() override {
        // The client disconnects before its server is destroyed.
        client.reset();
        server.reset();
        platform::Log::setConsole(true);
    }
    // Returns a copy, so a state fetched earlier does not follow later changes. A part that is not
    // listed is recorded as a failure and a default state returned, since ASSERT cannot be used in
    // a function with a result.
    TankPartState state(TankPart part) {
        GetTankStateArgs ask;
        auto res = client->request<GetTankStateRes>(ask);
        for (const auto& s : res->TankPartStates.value())
            if (s && s->TankPart == part) return *s;
        ADD_FAILURE() << "no state";
        return {};
    }
    // Works for argument types that have a Part member. Neither type can be deduced from the call,
    // so both are named by start, skip and claim.
    template <class Res, class Args>
    std::unique_ptr<Res> ask(TankPart part) {
        Args args;
        args.Part = part;
        return client->request<Res>(args);
    }
    std::unique_ptr<StartTankUpgradeRes> start(TankPart part) { return ask<StartTankUpgradeRes, StartTankUpgradeArgs>(part); }
    std::unique_ptr<SkipTankUpgradeByGemRes> skip(TankPart part) { return ask<SkipTankUpgradeByGemRes, SkipTankUpgradeByGemArgs>(part); }
    std::unique_ptr<ClaimTankUpgradeRes> claim(TankPart part) { return ask<ClaimTankUpgradeRes, ClaimTankUpgradeArgs>(part); }

    const platform::DateTime base = platform::DateTime::fromCivil(2026, 12, 27, 10, 0, 0);
    std::unique_ptr<TestServer> server;
    std::unique_ptr<BattleClient> client;
};

TEST_F(GarageServerTest, AnUpgradeIsChargedRunsOnTheClockAndIsClaimedOnceReady) {
    EXPECT_EQ(state(TankPart::ARMOR).UpgradeLevel, 6);
    EXPECT_EQ(state(TankPart::MOTOR).UpgradeLevel, 12);
    const TankPartState fuel = state(TankPart::FUEL);
    EXPECT_EQ(fuel.UpgradeLevel, 5);
    EXPECT_EQ(fuel.State, TankPartUpgradeState::NOT_STARTED);

    auto started = start(TankPart::FUEL);
    ASSERT_TRUE(started && started->Result);
    // Coins is the price charged, not the balance left: 1000 - 750 gives the 250 coins read at the
    // end.
    EXPECT_EQ(started->Coins, 750); // the step from level 5
    ASSERT_TRUE(started->TankPartState);
    EXPECT_EQ(started->TankPartState->State, TankPartUpgradeState::PENDING);
    // The wait grows by a quarter per level. From level 5 it is 300 * 1.25^5, about 915.5 seconds.
    const double wait = 300.0 * std::pow(1.25, 5);
    EXPECT_NEAR(static_cast<double>((started->TankPartState->EndTime - base).ticks()),
                static_cast<double>(platform::TimeSpan::fromSeconds(wait).ticks()), 10'000) << "to the millisecond";

    // An upgrade already running on the part blocks a second start. The refusal charges nothing,
    // or the final balance would not be 250.
    auto again = start(TankPart::FUEL);
    EXPECT_FALSE(again->Result);
    EXPECT_EQ(again->ErrorType, ErrorType::GENERAL);
    EXPECT_FALSE(claim(TankPart::FUEL)->Result) << "not ready yet";

    // Advancing by exactly the computed wait is enough to make the part READY, but its level rises
    // only with the claim.
    server->advanceClock(wait);
    EXPECT_EQ(state(TankPart::FUEL).State, TankPartUpgradeState::READY);
    auto claimed = claim(TankPart::FUEL);
    ASSERT_TRUE(claimed->Result);
    EXPECT_EQ(claimed->TankPartState->UpgradeLevel, 6);
    EXPECT_EQ(state(TankPart::FUEL).UpgradeLevel, 6);
    // After the claim the part is ready for its next upgrade, so a second claim finds nothing to
    // hand out.
    EXPECT_EQ(state(TankPart::FUEL).State, TankPartUpgradeState::NOT_STARTED);
    EXPECT_FALSE(claim(TankPart::FUEL)->Result) << "claimed once";
    auto resources = client->request<GetPlayerResourcesRes>(GetPlayerResourcesArgs{});
    EXPECT_EQ(resources->Coins, 250);
}

TEST_F(GarageServerTest, RefusalsCarryTheErrorTheyStandFor) {
    auto poor = start(TankPart::ARMOR); // 906 coins, 1000 held
    ASSERT_TRUE(poor->Result);
    // 94 coins are left and this step costs 750. The error is about coins, so the armour upgrade
    // still running is not what stops another part.
    EXPECT_EQ(start(TankPart::FUEL)->ErrorType, ErrorType::NOT_ENOUGH_COIN);
    EXPECT_EQ(start(TankPart::MOTOR)->ErrorType, ErrorType::GENERAL) << "gated at 10";
    // The armour upgrade is running, so the 5 gems held are the reason for this refusal; skipping
    // fuel below fails because nothing was started.
    auto skipped = skip(TankPart::ARMOR);
    EXPECT_FALSE(skipped->Result);
    EXPECT_EQ(skipped->ErrorType, ErrorType::NOT_ENOUGH_GEM);
    EXPECT_FALSE(skip(TankPart::FUEL)->Result) << "nothing runs";

    BuyTankSkinArgs skin;
    skin.TankSkinID = 2; // 60 gems
    auto skinRes = client->request<BuyTankSkinRes>(skin);
    EXPECT_FALSE(skinRes->Result);
    EXPECT_EQ(skinRes->ErrorType, ErrorType::NOT_ENOUGH_GEM);
    EXPECT_TRUE(skinRes->Message);
    skin.TankSkinID = 1; // bought already
    EXPECT_EQ(client->request<BuyTankSkinRes>(skin)->ErrorType, ErrorType::GENERAL);

    BuyTankArgs tank;
    tank.TankID = 4; // level 15
    EXPECT_EQ(client->request<BuyTankRes>(tank)->ErrorType, ErrorType::GENERAL);
    tank.TankID = 1; // owned
    EXPECT_FALSE(client->request<BuyTankRes>(tank)->Result);

    // A shell the account cannot pay for is dropped; one it can is charged and added.
    BuyBulletArgs bullet;
    bullet.WeaponID = 54; // 250 coins, 94 held
    bullet.Count = 1;
    // Neither purchase has an answer. Both go out before the resources request on the same
    // connection, so its answer shows what became of them.
    client->post(bullet);
    bullet.WeaponID = 0; // 2 x 10
    bullet.Count = 2;
    client->post(bullet);
    auto resources = client->request<GetPlayerResourcesRes>(GetPlayerResourcesArgs{});
    // 74 coins remain: the 250 coin shell took nothing from the 94, and the two cheap ones took
    // 20.
    EXPECT_EQ(resources->Coins, 1000 - 906 - 20);
    ASSERT_TRUE(resources->Weapons->contains(0));
    // Bought shells add to the stock, so 27 after buying 2 means 25 were held before.
    EXPECT_EQ(*resources->Weapons->find(0), 27);
    EXPECT_FALSE(resources->Weapons->contains(54));
}

} // namespace
