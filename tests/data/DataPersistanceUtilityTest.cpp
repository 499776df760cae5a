/*
 * Checks how values are turned into JSON text, kept in the store or in per-client files, and read
 * back. Most tests compare both the loaded value and the exact stored text, since that text has to
 * stay readable for later runs. The store, its folder and reopen() come from StoreFixture. The
 * interstitial ad tests add a manual clock, so the saved times are known in advance.
 */
#include "StoreFixture.h"

#include "data/BotFriend.h"
#include "data/DataPersistanceUtility.h"
#include "data/InterstitialAdHelper.h"
#include "data/StorageKeys.h"

#include "platform/core/Clock.h"

#include <sys/stat.h>

namespace {

using platform::DateTime;
using platform::TimeSpan;

class DataPersistanceUtilityTest : public StoreFixture {
protected:
    // Saves, reopens the store and loads under the same key, so the result cannot come from
    // memory. T is deduced from the argument and also picks the type that is read back.
    template <class T>
    T roundTrip(const T& value, const std::string& key) {
        DataPersistanceUtility::saveDataToPlayerPrefs(value, key);
        reopen(); // the save flushed: a new store object reads it from the file
        return DataPersistanceUtility::loadDataFromPlayerPrefs<T>(key);
    }
};

TEST_F(DataPersistanceUtilityTest, EveryStoredTypeRoundTripsThroughTheFile) {
    EXPECT_TRUE(roundTrip(true, StorageKeys::goToGarage));
    EXPECT_EQ(roundTrip(-123456, StorageKeys::gameStarted), -123456);
    // The type is spelled out because a plain 2020 would be deduced as int.
    EXPECT_EQ(roundTrip<uint16_t>(2020, StorageKeys::serverPort), 2020);
    // Quotes and non-Latin letters in one value show that escaping and UTF-8 both survive the
    // file.
    EXPECT_EQ(roundTrip(std::string("game.example:\"x\" سلام"), StorageKeys::serverIp), "game.example:\"x\" سلام");
    // An empty optional is written as the text "null", so its key does exist, unlike the absent
    // keys of the next test.
    EXPECT_EQ(roundTrip(std::optional<std::string>(), StorageKeys::userName), std::nullopt);
    EXPECT_EQ(DataPersistanceUtility::getDataFromPlayerPrefs(StorageKeys::userName), "null");

    const std::vector<BotFriend> friends = {{"bot_1", 3, 12}, {"ربات", 0, 1}};
    EXPECT_EQ(roundTrip(std::optional(friends), StorageKeys::botFriends), friends);
    // Pins the member names, their order and the unescaped UTF-8 of the stored list. Renaming a
    // member changes this format.
    EXPECT_EQ(DataPersistanceUtility::getDataFromPlayerPrefs(StorageKeys::botFriends),
              R"([{"Username":"bot_1","Avatar":3,"Level":12},{"Username":"ربات","Avatar":0,"Level":1}])");
}

// A key that was never written loads as false, 0, an empty optional or an empty string, depending
// on the type asked for, and its raw text is empty.
TEST_F(DataPersistanceUtilityTest, AbsentKeysReadAsTheTypesDefault) {
    EXPECT_FALSE(DataPersistanceUtility::loadDataFromPlayerPrefs<bool>(StorageKeys::turnTimeTutorial));
    EXPECT_EQ(DataPersistanceUtility::loadDataFromPlayerPrefs<int>(StorageKeys::skippedWithGem(4)), 0);
    EXPECT_EQ(DataPersistanceUtility::loadDataFromPlayerPrefs<uint16_t>(StorageKeys::serverPort), 0);
    EXPECT_EQ(DataPersistanceUtility::loadDataFromPlayerPrefs<std::optional<std::string>>(StorageKeys::serverIp),
              std::nullopt);
    EXPECT_EQ(DataPersistanceUtility::loadDataFromPlayerPrefs<std::string>(StorageKeys::playerData), "");
    EXPECT_EQ(DataPersistanceUtility::getDataFromPlayerPrefs(StorageKeys::playerData), "");
    EXPECT_FALSE(store->hasKey(StorageKeys::installId)); // nothing was sealed or unsealed
}

// The snapshot is JSON already, but it is stored as a string and so encoded once more: {"id":7}
// becomes "{\"id\":7}". Loading takes off only that outer layer.
TEST_F(DataPersistanceUtilityTest, ThePlayerSnapshotIsStoredAsTheJsonOfItsText) {
    const std::string snapshot = R"({"id":7,"email":"","coin":10})";
    DataPersistanceUtility::saveDataToPlayerPrefs(snapshot, StorageKeys::playerData);
    EXPECT_EQ(DataPersistanceUtility::getDataFromPlayerPrefs(StorageKeys::playerData),
              R"("{\"id\":7,\"email\":\"\",\"coin\":10}")");
    EXPECT_EQ(DataPersistanceUtility::loadDataFromPlayerPrefs<std::string>(StorageKeys::playerData), snapshot);
}

TEST_F(DataPersistanceUtilityTest, TheFirstInterstitialLoadCreatesAndSavesNowAndZero) {
    const TimeSpan offset = TimeSpan::fromParts(0, 3, 30, 0);
    // 20:15:30 plus 1234567 ticks of 100 ns is 20:15:30.1234567. With the offset of 3:30 the local
    // time is 23:45:30.1234567, which is the text expected below.
    platform::ManualClock clock(DateTime::fromCivil(2026, 3, 20, 20, 15, 30) + TimeSpan(1234567), offset);
    const InterstitialAdHelper created = InterstitialAdHelper::loadOrCreate(clock);
    EXPECT_EQ(created.adsWatched, 0);
    EXPECT_EQ(created.lastWatchedAdTime, clock.localNow());
    // No save() was called by the test, so loadOrCreate itself must have written the new helper.
    EXPECT_EQ(DataPersistanceUtility::getDataFromPlayerPrefs(StorageKeys::interstitialAdHelper),
              R"({"lastWatchedAdTime":"2026-03-20T23:45:30.1234567+03:30","adsWatched":0})");

    InterstitialAdHelper counted = created;
    counted.adsWatched = 2;
    counted.save();
    reopen();
    // A day later a newly created helper would carry another time, so getting the old one back
    // proves that it was loaded.
    clock.advance(TimeSpan::fromParts(1, 0, 0, 0));
    const InterstitialAdHelper loaded = InterstitialAdHelper::loadOrCreate(clock);
    EXPECT_EQ(loaded.adsWatched, 2);
    EXPECT_EQ(loaded.lastWatchedAdTime, created.lastWatchedAdTime);
}

TEST_F(DataPersistanceUtilityTest, InterstitialTimesInOtherIsoFormsAreRead) {
    struct Case {
        const char* text;
        DateTime expected;
    };
    // The expected value is the clock time as written, with the offset not applied:
    // 03:04:05.5-05:00 stays 03:04:05.5, where 5000000 ticks are the half second. A "Z" or no
    // offset at all is accepted too.
    const Case cases[] = {
        {"2025-12-31T23:59:59Z", DateTime::fromCivil(2025, 12, 31, 23, 59, 59)},
        {"2025-01-02T03:04:05.5-05:00", DateTime::fromCivil(2025, 1, 2, 3, 4, 5) + TimeSpan(5000000)},
        {"2024-02-29T00:00:00", DateTime::fromCivil(2024, 2, 29)},
    };
    for (const Case& c : cases) {
        const auto parsed =
            SealedJson<InterstitialAdHelper>::read(nlohmann::json{{"lastWatchedAdTime", c.text}, {"adsWatched", 1}});
        EXPECT_EQ(parsed.lastWatchedAdTime, c.expected) << c.text;
        EXPECT_EQ(parsed.adsWatched, 1);
    }
    // In turn: a day that does not exist, no date at all, a space in place of the "T", and an
    // offset without its two-digit hours and minutes.
    for (const char* bad : {"2025-02-30T00:00:00", "yesterday", "2025-01-01 10:00:00", "2025-01-01T10:00:00+3"}) {
        EXPECT_THROW(SealedJson<InterstitialAdHelper>::read(nlohmann::json{{"lastWatchedAdTime", bad}}),
                     SealedJsonError)
            << bad;
    }
}

TEST_F(DataPersistanceUtilityTest, PerClientFilesHoldThePlainJsonOfTheirKey) {
    DataPersistanceUtility::saveDataForSeparateClients(std::optional<std::string>("dev_player"), StorageKeys::userName);
    // The file is named after the key alone and lies in the per-client folder.
    const std::string file =
        folder.file(std::string(DataPersistanceUtility::SeparateClientsFolderName) + "/" + StorageKeys::userName);
    EXPECT_EQ(TempFolder::read(file), "\"dev_player\"");
    EXPECT_EQ(DataPersistanceUtility::loadDataForSeparateClients<std::optional<std::string>>(StorageKeys::userName),
              "dev_player");
    // The per-client path leaves the ordinary store untouched.
    EXPECT_FALSE(store->hasKey(StorageKeys::userName));

    EXPECT_EQ(DataPersistanceUtility::loadDataForSeparateClients<std::optional<std::string>>("missing"), std::nullopt);
    // A damaged file reads like a missing one: an empty optional and no exception.
    TempFolder::write(file, "{not json");
    EXPECT_EQ(DataPersistanceUtility::loadDataForSeparateClients<std::optional<std::string>>(StorageKeys::userName),
              std::nullopt);
    // From inside the per-client folder this key would lead one level up, so the test looks for
    // the file there.
    DataPersistanceUtility::saveDataForSeparateClients(1, "../escape");
    EXPECT_FALSE(std::filesystem::exists(folder.file("escape")));
}

// These spellings are the keys of stored values, so changing one would lose what was saved under
// it. The number comes first in skippedWithGem, 12 giving "12skippedWithGem", and last in the
// other three.
TEST(StorageKeysTest, ComposedKeysAndDefaults) {
    EXPECT_EQ(StorageKeys::skippedWithGem(12), "12skippedWithGem");
    EXPECT_EQ(StorageKeys::openEvent(3), "OpenEvent3");
    EXPECT_EQ(StorageKeys::seenChangeUsernameRequest(5), "SeenChangeusernameRequest5");
    EXPECT_EQ(StorageKeys::seenRaveAccountRequest(5), "SeenRaveAccountRequest5");
    EXPECT_EQ(StorageKeys::currentTutorialPhaseDefault, 1);
    EXPECT_EQ(StorageKeys::musicDefault, -7);
    EXPECT_EQ(StorageKeys::sfxDefault, -3);
    EXPECT_EQ(StorageKeys::notifDefault, 1);
}

} // namespace
