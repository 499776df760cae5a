/*
 * Tests the holder that joins shell assets on disk with the configuration sent as JSON. Most tests
 * write small asset files into a temporary folder, create the holder, feed it a configuration and
 * then query it. The order is fixed: the assets must exist before the holder starts, because the
 * catalogue is built then, and a configuration afterwards changes values inside it but not its
 * members or order. The last test uses the real assets and the full fixture to check that the ids
 * they refer to fit together.
 */
#include "AnalyticsFixture.h"
#include "TempFolder.h"

#include "data/GameResourcesHolder.h"
#include "data/VideoAdManager.h"
#include "platform/core/Resources.h"
#include "platform/sdk/LocalVideoAd.h"

#include <filesystem>
#include <set>

namespace {

using nlohmann::json;

// An engine whose resource folder is a temporary one, with a holder built over it.
class GameResourcesHolderTest : public AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        // The resource root is static and shared by the whole process, so the old value is kept
        // and put back in TearDown for the tests that follow.
        oldRoot = platform::Resources::root();
        platform::Resources::setRoot(assets.path());
        // Made here so that tests which write no shells still give the holder a folder to load
        // from, just an empty one.
        std::filesystem::create_directories(assets.file("Shells"));
    }
    void TearDown() override {
        platform::Resources::setRoot(oldRoot);
        AnalyticsFixture::TearDown();
    }

    // Writes one asset file under the given name, which is also the name getShellAsset looks it up
    // by. Call it before makeHolder, since the holder loads the folder when it starts.
    void shellAsset(const std::string& name, int id, int levelNeeded, const std::string& nameEn = "") {
        json asset = {{"kind", "Shell_Default"}, {"id", id}, {"levelNeeded", levelNeeded}, {"shellNameEn", nameEn}};
        TempFolder::write(assets.file("Shells/" + name + ".json"), asset.dump());
    }
    GameResourcesHolder& makeHolder() {
        holder = platform::GameObject::create("Holder")->addComponent<GameResourcesHolder>();
        // One frame lets the new component start and fill its catalogue, so the reference returned
        // is ready for queries.
        engine->step();
        return *holder;
    }
    std::vector<int> catalogueIds() const {
        std::vector<int> ids;
        for (const auto& s : holder->shells) ids.push_back(s->id);
        return ids;
    }

    TempFolder assets;
    std::string oldRoot;
    // Not owned here: the component belongs to its game object.
    GameResourcesHolder* holder = nullptr;
};

TEST_F(GameResourcesHolderTest, CatalogueKeepsIdsUpTo500OrderedByAssetLevelWithTiesInLoadOrder) {
    shellAsset("A_Sub", 501, 0);
    shellAsset("B_Edge", 500, 3);
    shellAsset("C_Late", 7, 5);
    shellAsset("D_TieFirst", 9, 2);
    shellAsset("E_TieSecond", 4, 2);
    shellAsset("F_Start", 0, 0);
    makeHolder();
    // The asset levels behind this order are 0, 2, 2, 3 and 5. Ids 9 and 4 share level 2 and keep
    // the order they were loaded in, so the lower id does not go first. Id 501 is just over the
    // limit and left out, though it can still be found by asset name.
    EXPECT_EQ(catalogueIds(), (std::vector<int>{0, 9, 4, 500, 7}));
    EXPECT_FALSE(holder->getShellById(501));
    ASSERT_TRUE(holder->getShellAsset("A_Sub"));
    EXPECT_EQ(holder->getShellAsset("A_Sub")->id, 501);

    // A configuration that raises levels rewrites the assets but never reorders the catalogue.
    holder->setGameDetails(R"({"weapons": [{"id": 0, "name": "Zero", "levelNeeded": 40, "capacity": 3},
                                           {"id": 501, "name": "Sub", "damage": 9}]})");
    EXPECT_EQ(catalogueIds(), (std::vector<int>{0, 9, 4, 500, 7}));
    EXPECT_EQ(holder->getShellById(0)->levelNeeded, 40);
    EXPECT_EQ(holder->getShellAsset("A_Sub")->damage, 0.0f) << "sub-shells take no row of their own";
}

TEST_F(GameResourcesHolderTest, EditShellsCopiesTheServerStatsAndLeavesShellsWithoutARowAsTheyAre) {
    shellAsset("Listed", 3, 1, "AssetName");
    shellAsset("Unlisted", 8, 2, "OwnName");
    makeHolder();
    // Several names differ between the two sides: capacity becomes countInRound, damageR becomes
    // damageRange, and name replaces shellNameEn.
    holder->setGameDetails(R"({"weapons": [{"id": 3, "name": "Grenade", "levelNeeded": 6, "capacity": 10,
        "damageR": 220, "damage": 170, "childDamage": 5, "totalDamage": 340, "price": 20}]})");
    const auto listed = holder->getShellById(3);
    EXPECT_EQ(listed->shellNameEn, "Grenade");
    EXPECT_EQ(listed->levelNeeded, 6);
    EXPECT_EQ(listed->countInRound, 10);
    EXPECT_EQ(listed->damageRange, 220);
    EXPECT_EQ(listed->damage, 170.0f);
    EXPECT_EQ(listed->totalDamage, 340);
    EXPECT_EQ(listed->price, 20);
    const auto unlisted = holder->getShellById(8);
    EXPECT_EQ(unlisted->shellNameEn, "OwnName");
    EXPECT_EQ(unlisted->levelNeeded, 2);
    // These are stats the asset did not give, so they keep their zero values. One sum covers all
    // four.
    EXPECT_EQ(unlisted->price + unlisted->countInRound + unlisted->totalDamage + unlisted->damageRange, 0);
    EXPECT_EQ(unlisted->damage, 0.0f);
}

