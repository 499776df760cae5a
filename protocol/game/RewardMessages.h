/*
 * Declares the request and answer bodies for the menu, each a value type derived from the
 * protocol's message base. A request carries at most one field, such as a chest id, a mission or a
 * social type, and its answer brings back flags, loot or the new state. The static wireFields() of
 * a class ties key numbers and names to its members, so a message can be described without an
 * instance. The classes share no state and hold no logic beyond equality, so they impose no order
 * of calls themselves.
 */
#pragma once

#include "platform/core/DateTime.h"
#include "protocol/formatters/FieldTable.h"
#include "protocol/framework/Message.h"
#include "protocol/game/PlayerRecords.h"
#include "protocol/game/RewardRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The menu's reward loops: win chests, the daily reward, the free chest, daily missions, timed events, the
// social-channel prize and the rewards for watched advertisements.

namespace common::duneforge {

// Names no slot or chest, because the answer returns the complete list.
class GetMenuLootboxesArgs : public Pelto::Common::Message {
public:

    // Defaulted equality compares the Message base as well, so it relies on that base being
    // comparable even though this class adds no fields.
    bool operator==(const GetMenuLootboxesArgs&) const = default;

    // An empty table instead of none at all: generic code can call wireFields() on a message
    // without fields just as on one with them.
    static constexpr auto wireFields() { return MessagePack::fields(); }
};

// Every chest answer carries the whole new list of slots.
class GetMenuLootboxesRes : public Pelto::Common::Message {
public:
    // A null list, an empty list and a null entry are three different values. Test the outer
    // optional before iterating, and each entry before reading it.
    std::optional<std::vector<std::optional<common::duneforge::MenuLootbox>>> MenuLootboxes;
    // Starts false, so an answer that was never filled in offers no skip.
    bool CanSkipByAd = false;

    // Memberwise, so the order of the slots counts: the same chests in another order compare
    // unequal, and a null list does not equal an empty one.
    bool operator==(const GetMenuLootboxesRes&) const = default;

    // A new member needs an entry with a fresh key here. Equality picks the member up by itself,
    // but this table does not.
    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = GetMenuLootboxesRes;
        // Key 0 is tied to the list and key 1 to the flag. Because the numbers are written out,
        // moving the declarations above does not change the wire layout, while renumbering here
        // does.
        return fields(field<0>("MenuLootboxes", &T::MenuLootboxes), field<1>("CanSkipByAd", &T::CanSkipByAd));
    }
};

// The chest is chosen by id and not by its position in the list, so the request does not depend on
// how the receiver orders the slots.
class OpenMenuLootboxArgs : public Pelto::Common::Message {
public:
    // 0 is just the starting value and nothing marks it as unset, so the sender has to fill the id
    // in.
    std::int32_t LootboxID = 0;

    bool operator==(const OpenMenuLootboxArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = OpenMenuLootboxArgs;
        return fields(field<0>("LootboxID", &T::LootboxID));
    }
};

class OpenMenuLootboxRes : public Pelto::Common::Message {
public:
    // False by default, so success has to be set explicitly.
    bool Result = false;
    // Independent of Result: the type allows a list beside a refusal and null beside a success, so
    // check this optional on its own.
    std::optional<std::vector<std::optional<common::duneforge::MenuLootbox>>> MenuLootboxes;

    bool operator==(const OpenMenuLootboxRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = OpenMenuLootboxRes;
        return fields(field<0>("Result", &T::Result), field<1>("MenuLootboxes", &T::MenuLootboxes));
    }
};

// Laid out exactly like OpenMenuLootboxArgs, yet a separate type: what to do with the chest is
// told by the message type and not by a field.
class SkipMenuLootboxByGemArg : public Pelto::Common::Message {
public:
    std::int32_t LootboxID = 0;

    bool operator==(const SkipMenuLootboxByGemArg&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = SkipMenuLootboxByGemArg;
        return fields(field<0>("LootboxID", &T::LootboxID));
    }
};

// `EndTime` is the chest's end before the skip.
class SkipMenuLootboxByGemRes : public Pelto::Common::Message {
public:
    bool Result = false;
    // Sits beside Result and not inside a success branch, so a price can be reported with either
    // outcome.
    std::int32_t GemsNeeded = 0;
    std::optional<std::vector<std::optional<common::duneforge::MenuLootbox>>> MenuLootboxes;
    // As this is the old end, take the chest's state after the skip from MenuLootboxes and not
    // from here.
    platform::DateTime EndTime;

    bool operator==(const SkipMenuLootboxByGemRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = SkipMenuLootboxByGemRes;
        // EndTime is key 3 here but key 2 in SkipMenuLootboxByAdRes, which has no GemsNeeded. The
        // tables of the two skip answers are therefore not interchangeable.
        return fields(field<0>("Result", &T::Result), field<1>("GemsNeeded", &T::GemsNeeded),
                      field<2>("MenuLootboxes", &T::MenuLootboxes), field<3>("EndTime", &T::EndTime));
    }
};

