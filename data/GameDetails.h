/*
 * Gathers the game's tunable numbers, texts and catalogues in one value object whose defaults let
 * it be used before any server text has arrived. parse starts from a default-constructed copy and
 * lays the readable keys over it, so a partial text gives a mix of sent values and defaults.
 * jsonFields ties each JSON key to its member, which means a new setting takes two edits: the
 * member with its default and an entry in that list. parse makes no checks across fields, so
 * matching ranges and list lengths are up to the sender and to the code that reads them.
 */
#pragma once

#include "data/GameDetailsRecords.h"
#include "data/JsonRecord.h"
#include "data/VideoServicHelper.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The game configuration that the server sends as one JSON text after every login: turn times,
// level thresholds, prices, the tank, shell and avatar catalogues, upgrade rules, reminder texts,
// ad settings. Keys are the field names below. A key that the text leaves out, or sends as null or
// with a value of another type, keeps the default given here; unknown keys are ignored.
class GameDetails {
public:
    // A configuration text longer than this is refused unread.
    static constexpr std::size_t maxTextBytes = 4 * 1024 * 1024;

    // The configuration of `text`; nothing (with the reason in `error`) when the text is too long,
    // is not valid JSON or is not a JSON object.
    static std::optional<GameDetails> parse(std::string_view text, std::string* error = nullptr);
    // The configuration as a JSON object of every field (empty arrays for absent ones).
    nlohmann::ordered_json toJson() const;