TEST_F(GameResourcesHolderTest, AConfigurationThatIsNotJsonKeepsThePreviousOneAndIsReported) {
    makeHolder();
    holder->setGameDetails(R"({"turnTime": 12, "levelXps": [0, 10]})");
    analytics->events.clear();
    // The text breaks off after the comma, so it is not valid JSON. Its readable turnTime of 30
    // must not be taken over either.
    holder->setGameDetails(R"({"turnTime": 30,)");
    EXPECT_EQ(holder->gameDetails.turnTime, 12.0f);
    EXPECT_EQ(holder->levelXpArray, (std::vector<int>{0, 10}));
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0],
              "error critical PlayerId: 7\nGameResourcesHolder: the configuration was not taken: "
              "configuration text is not valid JSON");
    // A valid text replaces the configuration whole.
    holder->setGameDetails("{}");
    // Fields the new text leaves out return to their defaults: turnTime becomes 20 and does not
    // stay at 12.
    EXPECT_EQ(holder->gameDetails.turnTime, 20.0f);
    EXPECT_TRUE(holder->levelXpArray.empty());
}

TEST_F(GameResourcesHolderTest, XpThresholdsAroundAndBeyondTheTable) {
    makeHolder();
    holder->setGameDetails(R"({"levelXps": [0, 100, 250, 450]})");
    struct Case {
        int level, previous, next, nextOfNext;
    };
    // Previous reads index level - 1, next reads level + 1 and next of next reads level + 2. Level
    // 1 thus gives 0, 250 and 450. Past the end of the table, next is twice the last threshold,
    // 900, and next of next is four times it, 1800, as level 3 shows for both. Level 0 has a
    // previous value of 0, and a negative level gives 0 throughout.
    const std::vector<Case> cases = {
        {0, 0, 100, 250}, {1, 0, 250, 450}, {2, 100, 450, 1800}, {3, 250, 900, 1800}, {4, 450, 900, 1800},
        {-3, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(holder->getPreviousLevelXp(c.level), c.previous) << c.level;
        EXPECT_EQ(holder->getNextLevelXp(c.level), c.next) << c.level;
        EXPECT_EQ(holder->getNextOfNextLevelXp(c.level), c.nextOfNext) << c.level;
    }
    // Running past the end with the two next lookups is normal near the top level and is not
    // reported, unlike the previous lookup below.
    EXPECT_TRUE(analytics->events.empty());
    // A level past the table's end gives its last threshold and a critical event.
    EXPECT_EQ(holder->getPreviousLevelXp(9), 450);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_NE(analytics->events[0].find("level 9 is past the XP table of 4 levels"), std::string::npos);

    // With an empty table there is no last threshold to extend, so all three lookups give 0.
    holder->setGameDetails("{}");
    EXPECT_EQ(holder->getPreviousLevelXp(2) + holder->getNextLevelXp(2) + holder->getNextOfNextLevelXp(2), 0);
}

TEST_F(GameResourcesHolderTest, BadgesClampTheLevelAndTankLookupsAnswerForUnknownIds) {
    makeHolder();
    // Levels are held between 0 and 30, so the result is always one of the numbered badges.
    EXPECT_EQ(holder->getBadge(-3), "Badges/Badge0");
    EXPECT_EQ(holder->getBadge(7), "Badges/Badge7");
    EXPECT_EQ(holder->getBadge(999), "Badges/Badge30");
    EXPECT_EQ(holder->clampBadge(999), GameResourcesHolder::badgeCount - 1);

    // The second entry repeats id 2 with a speed of 9, to show which of the two a lookup finds.
    holder->setGameDetails(R"({"tanks": [{"id": 2, "speed": 1.5, "size": 1.1, "fuelUsage": 3, "weapons": [41, 54],
                                          "skins": [{"id": 0, "spriteName": "Steel"}, {"id": 4, "spriteName": "Lava"}]},
                                         {"id": 2, "speed": 9}]})");
    EXPECT_EQ(holder->getTankSpeed(2), 1.5f) << "the first entry of an id wins";
    EXPECT_EQ(holder->getTankScale(2), 1.1f);
    EXPECT_EQ(holder->getTankFeulDecrementAmount(2), 3);
    EXPECT_EQ(holder->getTankSpecialWeapons(2), (std::vector<int>{41, 54}));
    // The skin is found by its own id and not by position: id 4 is the second in the list. A skin
    // or tank that does not exist gives an empty result.
    EXPECT_EQ(holder->getTankSkinNameWithId(2, 4), "Lava");
    EXPECT_FALSE(holder->getTankSkinNameWithId(2, 1));
    EXPECT_FALSE(holder->getTankSkinNameWithId(8, 0));
    // Numeric lookups answer 0 for an unknown tank, so a caller that has to tell the cases apart
    // needs findTankWithId.
    EXPECT_EQ(holder->getTankSpeed(8) + holder->getTankScale(8), 0.0f);
    EXPECT_EQ(holder->getTankFeulDecrementAmount(8), 0);
    EXPECT_TRUE(holder->getTankSpecialWeapons(8).empty());
    EXPECT_FALSE(holder->findTankWithId(8));
}

