/*
 * Defines the shop's requests and replies as plain data classes derived from Message. Each class
 * keeps its values in public members with defaults and lists them in wireFields, a compile-time
 * table that ties an index and a name to a member pointer, so formatter code can walk a message
 * without a routine written for it. Indexes run from 0 in declaration order without gaps, and a
 * new member needs its own entry there, while operator== picks it up unaided. No class checks its
 * values, so the code that fills or reads a message must do so.
 */
#pragma once

#include "protocol/formatters/FieldTable.h"
#include "protocol/framework/Message.h"
#include "protocol/game/AccountRecords.h"
#include "protocol/game/PlayerRecords.h"
#include "protocol/game/ShopRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Shell and pack purchases, the shop-visit count, tank part upgrades, avatars, skins, tanks and the coins for
// lost shells.

namespace common::duneforge {

class BuyBulletArgs : public Pelto::Common::Message {
public:
    std::int32_t WeaponID = 0;
    std::int32_t Count = 0;

    // Compares the Message base first and then the members in declaration order.
    bool operator==(const BuyBulletArgs&) const = default;

    // Static and constexpr, so the table can be read from the type alone, without an object. The
    // return type is deduced because it depends on the fields listed.
    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = BuyBulletArgs;
        // Both members are int32, so swapped indexes would still compile. With WeaponID 4 and
        // Count 10, index 0 holds 4 and index 1 holds 10; swapped, a reader would see 10 shells of
        // weapon 4 as 4 shells of weapon 10.
        return fields(field<0>("WeaponID", &T::WeaponID), field<1>("Count", &T::Count));
    }
};

// `Token` and `SKU` are the pack's; `Market` is the store number.
class PurchaseArgs : public Pelto::Common::Message {
public:
    // An absent string and an empty one are different states here and compare unequal.
    std::optional<std::string> Token;
    std::optional<std::string> SKU;
    std::int32_t Market = 0;

    bool operator==(const PurchaseArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = PurchaseArgs;
        return fields(field<0>("Token", &T::Token), field<1>("SKU", &T::SKU), field<2>("Market", &T::Market));
    }
};

// A default-built reply reports failure, with no error text and no pack, so success has to be set
// explicitly through Result.
class PurchaseRes : public Pelto::Common::Message {
public:
    bool Result = false;
    std::optional<std::string> Error;
    // The pack is held by value, so copying the reply also copies its strings and its shell list.
    std::optional<common::duneforge::DuneforgeShopItem> ShopItem;
    bool RemovedAd = false;

    bool operator==(const PurchaseRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = PurchaseRes;
        return fields(field<0>("Result", &T::Result), field<1>("Error", &T::Error),
                      field<2>("ShopItem", &T::ShopItem), field<3>("RemovedAd", &T::RemovedAd));
    }
};

class ShopVisitsCountArgs : public Pelto::Common::Message {
public:

    // With no members of its own, equality rests on the Message base alone.
    bool operator==(const ShopVisitsCountArgs&) const = default;

    // An empty table keeps the same interface as the other messages, so generic code needs no
    // special case.
    static constexpr auto wireFields() { return MessagePack::fields(); }
};

class GetPlayerSpecialOffersArgs : public Pelto::Common::Message {
public:
    std::int32_t PlayerID = 0;

    bool operator==(const GetPlayerSpecialOffersArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = GetPlayerSpecialOffersArgs;
        return fields(field<0>("PlayerID", &T::PlayerID));
    }
};

class GetPlayerSpecialOffersRes : public Pelto::Common::Message {
public:
    // Absence is possible at two levels: the whole list, or one entry inside a present list. Test
    // both before dereferencing; a list of two whose first entry is absent still has size 2.
    std::optional<std::vector<std::optional<common::duneforge::SpecialOffer>>> SpecialOffers;

    bool operator==(const GetPlayerSpecialOffersRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = GetPlayerSpecialOffersRes;
        return fields(field<0>("SpecialOffers", &T::SpecialOffers));
    }
};

