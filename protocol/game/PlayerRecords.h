#pragma once

#include "protocol/formatters/FieldTable.h"
#include "protocol/formatters/OrderedMap.h"
#include "platform/core/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The account's smaller records and enums: boosters, reward bundles, part upgrades, owned tanks and shells.

namespace common::duneforge {

enum class TankPart : std::int32_t { ARMOR = 1, MOTOR = 2, FUEL = 3 };
enum class TankPartUpgradeState : std::int32_t { NOT_STARTED = 0, PENDING = 1, READY = 2 };
enum class BotDifficulty : std::int32_t { PERFECT = 0, MODERATE = 1, NOOB = 2 };
enum class SocialType : std::int32_t { INSTAGRAM = 0, TELEGRAM = 1 };

// An experience booster: active while `Factor` is above 1, for the remaining `Duration`.
struct XpFactor {
    float Factor = 0;
    platform::TimeSpan Duration;

    bool operator==(const XpFactor&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("Factor", &XpFactor::Factor), field<1>("Duration", &XpFactor::Duration));
    }
};

// A reward bundle; `Weapons` maps a shell id to a count.
struct Lootbox {
    std::int32_t Coin = 0;
    std::int32_t Gem = 0;
    std::optional<MessagePack::OrderedMap<std::int32_t, std::int32_t>> Weapons;
    std::int32_t Ticket = 0;
    std::optional<common::duneforge::XpFactor> XpFactor;
    std::int32_t ExtraSlot = 0;

    bool operator==(const Lootbox&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("Coin", &Lootbox::Coin), field<1>("Gem", &Lootbox::Gem),
                      field<2>("Weapons", &Lootbox::Weapons), field<3>("Ticket", &Lootbox::Ticket),
                      field<4>("XpFactor", &Lootbox::XpFactor), field<5>("ExtraSlot", &Lootbox::ExtraSlot));
    }
};

// The upgrade of one part of the tank in use.
struct TankPartState {
    common::duneforge::TankPart TankPart{};
    std::int32_t UpgradeLevel = 0;
    TankPartUpgradeState State{};
    platform::DateTime EndTime;

    bool operator==(const TankPartState&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("TankPart", &TankPartState::TankPart),
                      field<1>("UpgradeLevel", &TankPartState::UpgradeLevel), field<2>("State", &TankPartState::State),
                      field<3>("EndTime", &TankPartState::EndTime));
    }
};

// A shell id and a count.
struct WeaponCount {
    std::int32_t ID = 0;
    std::int32_t Count = 0;

    bool operator==(const WeaponCount&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("ID", &WeaponCount::ID), field<1>("Count", &WeaponCount::Count));
    }
};

// The turbo-mode settings; no message carries them (they come inside the game configuration's JSON).
struct TurboModeData {
    std::optional<std::string> turboMode;
    std::int32_t turboModeTurn = 0;
    float turboModeDamageFactor1VS1 = 0;
    float turboModeDamageFactor2VS2 = 0;
    std::int32_t turboModeTurnTime = 0;

    bool operator==(const TurboModeData&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("turboMode", &TurboModeData::turboMode),
                      field<1>("turboModeTurn", &TurboModeData::turboModeTurn),
                      field<2>("turboModeDamageFactor1VS1", &TurboModeData::turboModeDamageFactor1VS1),
                      field<3>("turboModeDamageFactor2VS2", &TurboModeData::turboModeDamageFactor2VS2),
                      field<4>("turboModeTurnTime", &TurboModeData::turboModeTurnTime));
    }
};

// One owned tank: its catalogue id, part levels, skin in use and skins bought.
struct PlayerTankData {
    std::int32_t TankID = 0;
    std::int32_t FuelLevel = 0;
    std::int32_t ArmorLevel = 0;
    std::int32_t MotorLevel = 0;
    std::int32_t CurrentSkin = 0;
    std::optional<std::vector<std::int32_t>> PlayerBoughtSkins;

    bool operator==(const PlayerTankData&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("TankID", &PlayerTankData::TankID), field<1>("FuelLevel", &PlayerTankData::FuelLevel),
                      field<2>("ArmorLevel", &PlayerTankData::ArmorLevel),
                      field<3>("MotorLevel", &PlayerTankData::MotorLevel),
                      field<4>("CurrentSkin", &PlayerTankData::CurrentSkin),
                      field<5>("PlayerBoughtSkins", &PlayerTankData::PlayerBoughtSkins));
    }
};

} // namespace common::duneforge