    // Lists without an initialiser start empty, so a reader has to cope with no entries both
    // before the configuration arrives and when the key is missing.
    std::vector<std::string> badgeNames;
    std::vector<Weapon> weapons;
    // An optional record stays unset when its key is missing. Test it before dereferencing, since
    // reading through an empty std::optional is undefined behaviour.
    std::optional<Shop> shop;
    std::optional<Leaderboard> leaderboard;
    std::vector<float> timeToGemUnits;
    std::optional<TimeValue> timeValue;
    std::vector<int> levelForTankUpgrade;
    // There is no built-in table, so check the size before indexing by level.
    std::vector<int> levelXps;
    int winXp = 100;
    int drawXp = 50;
    int inGameXp = 100;
    int videoAdCoins = 30;
    std::string instagramUrl;
    std::string telegramUrl;
    // These three floors and the three multipliers below start at 0. Unlike winXp or drawXp, they
    // provide no built-in amount when the server leaves their keys out.
    int winCoinFloor = 0;
    int drawCoinFloor = 0;
    int loseCoinFloor = 0;
    float winCoinMultiplier = 0;
    float drawCoinMultiplier = 0;
    float loseCoinMultiplier = 0;
    float turnTime = 20.0f;
    int invitationPrize = 300;
    // The three daily reward lists are read under separate keys and can differ in length, so an
    // index that is valid in one must still be checked against the others.
    std::vector<int> dailyRewardCoins;
    std::vector<int> dailyRewardGems;
    std::vector<int> dailyRewardTickets;
    std::optional<MenuLootboxInfos> menuLootboxInfos;
    std::optional<TankUpgrade> tankUpgrade;
    int instagramPrize = 150;
    int telegramPrize = 150;
    float cancelRevengeWaitTime = 6.0f;
    int upgradesCount = 25;
    int motorUpgradesCount = 2;
    float maxFuel = 300.0f;
    float maxMotor = 40.0f;
    int motorFirstUpgrade = 12;
    float defaultArmor = 0;
    float defaultFuel = 150.0f;
    float defaultMotor = 55.0f;
    // parse does not reject 0, so a sent 0 would replace this 100 and reach whatever code uses it
    // as a divisor.
    float damageRangeDivider = 100.0f;
    float trainingTurnTime = 180.0f;
    int turnsInRound = 20;
    std::string shareSubject = "تانک بازی آنلاین";
    // The text ends with two line breaks, so anything appended to it starts after an empty line. A
    // replacement sent by the server has to bring its own.
    std::string shareBody = "بازی باحال دونفورج رو همین الان دانلود کن تا با هم آنلاین بازی کنیم\n\n";
    int levelNeededFor2vs2 = 4;
    int tutorialPhases = 1;
    std::vector<VideoServicHelper> videoAdServices;
    std::string notEnoughBulletsText = "قبل از ورود به بازی باید خشاب هات رو پر کنی.";
    std::string pushTopic = "news";
    // In seconds: 3600 is one hour.
    int winChestTimeInSec = 3600;
    std::string chestIsReadyBody = "صندوق جایزه مهمات آماده باز شدنه فرمانده!";
    std::string dailyRewardIsReadyBody = "تسلیحات روزانه رسیدن و آماده انتقال به اسلحهخانه هستن!";
    std::string notShowingUp1Body = "تانکهای دشمن محاصرهمون کردن فرمانده! منتظر فرمان شما هستیم برای حمله.";
    std::string notShowingUp2Body = "سربازها بدون فرمانده نمیتونن بجنگن! بهت نیاز داریم فرمانده! برگرد و نیروهامون رو رهبری کن.";
    std::string upgradeIsReadyBody = "فرمانده ارتقا دادن تانک تموم شد. بریم باهاش دشمن رو نابود کنیم.";
    int battleRequestsLoopWaitTime = 4;
    // Off unless the server sends true. The limits that follow have values either way, so a text
    // that only switches this on gets 2 to 4 and 1 to 3.
    bool enableIgl = false;
    // Each bound is read on its own. A text that sends iglWeapMin as 6 and omits iglWeapMax leaves
    // the maximum at 4, below the minimum, so the two keys should be sent together.
    int iglWeapMin = 2;
    int iglWeapMax = 4;
    int iglEachWeapMin = 1;
    int iglEachWeapMax = 3;
    float connectWait = 7.0f;
    float friendlyBattleXpFactor = 0.1f;
    int sendIAmConnectedRate = 5;
    int checkEnemyIsConnectedRate = 20;
    int checkIfIWasDisconnectedRate = 25;
    // Android application ids, which have to match the installed app letter for letter. Telegram X
    // is a separate app with its own id, hence the second Telegram entry.
    std::string telegramPackageName = "org.telegram.messenger";
    std::string telegramXPackageName = "org.thunderdog.challegram";
    std::string instagramPackageName = "com.instagram.android";
    // Each of the three default patterns is ten characters long, but parse does not enforce that,
    // so code that walks them should go by the string's own size.
    std::string perfectShoots = "BPPPBPPPBP";
    std::string moderateShoots = "BPBBPBPBPP";
    std::string noobShoots = "BPBBBPBBPB";
    // The shot limits come in min and max pairs of separate keys, angles as float and powers as
    // int. Raising only pShotAngMinNo to 7 would put it above the default maximum of 6.
    float pShotAngMinNo = 3.0f;
    float pShotAngMaxNo = 6.0f;
    int pShotPowMinNo = 100;
    int pShotPowMaxNo = 200;
    float bShotAngMinNo = 25.0f;
    float bShotAngMaxNo = 35.0f;
    int bShotPowMinNo = 300;
    int bShotPowMaxNo = 500;
    float weapEvXpFac = 1.0f;
    int sessionLengthUpdateRatio = 1;
    int afterHackWeaponPrizeAmout = 40;
    float criticalHitFactor = 1.4f;
    std::vector<int> rateRequestLevels{5, 9, 20};
    // Braces make this a list holding the single level 4. Written with parentheses, the same
    // number would mean four entries of 0.
    std::vector<int> changeUsernameRequestLevels{4};
    std::vector<int> saveAccountRequestLevels{10};
    // By default this list and armorUpgradeValues have four entries each. They are separate keys,
    // so a server text that changes the length of one should send the other as well.
    std::vector<int> armorUpgradeIndexes{6, 10, 17, 25};
    std::vector<int> armorUpgradeValues{4, 8, 10, 15};
    int iglTurnsToRemain = 4;
    int dDTurnsToRemain = 4;
    int saveAccountReward = 200;
    // On by default, so switching it off takes a real JSON false. A null or the string "false"
    // counts as no value and leaves it on.
    bool enable2vs2 = true;
    int broadcastDestructionsWait = 2;
    float appPauseDcTime = 35.0f;
    // The defaults are not in numeric order: index 0 holds 5 and index 1 holds 0. Sorting the list
    // would change which entry sits at each index.
    std::vector<int> tutorialShells{5, 0, 30, 54, 45, 13};
    // The JSON key has the same spelling as the member. Changing the key alone would stop a text
    // that uses the present spelling from matching, and the default would stay without any error.
    std::string suppurtEmail = "support@duneforge.app";
    std::string inputUITestResult = "onTest";
    float showDisconnectWait = 2.0f;
    int dotsNumber = 14;
    float dotsSpacing = 0.03f;
    std::vector<Avatar> avatars;
    std::vector<TankSkin> tankSkins;
    int friendlyBattleTimeoutTime = 10;
    std::optional<TurboModeData> turboModeData;
    std::vector<Tank> tanks;
    std::vector<int> commonWeapons;
    // The first-start report reads this and initialGem, and falls back to these defaults when no
    // resources holder exists. Changing the 100 therefore also changes the figures sent to the
    // server and to analytics in that case.
    int initialCoin = 100;
    int initialGem = 100;
    std::vector<ChatItem> chatItems;
    int adTicketReward = 5;
    std::optional<GameCosts> gameCosts;
    float getFriendsRate = 10.0f;
    int maxIntersAds = 5;
    // JSON keys are case-sensitive and this one begins with a capital A. A text that spells it
    // "afterBattleIntersAdDelay" is treated as having an unknown key, and the delay stays at 1.0.
    float AfterBattleIntersAdDelay = 1.0f;
    int realtime1vs1MinLevel = 8;
    // A setting of its own, apart from levelNeededFor2vs2, which defaults to 4; changing one does
    // not move the other.
    int realtime2vs2MinLevel = 8;

