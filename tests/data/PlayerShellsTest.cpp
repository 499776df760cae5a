/*
 * Follows shells from the owned list to the battle list. Owned shells come in as id and count
 * pairs, are matched against the configured catalogue, and are changed by grants, purchases and
 * server syncs. Filling the battle list then picks those the current tank may use and caps each
 * count. Two orders have to be kept apart: the owned list stays in the order of arrival, while the
 * filled battle list is sorted by id.
 */
#include "PlayerStateFixture.h"

#include "data/Utility.h"

namespace {

using Events = std::vector<std::string>;
using Strings = std::vector<std::string>;
using WeaponMap = Player::WeaponMap;
using common::duneforge::GameEventType;
using common::duneforge::GameMode;

// Shell ids of the authored assets: 0 Simple, 1 HeavyShot, 2 Grenade, 5 Multinade, 7 MachineGun,
// 13 SimpleLaser, 45 HeavyHammer, 54 Nuke.
class PlayerShellsTest : public PlayerStateFixture {
protected:
    // The configuration has to be in place before any shells are set, since ids are looked up in
    // the catalogue. Tank 0 may use shells 0, 1, 2, 5 and its own 45, and tank 2 the common ones
    // and 54. The 20 turns set the threshold for having enough shells.
    void SetUp() override {
        PlayerStateFixture::SetUp();
        configure(R"({
            "weapons": [{"id": 0, "name": "Simple", "capacity": 10}, {"id": 1, "name": "HeavyShot", "capacity": 5},
                        {"id": 2, "name": "Grenade", "capacity": 4}, {"id": 5, "name": "Multinade", "capacity": 3},
                        {"id": 45, "name": "HeavyHammer", "capacity": 4}, {"id": 54, "name": "Nuke", "capacity": 2}],
            "commonWeapons": [0, 1, 2, 5],
            "tanks": [{"id": 0, "weapons": [45]}, {"id": 2, "weapons": [54]}],
            "turnsInRound": 20})");
    }
    // Replaces the whole owned list, so a table row starts without leftovers from the row before.
    void own(const WeaponMap& weapons) { player().setShells(weapons); }
};

TEST_F(PlayerShellsTest, OwnedShellsAreCountedAddedAndRemovedByShellId) {
    // The unknown id 999 is dropped with a log line, and the two known shells keep the order
    // given, 2 before 0.
    own({{2, 4}, {0, 12}, {999, 3}});
    EXPECT_EQ(counts(player().shellCounts), (Strings{"2:4", "0:12"}));
    EXPECT_TRUE(log.contains("!!! Shell with id 999 not found"));
    EXPECT_EQ(props->getShellCount(2), 4);
    EXPECT_EQ(props->getShellCount(5), 0) << "in the catalogue, not owned";
    EXPECT_EQ(props->getShellCount(999), 0);
    EXPECT_TRUE(log.contains("No shell with this id!"));

    // With a category and a true flag the grant reports a resource event and a design event. The
    // next call, with an empty category and false, reports the design event alone.
    props->increaseShell(5, "Lootbox", "Multinade", "WinChest", 3, true);
    props->increaseShell(2, "", "Grenade", "DailyReward", 2, false);
    // An unknown shell adds no entry and reports nothing.
    props->increaseShell(998, "Lootbox", "Ghost", "WinChest", 3, true);
    EXPECT_EQ(counts(player().shellCounts), (Strings{"2:6", "0:12", "5:3"}));
    EXPECT_EQ(analytics->events, (Events{"resource source WeaponCard 3 Lootbox Multinade",
                                         "design Weapon:WeaponEarned:WinChest:Multinade",
                                         "design Weapon:WeaponEarned:DailyReward:Grenade"}));

    props->decreaseShell(0, 5);
    // Shell 1 is not owned, so removing five of it does nothing and leaves no negative entry.
    props->decreaseShell(1, 5);
    // The sync changes counts of shells already owned and adds none: 2 drops from 6 to 1, the
    // unowned 1 is ignored, and 5, which is not mentioned, keeps its 3. The total is 1 + 7 + 3 =
    // 11.
    props->syncWeapons({{2, 1}, {1, 9}});
    EXPECT_EQ(counts(player().shellCounts), (Strings{"2:1", "0:7", "5:3"}));
    EXPECT_EQ(props->getTotalBulletsCount(), 11);
    EXPECT_TRUE(log.contains("Shells sum: 11"));
}