// Starting, skipping and claiming an upgrade use the same two fields at the same indexes. Only the
// message type tells which step is asked for.
class StartTankUpgradeArgs : public Pelto::Common::Message {
public:
    std::int32_t TankID = 0;
    // The braces value-initialise the part, so an unset request holds a definite value instead of
    // an indeterminate one.
    common::duneforge::TankPart Part{};

    bool operator==(const StartTankUpgradeArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = StartTankUpgradeArgs;
        return fields(field<0>("TankID", &T::TankID), field<1>("Part", &T::Part));
    }
};

class StartTankUpgradeRes : public Pelto::Common::Message {
public:
    bool Result = false;
    // Hides the base class's short name inside this class, so code here that means the base must
    // write Pelto::Common::Message.
    std::optional<std::string> Message;
    std::int32_t Coins = 0;
    // The member shares its type's name, so the type is written with its namespace; the bare name
    // would clash with the member.
    std::optional<common::duneforge::TankPartState> TankPartState;
    common::duneforge::ErrorType ErrorType{};

    bool operator==(const StartTankUpgradeRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = StartTankUpgradeRes;
        return fields(field<0>("Result", &T::Result), field<1>("Message", &T::Message), field<2>("Coins", &T::Coins),
                      field<3>("TankPartState", &T::TankPartState), field<4>("ErrorType", &T::ErrorType));
    }
};

class SkipTankUpgradeByGemArgs : public Pelto::Common::Message {
public:
    std::int32_t TankID = 0;
    common::duneforge::TankPart Part{};

    bool operator==(const SkipTankUpgradeByGemArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = SkipTankUpgradeByGemArgs;
        return fields(field<0>("TankID", &T::TankID), field<1>("Part", &T::Part));
    }
};

// The order differs from StartTankUpgradeRes: here Gems is index 1 and Message index 2, while
// there Message is 1 and Coins is 2. Code that reads by index can't share one layout for both.
class SkipTankUpgradeByGemRes : public Pelto::Common::Message {
public:
    bool Result = false;
    std::int32_t Gems = 0;
    std::optional<std::string> Message;
    std::optional<common::duneforge::TankPartState> TankPartState;
    common::duneforge::ErrorType ErrorType{};

    bool operator==(const SkipTankUpgradeByGemRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = SkipTankUpgradeByGemRes;
        return fields(field<0>("Result", &T::Result), field<1>("Gems", &T::Gems), field<2>("Message", &T::Message),
                      field<3>("TankPartState", &T::TankPartState), field<4>("ErrorType", &T::ErrorType));
    }
};

class ClaimTankUpgradeArgs : public Pelto::Common::Message {
public:
    std::int32_t TankID = 0;
    common::duneforge::TankPart Part{};

    bool operator==(const ClaimTankUpgradeArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ClaimTankUpgradeArgs;
        return fields(field<0>("TankID", &T::TankID), field<1>("Part", &T::Part));
    }
};

// Carries no balance and no ErrorType, and names its text Error instead of Message. The part state
// therefore sits at index 2, not 3 as in the start and skip replies.
class ClaimTankUpgradeRes : public Pelto::Common::Message {
public:
    bool Result = false;
    std::optional<std::string> Error;
    std::optional<common::duneforge::TankPartState> TankPartState;

    bool operator==(const ClaimTankUpgradeRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ClaimTankUpgradeRes;
        return fields(field<0>("Result", &T::Result), field<1>("Error", &T::Error),
                      field<2>("TankPartState", &T::TankPartState));
    }
};

class GetTankStateArgs : public Pelto::Common::Message {
public:
    std::int32_t TankID = 0;

    bool operator==(const GetTankStateArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = GetTankStateArgs;
        return fields(field<0>("TankID", &T::TankID));
    }
};

// One state per part; the reply does not name its tank.
class GetTankStateRes : public Pelto::Common::Message {
public:
    // The asker has to remember the TankID it sent in GetTankStateArgs to know whose parts these
    // are. An absent list differs from a present, empty one, and single entries may be absent too.
    std::optional<std::vector<std::optional<common::duneforge::TankPartState>>> TankPartStates;

    bool operator==(const GetTankStateRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = GetTankStateRes;
        return fields(field<0>("TankPartStates", &T::TankPartStates));
    }
};

