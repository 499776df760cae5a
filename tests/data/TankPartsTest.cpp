/*
 * Pins the rules for upgrading fuel, armour and motor of the current tank, and the daily limit on
 * interstitial ads. The tests write levels, upgrade states and XP straight into the player, load
 * costs through configuration text, and then ask PlayerPropsManager for values and permissions.
 * Starting an upgrade depends on four things together: the part's state, steps left, player level
 * and coins. The ad test moves the fixture's clock and follows the counter kept in the preference
 * store.
 */
#include "PlayerStateFixture.h"

#include "data/StorageKeys.h"

#include <fmt/format.h>

namespace {

using common::duneforge::PlayerTankData;
using common::duneforge::TankPart;
using common::duneforge::TankPartState;
using common::duneforge::TankPartUpgradeState;

constexpr auto ARMOR = TankPart::ARMOR;
constexpr auto MOTOR = TankPart::MOTOR;
constexpr auto FUEL = TankPart::FUEL;
constexpr auto PENDING = TankPartUpgradeState::PENDING;
constexpr auto READY = TankPartUpgradeState::READY;
constexpr auto NOT_STARTED = TankPartUpgradeState::NOT_STARTED;

// Upgrade steps: step i needs level i and 100 + 10 i coins; motor steps need levels 3 and 10.
std::string upgradeConfig(const std::string& extra = "") {
    std::string steps;
    // Gives 25 steps, 0 to 24, with a comma before all but the first; step 5, for example, costs
    // 150 coins at level 5.
    for (int i = 0; i < 25; ++i) steps += fmt::format("{}{{\"levelNeeded\": {}, \"coins\": {}}}", i ? "," : "", i, 100 + 10 * i);
    // The extra text lands after tankUpgrade, inside the outer object, so it must bring its own
    // leading comma.
    return fmt::format(R"({{"levelXps": [0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000],
        "tankUpgrade": {{"upgradeCosts": [{}], "motorUpgradeCosts": [{{"levelNeeded": 3, "coins": 900}},
                                                                    {{"levelNeeded": 10, "coins": 4000}}]}}{}}})",
                       steps, extra);
}

class TankPartsTest : public PlayerStateFixture {
protected:
    // The base goes first, since configure() and player() use the holder and props it creates. The
    // id 2 has to match the current record that tankOf() builds.
    void SetUp() override {
        PlayerStateFixture::SetUp();
        configure(upgradeConfig());
        player().currentTankId = 2;
        tankOf(0, 0, 0);
    }
    // The current tank (id 2) with these part levels, behind another owned tank.
    void tankOf(int fuel, int armor, int motor) {
        // The other tank stands first with fuel level 20, so a rule that took the first record
        // instead of matching the id would show up as a wrong fuel value. The list is replaced
        // whole, so a record fetched before this call must be fetched again.
        PlayerTankData other, current;
        other.TankID = 1;
        other.FuelLevel = 20;
        current.TankID = 2;
        current.FuelLevel = fuel;
        current.ArmorLevel = armor;
        current.MotorLevel = motor;
        player().playerTanksData = {other, current};
    }
    // Takes armour, motor, fuel, while tankOf() takes fuel, armour, motor; the arguments of a call
    // share one type, so a mix-up compiles.
    void states(TankPartUpgradeState armor, TankPartUpgradeState motor, TankPartUpgradeState fuel) {
        player().armorUpgradeState = armor;
        player().motorUpgradeState = motor;
        player().fuelUpgradeState = fuel;
    }
    void levelAndCoins(int level, int coins) {
        // levelXps rises by 100 per level, so level 4 is 400 XP, exactly on its threshold. The
        // table ends at 1000 XP, level 10.
        player().playerXp = level * 100;
        props->syncResources(0, coins, 0);
    }
};

