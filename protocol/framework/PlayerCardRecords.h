/*
 * Holds plain value records for the players of a card battle, each listing its own members in
 * wireFields() under fixed indices. The index, not the declaration order, ties a member to its
 * place in the encoded record. Optional members can be absent, while numbers and flags start at
 * zero or false, so an unset number looks the same as a real zero. Records nest by value: copying
 * a PlayerInfo also copies the name and level pairs inside it.
 */
#pragma once

#include "protocol/formatters/FieldTable.h"
#include "protocol/formatters/OrderedMap.h"
#include "protocol/framework/BattleResultRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The framework's player records of a card battle (profile, heroes and cards, chests, decks, status).

struct NameLevelPair {
    // Absent and empty are different here: nullopt and an empty string compare unequal.
    std::optional<std::string> Name;
    std::uint32_t Level = 0;

    bool operator==(const NameLevelPair&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = NameLevelPair;
        return fields(field<0>("Name", &T::Name), field<1>("Level", &T::Level));
    }
};

// The members take indices 0 to 13, so an added one would go at 14; renumbering an existing one
// changes the encoded layout.
struct PlayerInfo {
    std::optional<std::string> Name;
    std::int64_t Rating = 0;
    std::int64_t MaxRating = 0;
    std::uint32_t Level = 0;
    bool CanBeClanMember = false;
    std::uint32_t Wins = 0;
    std::uint32_t DominatedWins = 0;
    std::optional<::NameLevelPair> HeroNameLevel;
    // Both layers can be absent. A list of pair, nullopt, pair still has size 3, so check the list
    // and then each element before reading it.
    std::optional<std::vector<std::optional<::NameLevelPair>>> DeckCardsNameLevelPair;
    std::optional<std::string> CurrentFavoriteCard;
    std::int32_t CardsFound = 0;
    std::int64_t UserId = 0;
    std::uint32_t UserArena = 0;
    std::optional<MessagePack::OrderedMap<std::int64_t, std::int64_t>> ClanDonationTable;

    bool operator==(const PlayerInfo&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = PlayerInfo;
        return fields(field<0>("Name", &T::Name), field<1>("Rating", &T::Rating),
                      field<2>("MaxRating", &T::MaxRating), field<3>("Level", &T::Level),
                      field<4>("CanBeClanMember", &T::CanBeClanMember), field<5>("Wins", &T::Wins),
                      field<6>("DominatedWins", &T::DominatedWins), field<7>("HeroNameLevel", &T::HeroNameLevel),
                      field<8>("DeckCardsNameLevelPair", &T::DeckCardsNameLevelPair),
                      field<9>("CurrentFavoriteCard", &T::CurrentFavoriteCard),
                      field<10>("CardsFound", &T::CardsFound), field<11>("UserId", &T::UserId),
                      field<12>("UserArena", &T::UserArena), field<13>("ClanDonationTable", &T::ClanDonationTable));
    }
};

struct PlayerChestInfo {
    std::optional<std::string> Type;
    bool Unlocking = false;
    bool Unlocked = false;
    // Unsigned, so subtracting more than it holds wraps to a huge number instead of going below
    // zero.
    std::uint64_t TimeRemained = 0;

    bool operator==(const PlayerChestInfo&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = PlayerChestInfo;
        return fields(field<0>("Type", &T::Type), field<1>("Unlocking", &T::Unlocking),
                      field<2>("Unlocked", &T::Unlocked), field<3>("TimeRemained", &T::TimeRemained));
    }
};

struct PlayerStarChestInfo {
    std::int32_t Count = 0;
    std::int64_t Stars = 0;
    std::uint64_t RemainingTime = 0;
    std::uint64_t NextCounterStartTime = 0;

    bool operator==(const PlayerStarChestInfo&) const = default;

    // RemainingTime and NextCounterStartTime share a type, so swapping indices 2 and 3 would still
    // compile and silently exchange the two values.
    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = PlayerStarChestInfo;
        return fields(field<0>("Count", &T::Count), field<1>("Stars", &T::Stars),
                      field<2>("RemainingTime", &T::RemainingTime),
                      field<3>("NextCounterStartTime", &T::NextCounterStartTime));
    }
};

struct PlayerDeckInfo {
    // Equality goes element by element, so the same cards in another order make a different deck.
    std::optional<std::vector<std::optional<std::string>>> Deck;
    std::optional<std::string> Hero;

    bool operator==(const PlayerDeckInfo&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = PlayerDeckInfo;
        return fields(field<0>("Deck", &T::Deck), field<1>("Hero", &T::Hero));
    }
};

struct PlayerDetails {
    // The braces value-initialise Status, so a record that nothing has filled holds no
    // indeterminate value.
    Pelto::Common::UserStatus Status{};

    bool operator==(const PlayerDetails&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = PlayerDetails;
        return fields(field<0>("Status", &T::Status));
    }
};