    // Pairs each key with a pointer to its member. The members differ in type, so the list is a
    // tuple and not an array, and it needs no GameDetails object because member pointers belong to
    // the class. Keys are plain strings, so renaming a member leaves the JSON format alone, while
    // changing a string alters it for the server too. A wrong pointer of a matching type would
    // still compile, for example winXp paired with drawXp, so check both halves of an entry.
    static constexpr auto jsonFields() {
        using G = GameDetails;
        using JsonRecord::field;
        return std::tuple(
            field("badgeNames", &G::badgeNames),
            field("weapons", &G::weapons),
            field("shop", &G::shop),
            field("leaderboard", &G::leaderboard),
            field("timeToGemUnits", &G::timeToGemUnits),
            field("timeValue", &G::timeValue),
            field("levelForTankUpgrade", &G::levelForTankUpgrade),
            field("levelXps", &G::levelXps),
            field("winXp", &G::winXp),
            field("drawXp", &G::drawXp),
            field("inGameXp", &G::inGameXp),
            field("videoAdCoins", &G::videoAdCoins),
            field("instagramUrl", &G::instagramUrl),
            field("telegramUrl", &G::telegramUrl),
            field("winCoinFloor", &G::winCoinFloor),
            field("drawCoinFloor", &G::drawCoinFloor),
            field("loseCoinFloor", &G::loseCoinFloor),
            field("winCoinMultiplier", &G::winCoinMultiplier),
            field("drawCoinMultiplier", &G::drawCoinMultiplier),
            field("loseCoinMultiplier", &G::loseCoinMultiplier),
            field("turnTime", &G::turnTime),
            field("invitationPrize", &G::invitationPrize),
            field("dailyRewardCoins", &G::dailyRewardCoins),
            field("dailyRewardGems", &G::dailyRewardGems),
            field("dailyRewardTickets", &G::dailyRewardTickets),
            field("menuLootboxInfos", &G::menuLootboxInfos),
            field("tankUpgrade", &G::tankUpgrade),
            field("instagramPrize", &G::instagramPrize),
            field("telegramPrize", &G::telegramPrize),
            field("cancelRevengeWaitTime", &G::cancelRevengeWaitTime),
            field("upgradesCount", &G::upgradesCount),
            field("motorUpgradesCount", &G::motorUpgradesCount),
            field("maxFuel", &G::maxFuel),
            field("maxMotor", &G::maxMotor),
            field("motorFirstUpgrade", &G::motorFirstUpgrade),
            field("defaultArmor", &G::defaultArmor),
            field("defaultFuel", &G::defaultFuel),
            field("defaultMotor", &G::defaultMotor),
            field("damageRangeDivider", &G::damageRangeDivider),
            field("trainingTurnTime", &G::trainingTurnTime),
            field("turnsInRound", &G::turnsInRound),
            field("shareSubject", &G::shareSubject),
            field("shareBody", &G::shareBody),
            field("levelNeededFor2vs2", &G::levelNeededFor2vs2),
            field("tutorialPhases", &G::tutorialPhases),
            field("videoAdServices", &G::videoAdServices),
            field("notEnoughBulletsText", &G::notEnoughBulletsText),
            field("pushTopic", &G::pushTopic),
            field("winChestTimeInSec", &G::winChestTimeInSec),
            field("chestIsReadyBody", &G::chestIsReadyBody),
            field("dailyRewardIsReadyBody", &G::dailyRewardIsReadyBody),
            field("notShowingUp1Body", &G::notShowingUp1Body),
            field("notShowingUp2Body", &G::notShowingUp2Body),
            field("upgradeIsReadyBody", &G::upgradeIsReadyBody),
            field("battleRequestsLoopWaitTime", &G::battleRequestsLoopWaitTime),
            field("enableIgl", &G::enableIgl),
            field("iglWeapMin", &G::iglWeapMin),
            field("iglWeapMax", &G::iglWeapMax),
            field("iglEachWeapMin", &G::iglEachWeapMin),
            field("iglEachWeapMax", &G::iglEachWeapMax),
            field("connectWait", &G::connectWait),
            field("friendlyBattleXpFactor", &G::friendlyBattleXpFactor),
            field("sendIAmConnectedRate", &G::sendIAmConnectedRate),
            field("checkEnemyIsConnectedRate", &G::checkEnemyIsConnectedRate),
            field("checkIfIWasDisconnectedRate", &G::checkIfIWasDisconnectedRate),
            field("telegramPackageName", &G::telegramPackageName),
            field("telegramXPackageName", &G::telegramXPackageName),
            field("instagramPackageName", &G::instagramPackageName),
            field("perfectShoots", &G::perfectShoots),
            field("moderateShoots", &G::moderateShoots),
            field("noobShoots", &G::noobShoots),
            field("pShotAngMinNo", &G::pShotAngMinNo),
            field("pShotAngMaxNo", &G::pShotAngMaxNo),
            field("pShotPowMinNo", &G::pShotPowMinNo),
            field("pShotPowMaxNo", &G::pShotPowMaxNo),
            field("bShotAngMinNo", &G::bShotAngMinNo),
            field("bShotAngMaxNo", &G::bShotAngMaxNo),
            field("bShotPowMinNo", &G::bShotPowMinNo),
            field("bShotPowMaxNo", &G::bShotPowMaxNo),
            field("weapEvXpFac", &G::weapEvXpFac),
            field("sessionLengthUpdateRatio", &G::sessionLengthUpdateRatio),
            field("afterHackWeaponPrizeAmout", &G::afterHackWeaponPrizeAmout),
            field("criticalHitFactor", &G::criticalHitFactor),
            field("rateRequestLevels", &G::rateRequestLevels),
            field("changeUsernameRequestLevels", &G::changeUsernameRequestLevels),
            field("saveAccountRequestLevels", &G::saveAccountRequestLevels),
            field("armorUpgradeIndexes", &G::armorUpgradeIndexes),
            field("armorUpgradeValues", &G::armorUpgradeValues),
            field("iglTurnsToRemain", &G::iglTurnsToRemain),
            field("dDTurnsToRemain", &G::dDTurnsToRemain),
            field("saveAccountReward", &G::saveAccountReward),
            field("enable2vs2", &G::enable2vs2),
            field("broadcastDestructionsWait", &G::broadcastDestructionsWait),
            field("appPauseDcTime", &G::appPauseDcTime),
            field("tutorialShells", &G::tutorialShells),
            field("suppurtEmail", &G::suppurtEmail),
            field("inputUITestResult", &G::inputUITestResult),
            field("showDisconnectWait", &G::showDisconnectWait),
            field("dotsNumber", &G::dotsNumber),
            field("dotsSpacing", &G::dotsSpacing),
            field("avatars", &G::avatars),
            field("tankSkins", &G::tankSkins),
            field("friendlyBattleTimeoutTime", &G::friendlyBattleTimeoutTime),
            field("turboModeData", &G::turboModeData),
            field("tanks", &G::tanks),
            field("commonWeapons", &G::commonWeapons),
            field("initialCoin", &G::initialCoin),
            field("initialGem", &G::initialGem),
            field("chatItems", &G::chatItems),
            field("adTicketReward", &G::adTicketReward),
            field("gameCosts", &G::gameCosts),
            field("getFriendsRate", &G::getFriendsRate),
            field("maxIntersAds", &G::maxIntersAds),
            field("AfterBattleIntersAdDelay", &G::AfterBattleIntersAdDelay),
            field("realtime1vs1MinLevel", &G::realtime1vs1MinLevel),
            field("realtime2vs2MinLevel", &G::realtime2vs2MinLevel));
    }
};