// Fuel starts at 150 and gains 12 a level: 150 + 5 x 12 = 210. Motor has three plateaus, changing
// at levels 1 and 13. Armour grows in bands: 6 x 4 = 24 at level 6, then 4 x 8 more for 56 at
// level 10. Negative levels count as 0, and armour stays at 246 above 25. Fuel is read from the
// current tank, so it needs tankOf(); the other two take the level as an argument.
TEST_F(TankPartsTest, FuelMotorAndArmourFromPartLevelsWithTheDefaults) {
    for (const auto& [level, fuel] : std::vector<std::pair<int, float>>{{0, 150}, {5, 210}, {25, 450}}) {
        tankOf(level, 0, 0);
        EXPECT_FLOAT_EQ(props->getTankFuel(), fuel) << level;
    }
    EXPECT_FLOAT_EQ(props->getFuelMax(), 450);
    for (const auto& [level, motor] :
         std::vector<std::pair<int, float>>{{-1, 55}, {0, 55}, {1, 74.2f}, {12, 74.2f}, {13, 95}, {25, 95}}) {
        EXPECT_FLOAT_EQ(props->getTankMotor(level), motor) << level;
    }
    EXPECT_FLOAT_EQ(props->getMotorMax(), 95);
    for (const auto& [level, armor] :
         std::vector<std::pair<int, float>>{{-2, 0}, {0, 0}, {1, 4}, {6, 24}, {7, 32}, {10, 56}, {17, 126}, {25, 246}, {40, 246}}) {
        EXPECT_FLOAT_EQ(props->getArmorByUpgradeIndex(level), armor) << level;
    }
    EXPECT_FLOAT_EQ(props->getArmorMax(), 246);
    // The upgrade index moves on at 12, while the motor value above changes at 13: level 12 still
    // gives 74.2, but its next upgrade is already step 1.
    EXPECT_EQ(props->GetMotorUpgradeIndex(11), 0);
    EXPECT_EQ(props->GetMotorUpgradeIndex(12), 1);
}

TEST_F(TankPartsTest, UpgradeStepsLeftAndAppliedPerPart) {
    struct Case {
        int fuel, armor, motor;
        TankPart part;
        bool stepsLeft;
        int fuelAfter, armorAfter, motorAfter;
    };
    // Motor moves in two jumps, 0 to 12 to 25, and stays there; fuel and armour go up by 1.
    // upgradePart() has no cap of its own for those two: 25 becomes 26, so callers must ask
    // canUpgradeTankAnyMore() first. An unknown part reports steps left but changes no level.
    const std::vector<Case> cases = {
        {0, 0, 0, MOTOR, true, 0, 0, 12},      {0, 0, 12, MOTOR, true, 0, 0, 25},
        {0, 0, 25, MOTOR, false, 0, 0, 25},    {0, 24, 0, ARMOR, true, 0, 25, 0},
        {0, 25, 0, ARMOR, false, 0, 26, 0},    {24, 0, 0, FUEL, true, 25, 0, 0},
        {25, 0, 0, FUEL, false, 26, 0, 0},     {3, 0, 0, static_cast<TankPart>(9), true, 3, 0, 0},
    };
    for (const Case& c : cases) {
        tankOf(c.fuel, c.armor, c.motor);
        EXPECT_EQ(props->canUpgradeTankAnyMore(c.part), c.stepsLeft) << static_cast<int>(c.part);
        props->upgradePart(c.part);
        const PlayerTankData& t = *props->getPlayerCurrentTankData();
        EXPECT_EQ(t.FuelLevel, c.fuelAfter);
        EXPECT_EQ(t.ArmorLevel, c.armorAfter);
        EXPECT_EQ(t.MotorLevel, c.motorAfter);
    }
    tankOf(4, 5, 12);
    // 4 + 5 + 12; the other tank's fuel level 20 is not counted.
    EXPECT_EQ(props->getTotalUpgradesSum(), 21);
}

TEST_F(TankPartsTest, AServerMotorFirstUpgradeBelowTwelveStillStepsToTwelveAndThenStops) {
    configure(upgradeConfig(R"(, "motorFirstUpgrade": 10)"));
    tankOf(0, 0, 0);
    props->upgradePart(MOTOR);
    EXPECT_EQ(props->getPlayerCurrentTankData()->MotorLevel, 12);
    // Steps left are judged by the configured 10, so a motor at 12 has none although it is below
    // 25. ChangeMotorUpgrade() splits at the same value: 10 gives 10, 11 gives 25.
    EXPECT_FALSE(props->canUpgradeTankAnyMore(MOTOR));
    EXPECT_EQ(props->ChangeMotorUpgrade(10), 10);
    EXPECT_EQ(props->ChangeMotorUpgrade(11), 25);
}

