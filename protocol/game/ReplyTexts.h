#pragma once

#include <string_view>

namespace common::duneforge {

// The fixed texts that go with the game's replies: what the screens show for them, the analytics lines and
// item names they report, and the places a rewarded advertisement is reported from.
struct ReplyTexts {
    // StartMatchmakingRes with Result false: followed by the error's number in decimal.
    static constexpr std::string_view StartMatchmakingFailed = "خطا در شروع بازی. کد خطا ";
    // GameIsOver.XpFactor above 1: followed by the factor.
    static constexpr std::string_view XpFactorPrefix = "x ";
    // Analytics: followed by the name of GameIsOver.GameOverReason.
    static constexpr std::string_view GameOverReasonPrefix = "GameOverReason: ";
    // ClaimLeaderboardRewardRes: failure, and success with the coins.
    static constexpr std::string_view LeaderboardRewardFailed = "خطا در دریافت جایزه!";
    static constexpr std::string_view LeaderboardRewardReceived = "جایزه دریافت شد";
    // PurchaseRes with Result true. Its yeh is the Arabic U+064A, as the shop has always shown it.
    static constexpr std::string_view PurchaseSucceeded = "خريد با موفقيت انجام شد.";
    // Analytics critical event for PurchaseRes with Result false: followed by a line break and the error.
    static constexpr std::string_view PurchaseNotVerified = "purchase not verified by server";
    // CheckAnyoneSubmittedInviteCodesRes: each user name is written to the console followed by this.
    static constexpr std::string_view InvitedSuffix = " invited.";

    // Analytics item types and ids of the shop and garage replies. An upgrade's item id is the part's name,
    // UpgradeTankSuffix and the tank id ("ARMOR_Tank3"); a tank's is TankItem and the tank id.
    static constexpr std::string_view UpgradeItemType = "Upgrade";
    static constexpr std::string_view UpgradeTankSuffix = "_Tank";
    static constexpr std::string_view SkipTimeItemType = "SkipTime";
    static constexpr std::string_view SkipTankUpgradeItem = "Skip_Tank_Upgrade_Time";
    static constexpr std::string_view CosmeticItemType = "Cosmetic";
    static constexpr std::string_view TankItem = "Tank";
    static constexpr std::string_view ExtraItemType = "Extra";
    static constexpr std::string_view LostWeaponCostItem = "Lost_Weapon_Cost";

    // AdWatchedArgs.Where: the result screen, the menu's coin offer, a shortage of tickets, a chest skip.
    static constexpr std::string_view AdWatchedMoreReward = "MoreReward";
    static constexpr std::string_view AdWatchedArmoryOrGarage = "ArmoryOrGarage";
    static constexpr std::string_view AdWatchedNoMoreTicket = "NoMoreTicket";
    static constexpr std::string_view AdWatchedSkipLootbox = "SkipLootbox";
};

} // namespace common::duneforge
