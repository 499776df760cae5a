/*
 * Drives the account through its manager: balances, costs, lootboxes, level, input type, skins and
 * credentials. Most tests set a known state with syncResources or configure, run an operation,
 * then compare the account and the recorded analytics events. The event list builds up over a
 * test, so it is cleared wherever setup or an earlier step could have added to it. The table of
 * thresholds and the tutorial battle query are reached through static functions, and the tests
 * replace them as they go.
 */
#include "PlayerStateFixture.h"

#include <climits>
#include <functional>

namespace {

using Events = std::vector<std::string>;

class PlayerResourcesTest : public PlayerStateFixture {};

TEST_F(PlayerResourcesTest, EachResourceOperationChangesItsBalanceAndReportsItsFlow) {
    struct Case {
        // One operation, followed by the four balances expected after it and the single event it
        // must report. All four are checked so that a change to the wrong balance shows up too.
        std::function<void(PlayerPropsManager&)> operation;
        int coin, gem, tickets, xp;
        const char* event;
    };
    const std::vector<Case> cases = {
        {[](auto& p) { p.increaseCoin(50, "Shop", "Pack1"); }, 150, 20, 5, 300, "resource source Coin 50 Shop Pack1"},
        {[](auto& p) { p.increaseGem(7, "Chest", "Golden"); }, 100, 27, 5, 300, "resource source Gem 7 Chest Golden"},
        {[](auto& p) { p.increaseTicket(3, "Ad", "Event"); }, 100, 20, 8, 300, "resource source Ticket 3 Ad Event"},
        {[](auto& p) { p.increaseXp(120, "Battle", "Won"); }, 100, 20, 5, 420, "resource source XP 120 Battle Won"},
        {[](auto& p) { p.decreaseCoin(30, "Weapon", "Grenade"); }, 70, 20, 5, 300, "resource sink Coin 30 Weapon Grenade"},
        {[](auto& p) { p.decreaseGem(25, "Garage", "Skip"); }, 100, -5, 5, 300, "resource sink Gem 25 Garage Skip"},
        {[](auto& p) { p.decreaseTicket(1, "Battle", "1v1"); }, 100, 20, 4, 300, "resource sink Ticket 1 Battle 1v1"},
    };
    for (const Case& c : cases) {
        // The arguments are gems, coins and tickets, in that order: 20 gems, 100 coins, 5 tickets.
        // Xp is not part of the call and is reset on its own.
        props->syncResources(20, 100, 5);
        player().playerXp = 300;
        analytics->events.clear();
        c.operation(*props);
        EXPECT_EQ(player().coin, c.coin) << c.event;
        EXPECT_EQ(player().gem, c.gem) << c.event;
        EXPECT_EQ(player().tickets, c.tickets) << c.event;
        EXPECT_EQ(player().playerXp, c.xp) << c.event;
        EXPECT_EQ(analytics->events, Events{c.event});
    }
}

TEST_F(PlayerResourcesTest, CostsSpendTicketsCoinsAndGemsAndZeroAmountsGoUnreported) {
    props->syncResources(10, 200, 3);
    // The zero parts produce no event, so this cost adds a single coin line to the list checked
    // below.
    props->decreaseCost({.Coin = 50, .Gem = 0, .Ticket = 0}, "Battle", "1v1");
    EXPECT_EQ(player().coin, 150);
    EXPECT_EQ(player().gem, 10);
    EXPECT_EQ(player().tickets, 3);
    props->decreaseCost({.Coin = 1, .Gem = 2, .Ticket = 3}, "Realtime", "2v2");
    // One cost is reported in a fixed order: tickets, then coins, then gems.
    EXPECT_EQ(analytics->events, (Events{"resource sink Coin 50 Battle 1v1", "resource sink Ticket 3 Realtime 2v2",
                                         "resource sink Coin 1 Realtime 2v2", "resource sink Gem 2 Realtime 2v2"}));
    EXPECT_EQ(player().tickets, 0);

    analytics->events.clear();
    // Sync overwrites the balances without reporting, as they are the server's figures and not a
    // gain or a loss. It leaves 1 gem, 2 coins and 3 tickets, and a balance equal to the price
    // counts as enough.
    props->syncResources(1, 2, 3);
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_TRUE(props->hasCoin(2) && props->hasGem(1) && props->hasTicket(3) && props->hasCoin(0));
    EXPECT_FALSE(props->hasCoin(3) || props->hasGem(2) || props->hasTicket(4));
}

TEST_F(PlayerResourcesTest, BalancesGoNegativeButNeverWrap) {
    // Balances stop at the limits of int: INT_MAX - 5 plus 100 stays at INT_MAX, and the low end
    // works the same way. Inside that range nothing stops at zero, so 3 gems minus 10 gives -7.
    props->syncResources(0, INT_MAX - 5, 0);
    props->increaseCoin(100, "Test", "Big");
    EXPECT_EQ(player().coin, INT_MAX);
    props->syncResources(0, INT_MIN + 5, 0);
    props->decreaseCoin(100, "Test", "Big");
    EXPECT_EQ(player().coin, INT_MIN);
    props->syncResources(3, 0, 0);
    props->decreaseGem(10, "Test", "Overdraw");
    EXPECT_EQ(player().gem, -7);
}

TEST_F(PlayerResourcesTest, LootboxGrantsWhatItHoldsAndSkipsUnknownShells) {
    configure(R"({"weapons": [{"id": 7, "name": "MachineGun"}]})");
    common::duneforge::Lootbox box;
    box.Gem = 5;
    // Shell 7 is in the configuration and 499 is not. The unknown one leaves a log line but no
    // event, and it does not stop the rest of the box from being granted.
    box.Weapons = MessagePack::OrderedMap<std::int32_t, std::int32_t>{{7, 2}, {499, 3}};
    // The first two labels go with the currencies and the last two with the shells:
    // "LootboxWeapon" names the resource event and "WinChest" the design event.
    props->openLootbox(box, "Lootbox", "Golden", "LootboxWeapon", "WinChest");
    EXPECT_EQ(analytics->events,
              (Events{"resource source Gem 5 Lootbox Golden", "resource source WeaponCard 2 LootboxWeapon MachineGun",
                      "design Weapon:WeaponEarned:WinChest:MachineGun"}));
    EXPECT_EQ(player().gem, 5);
    EXPECT_EQ(props->getShellCount(7), 2);
    EXPECT_TRUE(log.contains("No shell with this id!"));

    analytics->events.clear();
    common::duneforge::Lootbox coinsAndTickets;
    coinsAndTickets.Coin = 40;
    coinsAndTickets.Ticket = 2;
    // The shell labels may be empty here because this box holds no weapons.
    props->openLootbox(coinsAndTickets, "FreeChest", "Daily", "", "");
    EXPECT_EQ(analytics->events, (Events{"resource source Coin 40 FreeChest Daily", "resource source Ticket 2 FreeChest Daily"}));
}

TEST_F(PlayerResourcesTest, LevelIsTheHighestIndexWhoseThresholdIsReached) {
    EXPECT_EQ(PlayerPropsManager::getLevelNumber(500), 0) << "no table yet";
    configure(R"({"levelXps": [0, 100, 250]})");
    // A threshold counts as reached when the xp equals it: 100 gives level 1, 249 is still 1 and
    // 250 gives 2. A fraction is not rounded up, so 99.9 stays at level 0, and xp above the last
    // threshold stays at the last index.
    const std::vector<std::pair<float, int>> cases = {{0, 0}, {99, 0}, {99.9f, 0}, {100, 1}, {249, 1},
                                                      {250, 2}, {10000, 2}, {-5, 0}};
    for (const auto& [xp, level] : cases) EXPECT_EQ(PlayerPropsManager::getLevelNumber(xp), level) << xp;
    player().playerXp = 260;
    EXPECT_EQ(props->getPlayerLevel(), 2);
    configure(R"({"levelXps": [50, 100]})");
    EXPECT_EQ(PlayerPropsManager::getLevelNumber(10), 0) << "below the first threshold";
}

TEST_F(PlayerResourcesTest, InputTypeFollowsTheTestSwitchTheGroupAndTheTutorialBattle) {
    struct Case {
        const char* inputUITestResult;
        const char* group;
        bool tutorialBattle;
        const char* expected;
    };
    // "onTest" lets the group decide: group-a gets redLine and group-b gets dots. A fixed
    // "redLine" or "dots" ignores the group, and the unknown value "other" ends as dots. A
    // tutorial battle comes before all of this and gives dots even for a fixed "redLine".
    const std::vector<Case> cases = {
        {"onTest", "group-a", false, "redLine"}, {"onTest", "group-b", false, "dots"},
        {"onTest", "group-a", true, "dots"},     {"redLine", "group-b", false, "redLine"},
        {"dots", "group-a", false, "dots"},      {"other", "group-a", false, "dots"},
        {"redLine", "group-a", true, "dots"},
    };
    for (const Case& c : cases) {
        configure(std::string(R"({"inputUITestResult": ")") + c.inputUITestResult + "\"}");
        player().group = c.group;
        // The query refers to the current table row, so each pass installs a new one, and the
        // empty query set after the loop drops the last.
        PlayerPropsManager::setTutorialBattleQuery([&] { return c.tutorialBattle; });
        EXPECT_EQ(props->getInputType(), c.expected) << c.inputUITestResult << " " << c.group << " " << c.tutorialBattle;
    }
    player().hasTurboMode = 1;
    // An empty query counts as no tutorial battle, so turbo mode depends on the account's flag
    // alone. During a tutorial battle it is off even when the flag is 1.
    PlayerPropsManager::setTutorialBattleQuery({});
    EXPECT_TRUE(props->GetTurboModeActive());
    PlayerPropsManager::setTutorialBattleQuery([] { return true; });
    EXPECT_FALSE(props->GetTurboModeActive());
    player().hasTurboMode = 0;
    PlayerPropsManager::setTutorialBattleQuery({});
    EXPECT_FALSE(props->GetTurboModeActive());
}

TEST_F(PlayerResourcesTest, AvatarsSkinsAndTheXpFactor) {
    player().playerBoughtAvatars = {0, 4};
    EXPECT_TRUE(props->hasAvatar(4));
    EXPECT_FALSE(props->hasAvatar(2));

    // No tank record exists yet for tank 3. Skin 0 is then the default that counts as owned, and a
    // purchase has no record to be stored in, so it changes nothing.
    player().currentTankId = 3;
    EXPECT_TRUE(props->hasTankSkin(0)) << "without a record of the current tank only skin 0 counts";
    EXPECT_FALSE(props->hasTankSkin(3));
    props->BuyTankSkin(3);
    EXPECT_FALSE(props->hasTankSkin(3)) << "nothing to buy into";

    common::duneforge::PlayerTankData tank;
    tank.TankID = 3;
    player().playerTanksData = {tank};
    EXPECT_TRUE(props->hasTankSkin(0));
    props->BuyTankSkin(3);
    // Skin 0 counts as owned while the record has no purchases. Once skin 3 is bought, the bought
    // skins decide, and 0 is not among them.
    EXPECT_FALSE(props->hasTankSkin(0));
    EXPECT_TRUE(props->hasTankSkin(3));

    // The duration is given in hours: 48 becomes a span of two days.
    props->setXpFactor(2.5f, 48);
    EXPECT_EQ(player().playerXpFactor.Factor, 2.5f);
    EXPECT_EQ(player().playerXpFactor.Duration, platform::TimeSpan::fromParts(2, 0, 0, 0));
}

TEST_F(PlayerResourcesTest, CredentialsAreSealedOrKeptInTheCredentialStore) {
    EXPECT_FALSE(PlayerPropsManager::getUsername());
    PlayerPropsManager::setUsername("sandstorm_10421");
    EXPECT_EQ(PlayerPropsManager::getUsername(), "sandstorm_10421");
    // Setting no value removes the stored one, and the getter then returns an empty optional
    // rather than an empty string. The password below behaves the same way.
    PlayerPropsManager::setUsername(std::nullopt);
    EXPECT_FALSE(PlayerPropsManager::getUsername());

    EXPECT_FALSE(PlayerPropsManager::getPassword()) << "no password: a guest account";
    PlayerPropsManager::setPassword("s3cret-pass");
    EXPECT_EQ(PlayerPropsManager::getPassword(), "s3cret-pass");
    PlayerPropsManager::setPassword(std::nullopt);
    EXPECT_FALSE(PlayerPropsManager::getPassword());

    PlayerPropsManager::setEmail("a@example.com");
    EXPECT_EQ(PlayerPropsManager::getEmail(), "a@example.com");
    // The mark is kept per lootbox id, so marking 42 leaves 43 unmarked.
    PlayerPropsManager::saveSkippedLootboxByGem(42);
    EXPECT_TRUE(PlayerPropsManager::isLootboxSkippedByGem(42));
    EXPECT_FALSE(PlayerPropsManager::isLootboxSkippedByGem(43));
    // The store is written out before its file is read, so that the search looks at the values
    // just set.
    store->flush();
    const std::string file = TempFolder::read(folder.file(platform::PreferenceStore::FileName));
    for (const char* plain : {"sandstorm_10421", "s3cret-pass", "a@example.com"})
        EXPECT_EQ(file.find(plain), std::string::npos) << plain;
}

} // namespace
