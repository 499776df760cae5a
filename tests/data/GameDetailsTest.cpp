/*
 * Checks how the game configuration is read from JSON text and written back. Most tests parse a
 * text, turn the result into JSON again and compare that with an expected value through one
 * recursive comparison, which treats numbers as 32-bit floats and names the path of the first
 * difference. The inputs run from an empty object, which shows the defaults, through a full
 * fixture and single badly typed fields, to texts refused as a whole. The line between them
 * matters: a bad field costs only its own value, while a text that is not an object, or is too
 * long, gives no configuration.
 */
#include "TempFolder.h"

#include "data/GameDetails.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// The fixture directory is a macro supplied by the build, so the test does not depend on the
// working directory it is started from.
std::string fixtureText() { return TempFolder::read(std::string(DUNEFORGE_FIXTURES_DIR) + "/GameDetails.json"); }

// Parses a text that is expected to be accepted. A refusal is recorded as a test failure together
// with the parser's message, and a default configuration is returned so the caller can carry on.
// The fatal ASSERT macros cannot be used here, as they need a function that returns void.
GameDetails parsed(const std::string& text) {
    std::string error;
    auto details = GameDetails::parse(text, &error);
    EXPECT_TRUE(details) << error;
    return details ? *details : GameDetails{};
}

// Equal JSON values, numbers compared as the 32-bit floats most fields hold.
::testing::AssertionResult sameJson(const json& expected, const json& actual, const std::string& path) {
    // Numbers are handled before the type check because the JSON library keeps integers and
    // floating-point values as different types. A default written as 20 must still equal 20.0.
    if (expected.is_number() && actual.is_number()) {
        const double e = expected.get<double>(), a = actual.get<double>();
        // A float field set to 1.4 is really about 1.39999998, which is off by 2.4e-8 and outside
        // the relative tolerance of 1.4e-9, but both sides round to the same float. The tolerance
        // helps where two nearly equal doubles round to neighbouring floats. For an expected 0 it
        // is 0.
        if (static_cast<float>(e) == static_cast<float>(a) || std::fabs(e - a) <= 1e-9 * std::fabs(e)) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << path << ": " << e << " != " << a;
    }
    // From here on the types are equal, so the branches below need to test only the expected side.
    if (expected.type() != actual.type()) {
        return ::testing::AssertionFailure() << path << ": " << expected.dump() << " != " << actual.dump();
    }
    if (expected.is_array()) {
        // Checked first so that the index below stays inside the actual array. Order counts: the
        // same elements in another order are a difference.
        if (expected.size() != actual.size()) return ::testing::AssertionFailure() << path << ": lengths differ";
        for (size_t i = 0; i < expected.size(); ++i) {
            // The path grows with each level, giving for example
            // "GameDetails.tanks[2].skins[1].cost.Coin", so a mismatch deep in the fixture can be
            // found from the message alone.
            auto r = sameJson(expected[i], actual[i], path + "[" + std::to_string(i) + "]");
            if (!r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (expected.is_object()) {
        // Equal sizes, together with every expected key being found, prove that the two key sets
        // are the same. Without this check an extra key in the actual object would go unnoticed.
        if (expected.size() != actual.size()) {
            return ::testing::AssertionFailure() << path << ": keys differ: " << expected.dump() << " vs " << actual.dump();
        }
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            // The key must be known to exist before the lookup, because indexing a const JSON
            // object with a missing key is undefined behaviour in this library.
            if (!actual.contains(it.key())) return ::testing::AssertionFailure() << path << "." << it.key() << " missing";
            auto r = sameJson(it.value(), actual[it.key()], path + "." + it.key());
            if (!r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    // Only strings, booleans and nulls are left here, and they must match exactly.
    if (expected == actual) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path << ": " << expected.dump() << " != " << actual.dump();
}

// The table pins each default by its JSON key, so changing a default, or adding or renaming a
// field, means changing a row here as well. The values are raw strings of JSON, with a named
// delimiter that lets quotes and brackets stand unescaped.
TEST(GameDetailsTest, EmptyObjectGivesEveryDocumentedDefault) {
    // Arrays without a default read as empty; records without one are absent (null).
    const std::vector<std::pair<std::string, std::string>> defaults = {
        {"badgeNames", R"json([])json"},
        {"weapons", R"json([])json"},
        {"shop", R"json(null)json"},
        {"leaderboard", R"json(null)json"},
        {"timeToGemUnits", R"json([])json"},
        {"timeValue", R"json(null)json"},
        {"levelForTankUpgrade", R"json([])json"},
        {"levelXps", R"json([])json"},
        {"winXp", R"json(100)json"},
        {"drawXp", R"json(50)json"},
        {"inGameXp", R"json(100)json"},
        {"videoAdCoins", R"json(30)json"},
        {"instagramUrl", R"json("")json"},
        {"telegramUrl", R"json("")json"},
        {"winCoinFloor", R"json(0)json"},
        {"drawCoinFloor", R"json(0)json"},
        {"loseCoinFloor", R"json(0)json"},
        {"winCoinMultiplier", R"json(0)json"},
        {"drawCoinMultiplier", R"json(0)json"},
        {"loseCoinMultiplier", R"json(0)json"},
        {"turnTime", R"json(20.0)json"},
        {"invitationPrize", R"json(300)json"},
        {"dailyRewardCoins", R"json([])json"},
        {"dailyRewardGems", R"json([])json"},
        {"dailyRewardTickets", R"json([])json"},
        {"menuLootboxInfos", R"json(null)json"},
        {"tankUpgrade", R"json(null)json"},
        {"instagramPrize", R"json(150)json"},
        {"telegramPrize", R"json(150)json"},
        {"cancelRevengeWaitTime", R"json(6.0)json"},
        {"upgradesCount", R"json(25)json"},
        {"motorUpgradesCount", R"json(2)json"},
        {"maxFuel", R"json(300.0)json"},
        {"maxMotor", R"json(40.0)json"},
        {"motorFirstUpgrade", R"json(12)json"},
        {"defaultArmor", R"json(0)json"},
        {"defaultFuel", R"json(150.0)json"},
        {"defaultMotor", R"json(55.0)json"},
        {"damageRangeDivider", R"json(100.0)json"},
        {"trainingTurnTime", R"json(180.0)json"},
        {"turnsInRound", R"json(20)json"},
        {"shareSubject", R"json("تانک بازی آنلاین")json"},
        {"shareBody", R"json("بازی باحال دونفورج رو همین الان دانلود کن تا با هم آنلاین بازی کنیم\n\n")json"},
        {"levelNeededFor2vs2", R"json(4)json"},
        {"tutorialPhases", R"json(1)json"},
        {"videoAdServices", R"json([])json"},
        {"notEnoughBulletsText", R"json("قبل از ورود به بازی باید خشاب هات رو پر کنی.")json"},
        {"pushTopic", R"json("news")json"},
        {"winChestTimeInSec", R"json(3600)json"},
        {"chestIsReadyBody", R"json("صندوق جایزه مهمات آماده باز شدنه فرمانده!")json"},
        {"dailyRewardIsReadyBody", R"json("تسلیحات روزانه رسیدن و آماده انتقال به اسلحهخانه هستن!")json"},
        {"notShowingUp1Body", R"json("تانکهای دشمن محاصرهمون کردن فرمانده! منتظر فرمان شما هستیم برای حمله.")json"},
        {"notShowingUp2Body", R"json("سربازها بدون فرمانده نمیتونن بجنگن! بهت نیاز داریم فرمانده! برگرد و نیروهامون رو رهبری کن.")json"},
        {"upgradeIsReadyBody", R"json("فرمانده ارتقا دادن تانک تموم شد. بریم باهاش دشمن رو نابود کنیم.")json"},
        {"battleRequestsLoopWaitTime", R"json(4)json"},
        {"enableIgl", R"json(false)json"},
        {"iglWeapMin", R"json(2)json"},
        {"iglWeapMax", R"json(4)json"},
        {"iglEachWeapMin", R"json(1)json"},
        {"iglEachWeapMax", R"json(3)json"},
        {"connectWait", R"json(7.0)json"},
        {"friendlyBattleXpFactor", R"json(0.1)json"},
        {"sendIAmConnectedRate", R"json(5)json"},
        {"checkEnemyIsConnectedRate", R"json(20)json"},
        {"checkIfIWasDisconnectedRate", R"json(25)json"},
        {"telegramPackageName", R"json("org.telegram.messenger")json"},
        {"telegramXPackageName", R"json("org.thunderdog.challegram")json"},
        {"instagramPackageName", R"json("com.instagram.android")json"},
        {"perfectShoots", R"json("BPPPBPPPBP")json"},
        {"moderateShoots", R"json("BPBBPBPBPP")json"},
        {"noobShoots", R"json("BPBBBPBBPB")json"},
        {"pShotAngMinNo", R"json(3.0)json"},
        {"pShotAngMaxNo", R"json(6.0)json"},
        {"pShotPowMinNo", R"json(100)json"},
        {"pShotPowMaxNo", R"json(200)json"},
        {"bShotAngMinNo", R"json(25.0)json"},
        {"bShotAngMaxNo", R"json(35.0)json"},
        {"bShotPowMinNo", R"json(300)json"},
        {"bShotPowMaxNo", R"json(500)json"},
        {"weapEvXpFac", R"json(1.0)json"},
        {"sessionLengthUpdateRatio", R"json(1)json"},
        {"afterHackWeaponPrizeAmout", R"json(40)json"},
        {"criticalHitFactor", R"json(1.4)json"},
        {"rateRequestLevels", R"json([5, 9, 20])json"},
        {"changeUsernameRequestLevels", R"json([4])json"},
        {"saveAccountRequestLevels", R"json([10])json"},
        {"armorUpgradeIndexes", R"json([6, 10, 17, 25])json"},
        {"armorUpgradeValues", R"json([4, 8, 10, 15])json"},
        {"iglTurnsToRemain", R"json(4)json"},
        {"dDTurnsToRemain", R"json(4)json"},
        {"saveAccountReward", R"json(200)json"},
        {"enable2vs2", R"json(true)json"},
        {"broadcastDestructionsWait", R"json(2)json"},
        {"appPauseDcTime", R"json(35.0)json"},
        {"tutorialShells", R"json([5, 0, 30, 54, 45, 13])json"},
        {"suppurtEmail", R"json("support@duneforge.app")json"},
        {"inputUITestResult", R"json("onTest")json"},
        {"showDisconnectWait", R"json(2.0)json"},
        {"dotsNumber", R"json(14)json"},
        {"dotsSpacing", R"json(0.03)json"},
        {"avatars", R"json([])json"},
        {"tankSkins", R"json([])json"},
        {"friendlyBattleTimeoutTime", R"json(10)json"},
        {"turboModeData", R"json(null)json"},
        {"tanks", R"json([])json"},
        {"commonWeapons", R"json([])json"},
        {"initialCoin", R"json(100)json"},
        {"initialGem", R"json(100)json"},
        {"chatItems", R"json([])json"},
        {"adTicketReward", R"json(5)json"},
        {"gameCosts", R"json(null)json"},
        {"getFriendsRate", R"json(10.0)json"},
        {"maxIntersAds", R"json(5)json"},
        {"AfterBattleIntersAdDelay", R"json(1.0)json"},
        {"realtime1vs1MinLevel", R"json(8)json"},
        {"realtime2vs2MinLevel", R"json(8)json"},
    };
    // Going through text and back gives the comparison what a reader of the written configuration
    // would get, not the in-memory value.
    const json actual = json::parse(parsed("{}").toJson().dump());
    // The size check catches a field without a row, and the key check in the loop catches a row
    // without a field.
    ASSERT_EQ(actual.size(), defaults.size()) << "every configuration field has a row here";
    for (const auto& [key, expected] : defaults) {
        ASSERT_TRUE(actual.contains(key)) << key;
        // The expected text is parsed too, so the two "\n" at the end of shareBody, which a raw
        // string leaves as backslash and letter, become real line breaks before the comparison.
        EXPECT_TRUE(sameJson(json::parse(expected), actual[key], key));
    }
}

TEST(GameDetailsTest, FullFixtureFillsEveryFieldAndNestedRecord) {
    const std::string text = fixtureText();
    const GameDetails details = parsed(text);
    // Written back, the configuration is the fixture itself: no field or nested member was left out.
    EXPECT_TRUE(sameJson(json::parse(text), json::parse(details.toJson().dump()), "GameDetails"));

    // The direct lookups below add what a round trip cannot show. Two members swapped in both
    // reading and writing would still give the same text, and a fixture with empty lists could
    // still match itself.
    EXPECT_GE(details.weapons.size(), 40u);
    // Optional records are asserted before they are dereferenced, so an absent one ends the test
    // with a message.
    ASSERT_TRUE(details.tankUpgrade);
    EXPECT_EQ(details.tankUpgrade->upgradeCosts.size(), 25u);
    EXPECT_EQ(details.tankUpgrade->motorUpgradeCosts.size(), 2u);
    ASSERT_TRUE(details.shop);
    EXPECT_EQ(details.shop->gemToTicketPacks.at(0).Tickets, 5);
    EXPECT_EQ(details.tanks.at(2).skins.at(1).cost.Coin, 5000);
    ASSERT_TRUE(details.turboModeData);
    // 1.3 has no exact binary form, so the comparison allows a few units in the last place.
    EXPECT_FLOAT_EQ(details.turboModeData->turboModeDamageFactor2VS2, 1.3f);
    EXPECT_EQ(details.timeToGemUnits.size(), 4u);
    EXPECT_EQ(details.levelXps.front(), 0);
}

// Each case gives a small text, the one field to look at and the value it should have afterwards.
// Where the text is of no use for that field, the expected value is the default.
TEST(GameDetailsTest, NullOrWrongTypedFieldsKeepTheirDefaults) {
    struct Case {
        const char* text;
        std::string key;
        const char* expected;
    };
    // An integer field takes 3.0 but not 2.5, true, or 3000000000, which is above the 32-bit limit
    // of 2147483647. A list is taken whole or not at all: one bad element in [1, "x"] brings back
    // the default, while an empty list is a valid value. Inside a record, a bad member loses only
    // itself, so a weapon with id "x" keeps its damage of 5 and gets id 0. An element that is not
    // a record, such as the 7, empties the weapons list.
    const std::vector<Case> cases = {
        {R"({"turnTime": "fast"})", "turnTime", "20"},
        {R"({"turnTime": null})", "turnTime", "20"},
        {R"({"turnTime": 12.5})", "turnTime", "12.5"},
        {R"({"upgradesCount": 2.5})", "upgradesCount", "25"},
        {R"({"upgradesCount": 3.0})", "upgradesCount", "3"},
        {R"({"upgradesCount": 3000000000})", "upgradesCount", "25"},
        {R"({"upgradesCount": true})", "upgradesCount", "25"},
        {R"({"enableIgl": 1})", "enableIgl", "false"},
        {R"({"shareSubject": 7})", "shareSubject", R"("تانک بازی آنلاین")"},
        {R"({"rateRequestLevels": null})", "rateRequestLevels", "[5, 9, 20]"},
        {R"({"rateRequestLevels": [1, "x"]})", "rateRequestLevels", "[5, 9, 20]"},
        {R"({"rateRequestLevels": []})", "rateRequestLevels", "[]"},
        {R"({"tankUpgrade": 5})", "tankUpgrade", "null"},
        {R"({"tankUpgrade": {"upgradeCosts": {"a": 1}, "motorUpgradeCosts": [{"coins": 9}]}})", "tankUpgrade",
         R"({"upgrade": 0, "upgradeDurationStart": 0, "upgradeDurationMultiply": 0, "upgradeCosts": [],
             "motorUpgradeCosts": [{"levelNeeded": 0, "coins": 9}], "tankUpgrades": []})"},
        {R"({"weapons": [{"id": "x", "damage": 5, "extra": 1}]})", "weapons",
         R"([{"id": 0, "name": "", "levelNeeded": 0, "capacity": 0, "damageR": 0, "damage": 5, "childDamage": 0,
              "grandChildDamage": 0, "totalDamage": 0, "price": 0}])"},
        {R"({"weapons": [{"id": 1}, 7]})", "weapons", "[]"},
        {R"({"someNewKey": {"a": [1, 2]}, "dotsNumber": 9})", "dotsNumber", "9"},
    };
    for (const Case& c : cases) {
        const json actual = json::parse(parsed(c.text).toJson().dump());
        // The input text is passed as the path, so a failure shows which case it came from.
        EXPECT_TRUE(sameJson(json::parse(c.expected), actual[c.key], std::string(c.text)));
    }
}

// The text supplies both WeaponCounts and PurchaseTime in valid-looking form, and neither may
// reach the pack. Its other members are read as usual, which shows that the pack itself was not
// rejected.
TEST(GameDetailsTest, ShopPacksNeverTakeShellsOrATimeFromTheText) {
    const GameDetails details = parsed(R"({"shop": {"gemPacks": [{"SKU": "p1", "Price": 9, "PurchaseCurrency": 1,
        "WeaponCounts": [{"ID": 3, "Count": 4}], "PurchaseTime": "2026-01-01T00:00:00Z"}]}})");
    ASSERT_TRUE(details.shop);
    const auto& pack = details.shop->gemPacks.at(0);
    EXPECT_EQ(pack.SKU, "p1");
    EXPECT_EQ(pack.Price, 9);
    // The enum is compared by number because the text gives it as one.
    EXPECT_EQ(static_cast<int>(pack.PurchaseCurrency), 1);
    EXPECT_FALSE(pack.WeaponCounts);
    // A default-constructed time is what the member holds when nothing has set it.
    EXPECT_EQ(pack.PurchaseTime, platform::DateTime{});
}

TEST(GameDetailsTest, RefusesTextsThatAreNotAConfiguration) {
    // The first three are not JSON, and the next four are valid JSON but not an object. The last
    // would be a valid empty object, since leading spaces are allowed, so its length is the one
    // reason to refuse it.
    const std::vector<std::string> texts = {"", "{", "not json", "[]", "42", R"("text")", "null",
                                            std::string(GameDetails::maxTextBytes + 1, ' ') + "{}"};
    for (const std::string& text : texts) {
        // Declared inside the loop so that a message left by an earlier text cannot satisfy the
        // check for this one.
        std::string error;
        // Only the first 20 characters are printed, which keeps the oversized text out of the test
        // log.
        EXPECT_FALSE(GameDetails::parse(text, &error)) << text.substr(0, 20);
        EXPECT_FALSE(error.empty());
    }
    // With its two brackets this text is exactly maxTextBytes long, so the limit itself is still
    // accepted. The call also shows that the error argument may be left out.
    EXPECT_TRUE(GameDetails::parse(std::string(GameDetails::maxTextBytes - 2, ' ') + "{}"));
}

} // namespace
