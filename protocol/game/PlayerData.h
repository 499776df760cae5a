/*
 * Describes a player in two sizes that share one numbering of wire slots. PlayerData holds the
 * common members, and FullPlayerData inherits them and adds the account members, some in slots the
 * base leaves unused and the rest after its last slot. Each class lists its complete table, so a
 * change to a shared member must be made in both. Copying a FullPlayerData into a PlayerData keeps
 * the common part and drops the account members.
 */
#pragma once

#include "protocol/formatters/FieldTable.h"
#include "protocol/game/PlayerRecords.h"

#include <cstdint>
#include <optional>
#include <string>

namespace common::duneforge {

// A player as a room and the account lists show it. Its keys are those of FullPlayerData; the account keys
// (10 to 19, 24, 25) are unused slots here, so the array has 27 elements.
class PlayerData {
public:
    std::int32_t PlayerID = 0;
    std::optional<std::string> Username;
    std::int32_t Level = 0;
    std::int32_t Avatar = 0;
    bool IsBot = false;
    std::int32_t ArmorUpgrade = 0;
    std::int32_t MotorUpgrade = 0;
    // Defaults to 0, which is PERFECT, so the value alone does not show that the player is a bot;
    // IsBot does.
    common::duneforge::BotDifficulty BotDifficulty{};
    std::optional<std::string> Password;
    std::optional<std::string> Nickname;
    std::optional<std::string> InviteCode;
    std::int32_t Version = 0;
    std::int32_t CurrentTankID = 0;
    std::int32_t CurrentTankSkin = 0;
    // An integer, unlike the bool IsBot. MessagePack encodes the two as different types, so
    // changing this to bool would change the wire format.
    std::int32_t IsBanned = 0;

    bool operator==(const PlayerData&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using P = PlayerData;
        // Fifteen fields and twelve unused slots make up the 27 elements. The jumps from 9 to 20
        // and from 23 to 26 must stay, or later members would land in slots that FullPlayerData
        // uses for others.
        return fields(field<0>("PlayerID", &P::PlayerID), field<1>("Username", &P::Username),
                      field<2>("Level", &P::Level), field<3>("Avatar", &P::Avatar), field<4>("IsBot", &P::IsBot),
                      field<5>("ArmorUpgrade", &P::ArmorUpgrade), field<6>("MotorUpgrade", &P::MotorUpgrade),
                      field<7>("BotDifficulty", &P::BotDifficulty), field<8>("Password", &P::Password),
                      field<9>("Nickname", &P::Nickname), field<20>("InviteCode", &P::InviteCode),
                      field<21>("Version", &P::Version), field<22>("CurrentTankID", &P::CurrentTankID),
                      field<23>("CurrentTankSkin", &P::CurrentTankSkin), field<26>("IsBanned", &P::IsBanned));
    }
};

// The player's own account (initial data) or a profile: PlayerData with the account members in its slots.
class FullPlayerData : public PlayerData {
public:
    std::optional<std::string> Email;
    std::optional<std::string> PhoneNumber;
    std::optional<std::string> PlayerGroup;
    std::int32_t Coin = 0;
    std::int32_t Gem = 0;
    std::int32_t Ticket = 0;
    std::int32_t Xp = 0;
    // The DateTime type reaches this header through PlayerRecords.h.
    platform::DateTime RewardTime;
    std::int32_t RewardState = 0;
    bool IsTester = false;
    std::int32_t WinCount = 0;
    std::int32_t LoseCount = 0;
    std::int32_t IsPayingUser = 0;
    std::int32_t HasTurboMode = 0;
    std::int32_t hasRealtimeMode1VS1 = 0;
    std::int32_t hasRealtimeMode2VS2 = 0;
    // Both the factor and its remaining time; absent means no booster record at all.
    std::optional<common::duneforge::XpFactor> XpFactor;
    bool RemovedAd = false;

    // Compares the PlayerData part first, then the members added here.
    bool operator==(const FullPlayerData&) const = default;

    // Hides the base table rather than extending it. The function is static, so the type named by
    // the caller decides: PlayerData::wireFields() still gives the short table.
    static constexpr auto wireFields() {
        using namespace MessagePack;
        using P = FullPlayerData;
        // Repeats the 15 shared fields under the same numbers and adds 18, filling slots 0 to 32
        // without gaps. For inherited members, &P::PlayerID has the type of a pointer to a
        // PlayerData member, so field must accept pointers of both classes.
        return fields(field<0>("PlayerID", &P::PlayerID), field<1>("Username", &P::Username),
                      field<2>("Level", &P::Level), field<3>("Avatar", &P::Avatar), field<4>("IsBot", &P::IsBot),
                      field<5>("ArmorUpgrade", &P::ArmorUpgrade), field<6>("MotorUpgrade", &P::MotorUpgrade),
                      field<7>("BotDifficulty", &P::BotDifficulty), field<8>("Password", &P::Password),
                      field<9>("Nickname", &P::Nickname), field<10>("Email", &P::Email),
                      field<11>("PhoneNumber", &P::PhoneNumber), field<12>("PlayerGroup", &P::PlayerGroup),
                      field<13>("Coin", &P::Coin), field<14>("Gem", &P::Gem), field<15>("Ticket", &P::Ticket),
                      field<16>("Xp", &P::Xp), field<17>("RewardTime", &P::RewardTime),
                      field<18>("RewardState", &P::RewardState), field<19>("IsTester", &P::IsTester),
                      field<20>("InviteCode", &P::InviteCode), field<21>("Version", &P::Version),
                      field<22>("CurrentTankID", &P::CurrentTankID), field<23>("CurrentTankSkin", &P::CurrentTankSkin),
                      field<24>("WinCount", &P::WinCount), field<25>("LoseCount", &P::LoseCount),
                      field<26>("IsBanned", &P::IsBanned), field<27>("IsPayingUser", &P::IsPayingUser),
                      field<28>("HasTurboMode", &P::HasTurboMode),
                      field<29>("hasRealtimeMode1VS1", &P::hasRealtimeMode1VS1),
                      field<30>("hasRealtimeMode2VS2", &P::hasRealtimeMode2VS2), field<31>("XpFactor", &P::XpFactor),
                      field<32>("RemovedAd", &P::RemovedAd));
    }
};

} // namespace common::duneforge