TEST_F(PlayerShellsTest, BuyingAShellSendsThePurchaseThenChargesAndAddsItLocally) {
    props->syncResources(0, 300, 0);
    // The price covers the whole purchase and not one shell: 300 coins minus 120 leaves 180 for
    // all six.
    props->buyShell("Grenade", 2, 120, 6);
    EXPECT_EQ(sends, (Strings{"BuyBullet 2 x6"}));
    EXPECT_EQ(player().coin, 180);
    EXPECT_EQ(props->getShellCount(2), 6);
    EXPECT_EQ(analytics->events,
              (Events{"resource sink Coin 120 Weapon Grenade", "design Weapon:WeaponEarned:Armory:Grenade"}));

    // Without a network layer the purchase is dropped with a log line; the local copy still changes.
    ServerSendHook::current().SendBuyBullet = nullptr;
    props->buyShell("Grenade", 2, 20, 1);
    EXPECT_TRUE(log.contains("[ServerSendHook] no network layer: BuyBullet 2 x1 not sent"));
    EXPECT_EQ(props->getShellCount(2), 7);
}

TEST_F(PlayerShellsTest, BattleShellsAreTheAllowedOwnedOnesCappedAndOrderedById) {
    struct Case {
        int tank;
        WeaponMap owned;
        Strings inBattle;
    };
    // In the first row 30 of shell 5 are cut to its cap of 3, and the result is in id order
    // although 5 came first. Shells with a count of zero are left out.
    const std::vector<Case> cases = {
        {0, {{5, 30}, {0, 3}}, {"0:3", "5:3"}},             // capped at the shell's countInRound
        {0, {{45, 2}, {54, 2}, {1, 0}}, {"45:2"}},          // 54 is another tank's, 1 is empty
        {2, {{45, 2}, {54, 9}, {2, 1}}, {"2:1", "54:2"}},   // the current tank's own shells join the common ones
        {7, {{45, 2}, {0, 1}}, {"0:1"}},                    // a tank not in the catalogue has none of its own
        {0, {}, {}},
    };
    for (const Case& c : cases) {
        player().currentTankId = c.tank;
        own(c.owned);
        props->fillInGameShells();
        EXPECT_EQ(counts(player().inGameShellCounts), c.inBattle) << "tank " << c.tank;
    }
    // An owned list that names a kind twice enters it once.
    player().currentTankId = 0;
    // The list is assigned directly because the same shell has to appear twice in it. The first
    // entry wins: the result is 2, not 4 and not the sum of 6.
    player().shellCounts = {ShellCount(props->findShellById(1), 2), ShellCount(props->findShellById(1), 4)};
    props->fillInGameShells();
    EXPECT_EQ(counts(player().inGameShellCounts), (Strings{"1:2"}));
}

TEST_F(PlayerShellsTest, EnoughShellsForABattleIsHalfTheTurns) {
    struct Case {
        WeaponMap owned;
        GameEventType event;
        GameMode mode;
        bool enough;
    };
    // Half of the 20 turns is 10, so 9 shells are too few, while 9 + 1 of two kinds are enough.
    // Training, Realtime and the single infinite weapon event pass with no shells at all.
    const std::vector<Case> cases = {
        {{{0, 9}}, GameEventType::NORMAL, GameMode::WithStranger, false},
        {{{0, 9}, {2, 1}}, GameEventType::NORMAL, GameMode::WithStranger, true},
        {{{0, 10}}, GameEventType::NORMAL, GameMode::WithFriend, true},
        {{{0, 10}, {1, 0}}, GameEventType::NORMAL, GameMode::Event, true},
        {{{54, 30}}, GameEventType::NORMAL, GameMode::WithStranger, false}, // not usable with tank 0
        {{}, GameEventType::NORMAL, GameMode::Training, true},
        {{}, GameEventType::NORMAL, GameMode::Realtime, true},
        {{}, GameEventType::SINGLE_INFINITE_WEAPON, GameMode::Event, true},
    };
    for (const Case& c : cases) {
        own(c.owned);
        EXPECT_EQ(props->doesPlayerHaveEnoughShells(c.event, c.mode), c.enough)
            << static_cast<int>(c.mode) << " with " << counts(player().shellCounts).size() << " kinds";
    }
    // This check has no threshold of turns: an empty list fails and one single shell passes.
    own({});
    EXPECT_FALSE(props->doesPlayerHaveOneShell());
    own({{2, 1}});
    EXPECT_TRUE(props->doesPlayerHaveOneShell());
}