TEST_F(GameResourcesHolderTest, SetGameDetailsSetsUpTheAdServicesInPriorityOrderAndSurvivesTheirFailure) {
    std::vector<std::string> made;
    // Notes each name before it can throw, so the list shows the order of attempts, including the
    // failed one.
    VideoAdManager::setAdapterFactory([&](const std::string& name) -> std::shared_ptr<platform::IVideoAd> {
        made.push_back(name);
        if (name == "deema") throw std::runtime_error("no network");
        return std::make_shared<platform::LocalVideoAd>("Tapsell");
    });
    // The ad manager is created before the configuration arrives, because setGameDetails passes
    // the ad services on to it.
    platform::GameObject::create("Ads")->addComponent<VideoAdManager>();
    makeHolder();
    holder->setGameDetails(R"({"videoAdServices": [{"name": "deema", "enabled": true, "priority": 2},
                                                   {"name": "tapsell", "enabled": true, "priority": 1}],
                               "turnTime": 15})");
    // The factory refers to the local list, so it is removed before that list goes out of scope.
    VideoAdManager::setAdapterFactory({});
    EXPECT_EQ(made, (std::vector<std::string>{"tapsell", "deema"}));
    ASSERT_EQ(holder->gameDetails.videoAdServices.size(), 2u);
    // The stored list is reordered as well: the entry with priority 1 comes first although the
    // text names it second.
    EXPECT_EQ(holder->gameDetails.videoAdServices[0].name, "tapsell");
    EXPECT_TRUE(holder->gameDetails.videoAdServices[0].service);
    // The ad failure did not cost the rest of the configuration.
    EXPECT_EQ(holder->gameDetails.turnTime, 15.0f);
}

TEST_F(GameResourcesHolderTest, TheAuthoredShellAssetsFormACompleteCatalogue) {
    // Replaces the temporary root set in SetUp, and has to come before the holder is made.
    // TearDown restores the original root either way.
    platform::Resources::setRoot(std::string(DUNEFORGE_SOURCE_DIR) + "/assets");
    makeHolder();
    holder->setGameDetails(TempFolder::read(std::string(DUNEFORGE_FIXTURES_DIR) + "/GameDetails.json"));
    std::set<int> ids;
    for (const auto& shell : holder->shells) {
        // The insertion reports false for an id already in the set, which would make lookups by id
        // ambiguous.
        EXPECT_TRUE(ids.insert(shell->id).second) << "duplicate id " << shell->id;
        EXPECT_FALSE(shell->kind.empty()) << shell->assetName;
        EXPECT_FALSE(shell->shellName.empty()) << shell->assetName;
        EXPECT_GT(shell->countInRound, 0) << shell->assetName << ": the fixture's weapons table has its row";
    }
    EXPECT_GE(holder->shells.size(), 40u);
    // Every weapon row of the fixture and every shell a tank or the tutorial names is in the catalogue.
    for (const Weapon& w : holder->gameDetails.weapons) EXPECT_TRUE(holder->getShellById(w.id)) << w.id;
    for (const Tank& t : holder->gameDetails.tanks)
        for (int id : t.weapons) EXPECT_TRUE(holder->getShellById(id)) << id;
    for (int id : holder->gameDetails.tutorialShells) EXPECT_TRUE(holder->getShellById(id)) << id;
    for (int id : holder->gameDetails.commonWeapons) EXPECT_TRUE(holder->getShellById(id)) << id;
    // Every sub-shell an asset names is a loaded asset.
    for (const auto& shell : holder->shells) {
        for (const char* key : {"subShell", "rollerShell", "revRollerShell", "fakeSubShell"}) {
            const auto it = shell->assetData.find(key);
            // The sub-shell keys are optional, so a shell without one is skipped.
            if (it == shell->assetData.end()) continue;
            const auto sub = holder->getShellAsset(it->get<std::string>());
            ASSERT_TRUE(sub) << shell->assetName << " names " << *it;
            // Sub-shells need ids above the catalogue limit, or they would be listed among the
            // catalogue's own shells.
            EXPECT_GT(sub->id, GameResourcesHolder::maxCatalogueShellId) << sub->assetName;
        }
    }
}

} // namespace
