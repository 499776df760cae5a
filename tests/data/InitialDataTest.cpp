/*
 * Logs a player in from JSON fixtures and follows the data into the live account, the battle
 * shells, the analytics events and the sealed snapshot written when the application loses focus. A
 * later login then shows which parts of the account are replaced and which survive, and a reply
 * without player data must change nothing. The last test builds tank models directly from room
 * records and checks the derived badge, the bot difficulty and the reported opponent kind.
 */
#include "PlayerStateFixture.h"

#include "data/DataPersistanceUtility.h"
#include "data/JsonRecord.h"
#include "data/StorageKeys.h"
#include "data/TankModel.h"

namespace {

using Events = std::vector<std::string>;
using Strings = std::vector<std::string>;
using nlohmann::json;

class InitialDataTest : public PlayerStateFixture {
protected:
    // What the connection driver does with the initial-data reply, with the fixtures as the reply.
    void login() {
        // The order matters. The game details supply the shell catalogue, the tanks' own shells
        // and the caps, and editData supplies the owned shells and the current tank.
        // fillInGameShells combines the two, so it has to run after both.
        auto reply = JsonRecord::readRecord<common::duneforge::GetInitialDataRes>(json::parse(fixture("InitialData.json")));
        reply.GameDetails = fixture("GameDetails.json");
        holder->setGameDetails(*reply.GameDetails);
        player().editData(reply);
        props->fillInGameShells();
        PlayerPropsManager::setUsername(reply.PlayerData->Username);
    }
    // The unsealed snapshot: a JSON string literal whose text is the snapshot's JSON.
    json storedSnapshot() const {
        const std::string literal = DataPersistanceUtility::getDataFromPlayerPrefs(StorageKeys::playerData);
        return json::parse(json::parse(literal).get<std::string>());
    }
};

TEST_F(InitialDataTest, TheFixturesFillTheAccountAndTheSnapshotIsSealedOnFocusLoss) {
    // Before the first login the snapshot holds the constructor values.
    engine->setApplicationFocus(false);
    EXPECT_EQ(storedSnapshot(), json::parse(R"({"id": 0, "email": null, "source": null, "group": "ungrouped",
        "avatar": 0, "playerXp": 0, "coin": 0, "gem": 0, "lastTimeRewarded": "0001-01-01T00:00:00.0000000+00:00",
        "playerTanksData": []})"));

    login();
    EXPECT_EQ(analytics->events, (Events{"dimension 1 group-a", "dimension 2 Googleplay",
                                         "design ShootingHelper:redLine", "dimension 3 PayingUser"}));
    // The level is not stored but worked out from the account's 2750 xp and the configured level
    // thresholds.
    EXPECT_EQ(props->getPlayerLevel(), 8);
    EXPECT_EQ(player().coin, 1850);
    EXPECT_EQ(player().gem, 65);
    EXPECT_EQ(player().tickets, 12);
    EXPECT_EQ(player().nickname, "طوفان شن");
    EXPECT_EQ(player().hasTurboMode, 1);
    // The parts are days, hours, minutes and seconds, so this is 19 hours and 45 minutes.
    EXPECT_EQ(player().playerXpFactor.Duration, platform::TimeSpan::fromParts(0, 19, 45, 0));
    EXPECT_EQ(player().lastTimeRewarded, platform::DateTime::fromCivil(2026, 12, 26, 9, 30));
    EXPECT_EQ(player().playerBoughtAvatars, (std::vector<int>{0, 1, 2, 5}));
    // Tank 0 carries the common shells and its own 45; shell 40 belongs to another tank and 3 is used up.
    EXPECT_EQ(counts(player().inGameShellCounts), (Strings{"0:15", "1:6", "2:4", "5:3", "7:2", "13:2", "33:1", "45:2"}));
    EXPECT_TRUE(props->doesPlayerHaveEnoughShells(common::duneforge::GameEventType::NORMAL,
                                                  common::duneforge::GameMode::WithStranger));
    EXPECT_FLOAT_EQ(props->getTankFuel(), 210);
    EXPECT_FLOAT_EQ(props->getTankMotor(props->getPlayerCurrentTankData()->MotorLevel), 74.2f);
    EXPECT_FLOAT_EQ(props->getArmorByUpgradeIndex(props->getPlayerCurrentTankData()->ArmorLevel), 24);
    EXPECT_FLOAT_EQ(props->getArmorMax(), 246);
    EXPECT_TRUE(props->hasTankSkin(1));
    EXPECT_FALSE(props->hasTankSkin(2));
    EXPECT_EQ(holder->getShellById(45)->countInRound, 4) << "the configuration's stats reached the assets";

    // Spending 50 of the 1850 coins gives the second snapshot a value that the login did not
    // bring, so 1800 below shows that the snapshot is taken from the live account.
    props->decreaseCoin(50, "Weapon", "Grenade");
    // Focus is regained first so that the following call is a loss of focus again, which is what
    // writes the snapshot.
    engine->setApplicationFocus(true);
    engine->setApplicationFocus(false);
    // The comparison is exact, so it also pins what stays out of the snapshot: tickets, nickname,
    // bought avatars and shells are filled by the login but have no member here.
    EXPECT_EQ(storedSnapshot(), json::parse(R"({"id": 10421, "email": "sandstorm@example.com", "source": null,
        "group": "group-a", "avatar": 5, "playerXp": 2750, "coin": 1800, "gem": 65,
        "lastTimeRewarded": "2026-12-26T09:30:00.0000000+00:00", "playerTanksData": [
          {"TankID": 0, "FuelLevel": 5, "ArmorLevel": 6, "MotorLevel": 12, "CurrentSkin": 1, "PlayerBoughtSkins": [0, 1]},
          {"TankID": 1, "FuelLevel": 0, "ArmorLevel": 2, "MotorLevel": 0, "CurrentSkin": 0, "PlayerBoughtSkins": []}]})"));
    const std::string literal = DataPersistanceUtility::getDataFromPlayerPrefs(StorageKeys::playerData);
    // Parsed JSON objects compare equal whatever the order of their members, so the order has to
    // be checked on the text. The nine characters are the opening quote, the brace and the escaped
    // id key with its colon.
    EXPECT_EQ(literal.substr(0, 9), R"("{\"id\":)") << "members in field order";

    // The store file holds no plain account text.
    const std::string file = TempFolder::read(folder.file(platform::PreferenceStore::FileName));
    // Without this stop an empty file would pass the searches below, as nothing can be found in
    // it.
    ASSERT_FALSE(file.empty());
    for (const char* plain : {"sandstorm", "group-a", "10421", "TankID", "DF7Q2K"})
        EXPECT_EQ(file.find(plain), std::string::npos) << plain;
}

TEST_F(InitialDataTest, ALaterLoginOverwritesTheAccountAndRebuildsTheShells) {
    login();
    // Puts a shell into the account that the second reply does not list. It must be gone
    // afterwards, which shows that the owned shells are rebuilt and not merged.
    props->increaseShell(54, "", "Nuke", "Test", 2, false);
    player().isFreeChestReady = true;
    common::duneforge::GetInitialDataRes second;
    // Player data is optional in the reply and has to be created before its members are set.
    // Members left untouched here, such as the tanks and the group, still overwrite what the first
    // login stored.
    second.PlayerData.emplace();
    second.PlayerData->PlayerID = 10421;
    second.PlayerData->Coin = 5;
    second.Weapons = Player::WeaponMap{{2, 1}};
    player().editData(second);
    EXPECT_EQ(player().coin, 5);
    EXPECT_EQ(counts(player().shellCounts), (Strings{"2:1"}));
    EXPECT_TRUE(player().playerTanksData.empty());
    EXPECT_TRUE(player().isFreeChestReady) << "fields the initial data does not carry keep their values";
    EXPECT_FALSE(player().group) << "a null group from the server";

    // A reply without player data keeps the account and is reported.
    analytics->events.clear();
    player().editData(common::duneforge::GetInitialDataRes{});
    EXPECT_EQ(player().coin, 5);
    ASSERT_FALSE(analytics->events.empty());
    // The error is the first event. Its id 7 comes from neither reply, since both carry 10421.
    EXPECT_EQ(analytics->events[0], "error critical PlayerId: 7\nPlayer.editData: the initial data has no player data");
}

TEST_F(InitialDataTest, TankModelsCopyTheRoomRecordAndReportTheOpponentKind) {
    common::duneforge::PlayerData bot;
    bot.PlayerID = 77;
    bot.Nickname = "ربات";
    bot.Level = 99;
    bot.IsBot = true;
    bot.BotDifficulty = common::duneforge::BotDifficulty::NOOB;
    bot.CurrentTankID = 2;
    bot.CurrentTankSkin = 1;
    bot.ArmorUpgrade = 6;
    bot.Avatar = 3;
    const TankModel botModel(bot, 1, 1);
    EXPECT_EQ(botModel.playerId, 77);
    EXPECT_EQ(botModel.nickname, "ربات");
    // Level 99 lies beyond the badge table, so the badge stops at the last index while the level
    // itself stays 99. At the other end, the level of -2 below gives badge 0.
    EXPECT_EQ(botModel.badge, GameResourcesHolder::badgeCount - 1);
    EXPECT_EQ(botModel.level, 99);
    EXPECT_EQ(botModel.botDifficulty, common::duneforge::BotDifficulty::NOOB);
    EXPECT_EQ(botModel.tankID, 2);
    EXPECT_EQ(botModel.tankSkin, 1);
    EXPECT_EQ(botModel.initialArmor, 6);
    EXPECT_EQ(botModel.avatar, 3);
    EXPECT_EQ(botModel.side, 1);
    EXPECT_EQ(botModel.teamId, 1);

    common::duneforge::PlayerData human;
    human.Level = -2;
    // Set on purpose although IsBot stays false: the model must ignore it and keep PERFECT.
    human.BotDifficulty = common::duneforge::BotDifficulty::NOOB;
    const TankModel humanModel(human, -1, -1);
    EXPECT_EQ(humanModel.badge, 0);
    EXPECT_EQ(humanModel.botDifficulty, common::duneforge::BotDifficulty::PERFECT) << "only a bot takes a difficulty";
    // Constructing a model from a record has a side effect: it reports the kind of opponent. The
    // events therefore follow the order in which the two models were built.
    EXPECT_EQ(analytics->events, (Events{"design MatchWith:AI", "design MatchWith:Human"}));
}

} // namespace
