#pragma once

#include "platform/core/DateTime.h"
#include "protocol/formatters/FieldTable.h"
#include "protocol/framework/Message.h"
#include "protocol/game/PlayerRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The shop's pack record (also part of the game configuration), the special-offer record and the price currency.

namespace common::duneforge {

enum class PurchaseCurrency : std::int32_t { COIN = 0, GEM = 1 };

// A shop pack: its price in `PurchaseCurrency` and what it gives. `Token` is the purchase token sent back in
// PurchaseArgs; `XpFactorDuration` is in hours.
struct DuneforgeShopItem {
    std::optional<std::string> SKU;
    std::int32_t Price = 0;
    std::int32_t Gems = 0;
    std::int32_t Coins = 0;
    std::int32_t Tickets = 0;
    std::optional<std::vector<std::optional<common::duneforge::WeaponCount>>> WeaponCounts;
    std::optional<std::string> Tag;
    float XpFactor = 0;
    std::int32_t XpFactorDuration = 0;
    common::duneforge::PurchaseCurrency PurchaseCurrency{};
    std::optional<std::string> Token;
    std::optional<std::string> PackNote;
    platform::DateTime PurchaseTime;
    std::optional<std::string> GAShopItem;

    bool operator==(const DuneforgeShopItem&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = DuneforgeShopItem;
        return fields(field<0>("SKU", &T::SKU), field<1>("Price", &T::Price), field<2>("Gems", &T::Gems),
                      field<3>("Coins", &T::Coins), field<4>("Tickets", &T::Tickets),
                      field<5>("WeaponCounts", &T::WeaponCounts), field<6>("Tag", &T::Tag),
                      field<7>("XpFactor", &T::XpFactor), field<8>("XpFactorDuration", &T::XpFactorDuration),
                      field<9>("PurchaseCurrency", &T::PurchaseCurrency), field<10>("Token", &T::Token),
                      field<11>("PackNote", &T::PackNote), field<12>("PurchaseTime", &T::PurchaseTime),
                      field<13>("GAShopItem", &T::GAShopItem));
    }
};

// Travels only inside GetPlayerSpecialOffersRes (no union key).
class SpecialOffer : public Pelto::Common::Message {
public:
    bool Result = false;

    bool operator==(const SpecialOffer&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = SpecialOffer;
        return fields(field<0>("Result", &T::Result));
    }
};

} // namespace common::duneforge