TEST_F(TankPartsTest, StartGateNeedsAFreePartTheLevelStepsLeftAndTheCoins) {
    struct Case {
        TankPart part;
        int level, coins;
        int fuel, armor, motor;
        TankPartUpgradeState state;
        bool canStart;
    };
    // Limits are inclusive: fuel step 5 starts with exactly 150 coins and level 5, and fails with
    // 149 coins or level 4. Armour level 6 costs 100 + 6 x 10 = 160. PENDING blocks a part, READY
    // does not.
    const std::vector<Case> cases = {
        {FUEL, 5, 150, 5, 0, 0, NOT_STARTED, true},   // step 5: level 5, 150 coins
        {FUEL, 5, 149, 5, 0, 0, NOT_STARTED, false},  // short of coins
        {FUEL, 4, 999, 5, 0, 0, NOT_STARTED, false},  // short of level
        {FUEL, 10, 999, 5, 0, 0, PENDING, false},     // already running
        {FUEL, 10, 999, 5, 0, 0, READY, true},
        {FUEL, 10, 999, 25, 0, 0, NOT_STARTED, false}, // no steps left
        {ARMOR, 10, 160, 0, 6, 0, NOT_STARTED, true},
        {ARMOR, 10, 999, 0, 6, 0, PENDING, false},
        {MOTOR, 3, 900, 0, 0, 0, NOT_STARTED, true},  // motor step 0: level 3, 900 coins
        {MOTOR, 9, 4000, 0, 0, 12, NOT_STARTED, false}, // motor step 1 needs level 10
        {MOTOR, 10, 4000, 0, 0, 12, NOT_STARTED, true},
        {MOTOR, 10, 9999, 0, 0, 25, NOT_STARTED, false},
    };
    for (const Case& c : cases) {
        levelAndCoins(c.level, c.coins);
        tankOf(c.fuel, c.armor, c.motor);
        // Just the part asked about gets the state of the case; the others stay NOT_STARTED, so a
        // refusal cannot come from them.
        states(c.part == ARMOR ? c.state : NOT_STARTED, c.part == MOTOR ? c.state : NOT_STARTED,
               c.part == FUEL ? c.state : NOT_STARTED);
        EXPECT_EQ(props->canPlayerUpgradeTankPart(c.part), c.canStart)
            << static_cast<int>(c.part) << " level " << c.level << " coins " << c.coins;
    }
}

// At 0 XP the player is level 0, below the 24 that fuel step 24 needs. Armour level 25 lies past
// the last step, and the level gate lets it through; the steps-left rule is what stops that
// upgrade.
TEST_F(TankPartsTest, LevelGateOpensAboveLevel24AndClosesWithoutATable) {
    levelAndCoins(0, 0);
    tankOf(24, 25, 0);
    EXPECT_FALSE(props->isPlayerLevelEnoughForTankUpgrade(FUEL)) << "step 24 needs level 24";
    EXPECT_TRUE(props->isPlayerLevelEnoughForTankUpgrade(ARMOR)) << "above 24 the gate is open";
    // This text has no tankUpgrade, and the costs from SetUp must not linger: under them, fuel
    // step 0 would be open from level 0.
    configure(R"({"levelXps": [0, 100]})");
    tankOf(0, 0, 0);
    levelAndCoins(1, 99999);
    EXPECT_FALSE(props->isPlayerLevelEnoughForTankUpgrade(FUEL));
    EXPECT_FALSE(props->canPlayerUpgradeTankPart(FUEL));
    EXPECT_FALSE(props->canPlayerUpgradeOneOfTankParts());
}

TEST_F(TankPartsTest, AllPendingAndTheReadyStates) {
    tankOf(0, 0, 0);
    states(PENDING, PENDING, PENDING);
    EXPECT_TRUE(props->areAllUpgradesPending());
    states(PENDING, READY, PENDING);
    EXPECT_FALSE(props->areAllUpgradesPending());
    // The motor is still READY, but at level 25 it has no steps left, so "all pending" and "one
    // ready" are true together.
    tankOf(0, 0, 25);
    EXPECT_TRUE(props->areAllUpgradesPending()) << "a part without steps left counts as pending";
    EXPECT_TRUE(props->isAnUpgradeReady());
    EXPECT_TRUE(props->isUpgradeReady(MOTOR));
    EXPECT_FALSE(props->isUpgradeReady(FUEL));

    props->setUpgradeStateOfPlayer(TankPartState{.TankPart = ARMOR, .UpgradeLevel = 3, .State = READY, .EndTime = {}});
    // An unknown part falls through to fuel here, whereas upgradePart() ignores one.
    props->setUpgradeStateOfPlayer(TankPartState{.TankPart = static_cast<TankPart>(7), .UpgradeLevel = 0,
                                                 .State = READY, .EndTime = {}});
    EXPECT_EQ(player().armorUpgradeState, READY);
    EXPECT_EQ(player().fuelUpgradeState, READY);
    levelAndCoins(10, 99999);
    tankOf(0, 0, 0);
    // One startable part is enough: armour and motor are running while fuel is free.
    states(PENDING, PENDING, NOT_STARTED);
    EXPECT_TRUE(props->canPlayerUpgradeOneOfTankParts());
}