TEST_F(PlayerShellsTest, BattleShellPicksAndInBattleSpending) {
    EXPECT_FALSE(props->getFirstHavingInGameShell());
    // Adding a count of zero still creates an entry. That gives the pick below something to fall
    // back on, whereas an empty list returns null.
    props->addInGameShell(0, 0);
    props->addInGameShell(2, 0);
    EXPECT_EQ(props->getFirstHavingInGameShell()->id, 0) << "none left: the first entry";
    props->addInGameShell(5, 2);
    // Shell 5 is last in the list but the first with a count above zero, so it is picked ahead of
    // the empty 0 and 2.
    EXPECT_EQ(props->getFirstHavingInGameShell()->id, 5);
    EXPECT_TRUE(props->hasInGameShell(*props->findShellById(5)));
    EXPECT_FALSE(props->hasInGameShell(*props->findShellById(0)));
    props->decreaseInGameShell(5, 2);
    // Shell 1 has no entry, so the call changes nothing. Shell 5, now spent, stays in the list
    // with a count of 0 instead of being removed.
    props->decreaseInGameShell(1, 2);
    EXPECT_FALSE(props->hasInGameShell(*props->findShellById(5)));
    EXPECT_EQ(counts(player().inGameShellCounts), (Strings{"0:0", "2:0", "5:0"}));
    props->removeAllInGameShells();
    EXPECT_TRUE(player().inGameShellCounts.empty());
}

TEST_F(PlayerShellsTest, ShellListsFromTextsAndFromWireCounts) {
    EXPECT_FALSE(props->shellsStringToShellCount(std::nullopt));
    EXPECT_FALSE(props->shellsStringToShellCount(""));
    // The text is read as pairs of id and count: 2 with 5, then 0 with 1. The trailing 7 has no
    // partner and is dropped.
    EXPECT_EQ(counts(*props->shellsStringToShellCount("2,5,0,1,7")), (Strings{"2:5", "0:1"}));
    // One part that is not a number makes the whole result empty, including the valid id before
    // it.
    EXPECT_FALSE(props->shellsStringToShellCount("2,x"));

    // Turning wire counts into a map skips the null entry but does not look at the catalogue, so
    // 999 survives. Turning the map into shell counts does look each id up, and there 999 is
    // dropped.
    const Utility::WeaponCounts wire = std::vector<std::optional<common::duneforge::WeaponCount>>{
        common::duneforge::WeaponCount{.ID = 5, .Count = 2}, std::nullopt,
        common::duneforge::WeaponCount{.ID = 999, .Count = 1}, common::duneforge::WeaponCount{.ID = 0, .Count = 4}};
    const WeaponMap map = Utility::convertWeaponCountsToDictionary(wire);
    EXPECT_EQ(map, (WeaponMap{{5, 2}, {999, 1}, {0, 4}}));
    EXPECT_TRUE(Utility::convertWeaponCountsToDictionary(std::nullopt).empty());
    EXPECT_EQ(counts(Utility::convertDictionaryToWeaponCounts(map)), (Strings{"5:2", "0:4"}));
    EXPECT_TRUE(Utility::convertDictionaryToWeaponCounts(std::nullopt).empty());
}

} // namespace