class BuyAvatarArgs : public Pelto::Common::Message {
public:
    std::int32_t AvatarID = 0;

    bool operator==(const BuyAvatarArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = BuyAvatarArgs;
        return fields(field<0>("AvatarID", &T::AvatarID));
    }
};

// BuyTankSkinRes and BuyTankRes repeat these three fields at the same indexes. Nothing ties the
// three classes together, so a change to one doesn't reach the others.
class BuyAvatarRes : public Pelto::Common::Message {
public:
    bool Result = false;
    std::optional<std::string> Message;
    common::duneforge::ErrorType ErrorType{};

    bool operator==(const BuyAvatarRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = BuyAvatarRes;
        return fields(field<0>("Result", &T::Result), field<1>("Message", &T::Message),
                      field<2>("ErrorType", &T::ErrorType));
    }
};

class BuyTankSkinArgs : public Pelto::Common::Message {
public:
    std::int32_t TankSkinID = 0;
    std::int32_t TankID = 0;

    bool operator==(const BuyTankSkinArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = BuyTankSkinArgs;
        // The skin comes before the tank, and both are int32, so the compiler can't catch a
        // mix-up. Skin 7 for tank 2 gives 7 at index 0 and 2 at index 1.
        return fields(field<0>("TankSkinID", &T::TankSkinID), field<1>("TankID", &T::TankID));
    }
};

class BuyTankSkinRes : public Pelto::Common::Message {
public:
    bool Result = false;
    std::optional<std::string> Message;
    common::duneforge::ErrorType ErrorType{};

    bool operator==(const BuyTankSkinRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = BuyTankSkinRes;
        return fields(field<0>("Result", &T::Result), field<1>("Message", &T::Message),
                      field<2>("ErrorType", &T::ErrorType));
    }
};

// Keeps the skin-then-tank order of BuyTankSkinArgs but names the first field SkinID, not
// TankSkinID, which matters to code that looks fields up by name.
class ChangeTankSkinArgs : public Pelto::Common::Message {
public:
    std::int32_t SkinID = 0;
    std::int32_t TankID = 0;

    bool operator==(const ChangeTankSkinArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ChangeTankSkinArgs;
        return fields(field<0>("SkinID", &T::SkinID), field<1>("TankID", &T::TankID));
    }
};

class BuyTankArgs : public Pelto::Common::Message {
public:
    std::int32_t TankID = 0;

    bool operator==(const BuyTankArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = BuyTankArgs;
        return fields(field<0>("TankID", &T::TankID));
    }
};

class BuyTankRes : public Pelto::Common::Message {
public:
    bool Result = false;
    std::optional<std::string> Message;
    common::duneforge::ErrorType ErrorType{};

    bool operator==(const BuyTankRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = BuyTankRes;
        return fields(field<0>("Result", &T::Result), field<1>("Message", &T::Message),
                      field<2>("ErrorType", &T::ErrorType));
    }
};

// Has the same single field as BuyTankArgs, so only the type separates switching tanks from buying
// one.
class ChangeTankArgs : public Pelto::Common::Message {
public:
    std::int32_t TankID = 0;

    bool operator==(const ChangeTankArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ChangeTankArgs;
        return fields(field<0>("TankID", &T::TankID));
    }
};

// Its own fields name neither a player nor any shells, so the receiver must know both from
// elsewhere.
class GetLostWeaponsCostArgs : public Pelto::Common::Message {
public:

    bool operator==(const GetLostWeaponsCostArgs&) const = default;

    static constexpr auto wireFields() { return MessagePack::fields(); }
};

class GetLostWeaponsCostRes : public Pelto::Common::Message {
public:
    bool Result = false;
    std::optional<std::string> Message;
    // Zero is also the default, so read it together with Result: 0 with Result false is not a
    // price of nothing. The name is singular, unlike Coins in StartTankUpgradeRes.
    std::int32_t Coin = 0;

    bool operator==(const GetLostWeaponsCostRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = GetLostWeaponsCostRes;
        return fields(field<0>("Result", &T::Result), field<1>("Message", &T::Message), field<2>("Coin", &T::Coin));
    }
};

} // namespace common::duneforge