// Tank 9 is not among the records 1 and 2. Fuel falls back to its base of 150, the sum to 0 and
// the permissions to false, even with level and coins to spare. The final call has no expectation;
// it must simply return with no record to change.
TEST_F(TankPartsTest, WithoutARecordOfTheCurrentTankThePartRulesAnswerSafely) {
    player().currentTankId = 9;
    levelAndCoins(10, 99999);
    EXPECT_FALSE(props->getPlayerCurrentTankData());
    EXPECT_FLOAT_EQ(props->getTankFuel(), 150);
    EXPECT_FALSE(props->canUpgradeTankAnyMore(FUEL));
    EXPECT_FALSE(props->isPlayerLevelEnoughForTankUpgrade(ARMOR));
    EXPECT_FALSE(props->canPlayerUpgradeTankPart(MOTOR));
    EXPECT_EQ(props->getTotalUpgradesSum(), 0);
    props->upgradePart(FUEL);
}

// Under the defaults fuel level 5 gives 210 and motor level 12 gives 74.2. With no steps and empty
// armour lists, both fall to their base and the armour maximum to 0.
TEST_F(TankPartsTest, AServerCountOfZeroStepsGivesTheBaseValues) {
    configure(R"({"upgradesCount": 0, "armorUpgradeIndexes": [], "armorUpgradeValues": []})");
    tankOf(5, 5, 12);
    EXPECT_FLOAT_EQ(props->getTankFuel(), 150);
    EXPECT_FLOAT_EQ(props->getTankMotor(12), 55);
    EXPECT_FLOAT_EQ(props->getArmorMax(), 0);
    EXPECT_FALSE(props->canUpgradeTankAnyMore(FUEL));
}

// The daily interstitial cap, on the engine's local clock (UTC+3:30 here).
class InterstitialCapTest : public PlayerStateFixture {
protected:
    void SetUp() override {
        PlayerStateFixture::SetUp();
        clock->setOffset(platform::TimeSpan::fromParts(0, 3, 30, 0));
        configure(R"({"maxIntersAds": 2})");
    }
    // Sets the local time.
    void at(int day, int hour, int minute = 0) {
        // The offset is taken off to get UTC: 00:01 on the 22nd here is 20:31 UTC on the 21st. A
        // rule that compared UTC dates would therefore fail the test below.
        clock->set(platform::DateTime::fromCivil(2026, 12, day, hour, minute) - platform::TimeSpan::fromParts(0, 3, 30, 0));
    }
};

// Two ads on the 20th reach the cap of 2. On the 21st no whole day lies between, so the count
// stays; on the 22nd the 21st does, and the count is 0 again.
TEST_F(InterstitialCapTest, TheCountRestartsOnlyOnceADayLiesBetweenTheLastAdAndToday) {
    at(20, 21);
    EXPECT_FALSE(store->hasKey(StorageKeys::interstitialAdHelper));
    EXPECT_TRUE(props->canWatchInterstitialAd());
    EXPECT_TRUE(store->hasKey(StorageKeys::interstitialAdHelper)) << "the first read creates and saves the counter";
    EXPECT_TRUE(log.contains("[PlayerPropsManager] adsWatched: 0 last ad: 2026-12-20 21:00:00, max ads: 2"));
    props->interstitialAdWatched();
    at(20, 23);
    props->interstitialAdWatched();
    EXPECT_FALSE(props->canWatchInterstitialAd());
    at(21, 12);
    EXPECT_FALSE(props->canWatchInterstitialAd()) << "the next day keeps the count of an ad watched after midnight";
    at(22, 0, 1);
    EXPECT_TRUE(props->canWatchInterstitialAd());
    EXPECT_EQ(props->getLastWatchedAd().adsWatched, 0);
    props->interstitialAdWatched();
    const InterstitialAdHelper counter = props->getLastWatchedAd();
    EXPECT_EQ(counter.adsWatched, 1);
    EXPECT_EQ(counter.lastWatchedAdTime, platform::DateTime::fromCivil(2026, 12, 22, 0, 1));
}

} // namespace