// Has the same shape as the gem request but its own answer type, so the two ways of skipping can
// change separately.
class SkipMenuLootboxByAdArg : public Pelto::Common::Message {
public:
    std::int32_t LootboxID = 0;

    bool operator==(const SkipMenuLootboxByAdArg&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = SkipMenuLootboxByAdArg;
        return fields(field<0>("LootboxID", &T::LootboxID));
    }
};

// Unlike the gem skip's answer this one has no Result. A receiver learns what happened to the
// chest from the returned list.
class SkipMenuLootboxByAdRes : public Pelto::Common::Message {
public:
    bool CanSkipByAd = false;
    std::optional<std::vector<std::optional<common::duneforge::MenuLootbox>>> MenuLootboxes;
    platform::DateTime EndTime;

    bool operator==(const SkipMenuLootboxByAdRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = SkipMenuLootboxByAdRes;
        // The flag is key 0 and the list key 1, the reverse of GetMenuLootboxesRes, although both
        // members have the same names there. Do not copy entries between the two tables without
        // checking the numbers.
        return fields(field<0>("CanSkipByAd", &T::CanSkipByAd), field<1>("MenuLootboxes", &T::MenuLootboxes),
                      field<2>("EndTime", &T::EndTime));
    }
};

// Also just an id: the loot is not part of the request but comes back in ClaimMenuLootboxRes.
class ClaimMenuLootboxArg : public Pelto::Common::Message {
public:
    std::int32_t LootboxID = 0;

    bool operator==(const ClaimMenuLootboxArg&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ClaimMenuLootboxArg;
        return fields(field<0>("LootboxID", &T::LootboxID));
    }
};

class ClaimMenuLootboxRes : public Pelto::Common::Message {
public:
    // The member has the name of its type, so the type is written with its namespace. Inside the
    // class a bare Lootbox means this member.
    std::optional<common::duneforge::Lootbox> Lootbox;
    bool Result = false;
    std::optional<std::vector<std::optional<common::duneforge::MenuLootbox>>> MenuLootboxes;

    bool operator==(const ClaimMenuLootboxRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ClaimMenuLootboxRes;
        // The loot comes first and Result second here, while ClaimFreeChestRes has them the other
        // way round. The position of Result differs between answers, so look it up in the table
        // concerned.
        return fields(field<0>("Lootbox", &T::Lootbox), field<1>("Result", &T::Result),
                      field<2>("MenuLootboxes", &T::MenuLootboxes));
    }
};

class GetDailyRewardStatusArgs : public Pelto::Common::Message {
public:

    bool operator==(const GetDailyRewardStatusArgs&) const = default;

    static constexpr auto wireFields() { return MessagePack::fields(); }
};

// `RewardState` is the index, from 0, of today's box in the reward cycle.
class GetDailyRewardStatusRes : public Pelto::Common::Message {
public:
    bool IsReady = false;
    // With counting from 0, a value of 2 means the third box. The default 0 is itself a valid
    // index, so it cannot serve as a sign that no data arrived.
    std::int32_t RewardState = 0;
    // Not optional, so the type has no null to say that no reward was taken before.
    platform::DateTime LastRewardTime;

    bool operator==(const GetDailyRewardStatusRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = GetDailyRewardStatusRes;
        return fields(field<0>("IsReady", &T::IsReady), field<1>("RewardState", &T::RewardState),
                      field<2>("LastRewardTime", &T::LastRewardTime));
    }
};

// Does not send the box index: the request cannot choose a box, it can only ask for a claim.
class ClaimDailyRewardArgs : public Pelto::Common::Message {
public:

    bool operator==(const ClaimDailyRewardArgs&) const = default;

    static constexpr auto wireFields() { return MessagePack::fields(); }
};

class ClaimDailyRewardRes : public Pelto::Common::Message {
public:
    // There is no success flag beside it, so null is the one way this answer can say that nothing
    // was given.
    std::optional<common::duneforge::Lootbox> lootbox;

    bool operator==(const ClaimDailyRewardRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ClaimDailyRewardRes;
        // The name is in lower case here, unlike the Lootbox fields of the other answers. Member
        // and table entry are spelled alike, so change them together.
        return fields(field<0>("lootbox", &T::lootbox));
    }
};

class GetFreeChestStateArgs : public Pelto::Common::Message {
public:

    bool operator==(const GetFreeChestStateArgs&) const = default;

    static constexpr auto wireFields() { return MessagePack::fields(); }
};

class GetFreeChestStateRes : public Pelto::Common::Message {
public:
    // IsReady and HasFreeChest are separate flags and all four combinations can be represented, so
    // neither may be derived from the other.
    bool IsReady = false;
    bool HasFreeChest = false;
    platform::DateTime ReadyDate;

    bool operator==(const GetFreeChestStateRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = GetFreeChestStateRes;
        return fields(field<0>("IsReady", &T::IsReady), field<1>("HasFreeChest", &T::HasFreeChest),
                      field<2>("ReadyDate", &T::ReadyDate));
    }
};

class ClaimFreeChestArgs : public Pelto::Common::Message {
public:

    bool operator==(const ClaimFreeChestArgs&) const = default;

    static constexpr auto wireFields() { return MessagePack::fields(); }
};

class ClaimFreeChestRes : public Pelto::Common::Message {
public:
    bool Result = false;
    // May be null even when a reward was given in another form, since RewardType also has values
    // for bullets, gems, coins and tickets. Test it before use.
    std::optional<common::duneforge::Lootbox> Lootbox;
    // The braces make this 0, which is BRONZE_LOOTBOX. An unset value therefore looks like a real
    // reward, so consult Result before reading it.
    common::duneforge::FreeChestRewardType RewardType{};
    // Comes with the claim's own answer, so a receiver can update its countdown without sending
    // GetFreeChestStateArgs again.
    platform::DateTime NextReadyDate;

    bool operator==(const ClaimFreeChestRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ClaimFreeChestRes;
        return fields(field<0>("Result", &T::Result), field<1>("Lootbox", &T::Lootbox),
                      field<2>("RewardType", &T::RewardType), field<3>("NextReadyDate", &T::NextReadyDate));
    }
};

class GetPlayerDailyMissionsArgs : public Pelto::Common::Message {
public:

    bool operator==(const GetPlayerDailyMissionsArgs&) const = default;

    static constexpr auto wireFields() { return MessagePack::fields(); }
};

class GetPlayerDailyMissionsRes : public Pelto::Common::Message {
public:
    std::optional<std::vector<std::optional<common::duneforge::DailyMission>>> DailyMissions;
    // Readiness and having been taken are two members, this one and
    // PlayerTakenDailyMissionFinalReward. Whether the reward can still be claimed depends on both.
    bool DailyMissionsFinalRewardIsReady = false;
    // One end time for the whole list, as the DailyMission records carry none of their own.
    platform::DateTime EndTime;
    bool PlayerTakenDailyMissionFinalReward = false;

    bool operator==(const GetPlayerDailyMissionsRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = GetPlayerDailyMissionsRes;
        return fields(field<0>("DailyMissions", &T::DailyMissions),
                      field<1>("DailyMissionsFinalRewardIsReady", &T::DailyMissionsFinalRewardIsReady),
                      field<2>("EndTime", &T::EndTime),
                      field<3>("PlayerTakenDailyMissionFinalReward", &T::PlayerTakenDailyMissionFinalReward));
    }
};

class ClaimDailyMissionRewardArgs : public Pelto::Common::Message {
public:
    // DailyMissionItem starts at 1, so the braces give 0, which is no enumerator. The sender must
    // set a mission.
    common::duneforge::DailyMissionItem MissionID{};

    bool operator==(const ClaimDailyMissionRewardArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ClaimDailyMissionRewardArgs;
        return fields(field<0>("MissionID", &T::MissionID));
    }
};

class ClaimDailyMissionRewardRes : public Pelto::Common::Message {
public:
    std::optional<common::duneforge::Lootbox> Lootbox;
    bool Result = false;
    // Hides the base class's name inside this class: a bare Message here is the text, so refer to
    // the base as Pelto::Common::Message. Null and an empty text are different values.
    std::optional<std::string> Message;

    bool operator==(const ClaimDailyMissionRewardRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ClaimDailyMissionRewardRes;
        return fields(field<0>("Lootbox", &T::Lootbox), field<1>("Result", &T::Result),
                      field<2>("Message", &T::Message));
    }
};

// Needs no MissionID, unlike ClaimDailyMissionRewardArgs, because the final reward belongs to the
// set of missions and not to one of them.
class ClaimDailyMissionsFinalRewardArgs : public Pelto::Common::Message {
public:

    bool operator==(const ClaimDailyMissionsFinalRewardArgs&) const = default;

    static constexpr auto wireFields() { return MessagePack::fields(); }
};

// Uses the same keys, names and types as ClaimDailyMissionRewardRes. They are still unrelated
// types, so a field added to one does not appear in the other.
class ClaimDailyMissionsFinalRewardRes : public Pelto::Common::Message {
public:
    std::optional<common::duneforge::Lootbox> Lootbox;
    bool Result = false;
    std::optional<std::string> Message;

    bool operator==(const ClaimDailyMissionsFinalRewardRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ClaimDailyMissionsFinalRewardRes;
        return fields(field<0>("Lootbox", &T::Lootbox), field<1>("Result", &T::Result),
                      field<2>("Message", &T::Message));
    }
};

class GetActiveEventsArgs : public Pelto::Common::Message {
public:

    bool operator==(const GetActiveEventsArgs&) const = default;

    static constexpr auto wireFields() { return MessagePack::fields(); }
};

// `NextEvent` is null when none is planned.
class GetActiveEventsRes : public Pelto::Common::Message {
public:
    std::optional<std::vector<std::optional<common::duneforge::CurrentEventMetaData>>> ActiveEvents;
    // A single record and not a list: at most one coming event is announced, while any number can
    // be active.
    std::optional<common::duneforge::NextEventMetaData> NextEvent;

    bool operator==(const GetActiveEventsRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = GetActiveEventsRes;
        return fields(field<0>("ActiveEvents", &T::ActiveEvents), field<1>("NextEvent", &T::NextEvent));
    }
};

class GetSocialPrizeArgs : public Pelto::Common::Message {
public:
    // The braces start the enum at 0 instead of leaving it indeterminate. The sender still has to
    // choose the value.
    common::duneforge::SocialType Type{};

    bool operator==(const GetSocialPrizeArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = GetSocialPrizeArgs;
        return fields(field<0>("Type", &T::Type));
    }
};

class GetSocialPrizeRes : public Pelto::Common::Message {
public:
    bool Result = false;
    std::optional<common::duneforge::Lootbox> Lootbox;
    // Has the type of the request's field, so the answer can state by itself which prize it
    // concerns.
    common::duneforge::SocialType Type{};

    bool operator==(const GetSocialPrizeRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = GetSocialPrizeRes;
        return fields(field<0>("Result", &T::Result), field<1>("Lootbox", &T::Lootbox), field<2>("Type", &T::Type));
    }
};

// `Where` names the place the rewarded advertisement was shown: "MoreReward", "ArmoryOrGarage",
// "NoMoreTicket" or "SkipLootbox".
class AdWatchedArgs : public Pelto::Common::Message {
public:
    // ReplyTexts holds the same four spellings as constants. Take them from there, because a plain
    // string gets no check from the compiler.
    std::optional<std::string> Where;

    bool operator==(const AdWatchedArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = AdWatchedArgs;
        return fields(field<0>("Where", &T::Where));
    }
};

class IncreaseCoinOnWatchedAdArgs : public Pelto::Common::Message {
public:

    bool operator==(const IncreaseCoinOnWatchedAdArgs&) const = default;

    static constexpr auto wireFields() { return MessagePack::fields(); }
};

class IncreaseCoinOnWatchedAdRes : public Pelto::Common::Message {
public:
    // No flag stands beside it, so a default-built answer and an answer of 0 coins are equal.
    std::int32_t Coins = 0;

    bool operator==(const IncreaseCoinOnWatchedAdRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = IncreaseCoinOnWatchedAdRes;
        return fields(field<0>("Coins", &T::Coins));
    }
};

class CanGetTicketByAdArgs : public Pelto::Common::Message {
public:

    bool operator==(const CanGetTicketByAdArgs&) const = default;

    static constexpr auto wireFields() { return MessagePack::fields(); }
};

// Answers a question only: it has no ticket count, which comes with IncreaseTicketByAdRes.
class CanGetTicketByAdRes : public Pelto::Common::Message {
public:
    bool Result = false;
    std::optional<std::string> Message;

    bool operator==(const CanGetTicketByAdRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = CanGetTicketByAdRes;
        return fields(field<0>("Result", &T::Result), field<1>("Message", &T::Message));
    }
};

class IncreaseTicketByAdArgs : public Pelto::Common::Message {
public:

    bool operator==(const IncreaseTicketByAdArgs&) const = default;

    static constexpr auto wireFields() { return MessagePack::fields(); }
};

class IncreaseTicketByAdRes : public Pelto::Common::Message {
public:
    bool Result = false;
    std::optional<std::string> Message;
    std::int32_t Ticket = 0;
    // Lets the receiver decide whether to offer another advertisement without sending
    // CanGetTicketByAdArgs again.
    bool CanWatchAdAnyMore = false;

    bool operator==(const IncreaseTicketByAdRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = IncreaseTicketByAdRes;
        // Keys 0 and 1 match CanGetTicketByAdRes. The count and the flag follow at keys 2 and 3.
        return fields(field<0>("Result", &T::Result), field<1>("Message", &T::Message),
                      field<2>("Ticket", &T::Ticket), field<3>("CanWatchAdAnyMore", &T::CanWatchAdAnyMore));
    }
};

} // namespace common::duneforge
