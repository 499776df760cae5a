/*
 * Describes battle events as data classes whose wireFields tables give each member a numeric key.
 * Several come as a pair: a request without the acting player's id, and a notice that adds it, as
 * with chat and resignation. Bots are moved either by single orders that are answered when
 * finished or by a list of whole driving plans. Three classes have no members at all, so their
 * type is the entire message.
 */
#pragma once

#include "protocol/formatters/FieldTable.h"
#include "protocol/framework/Message.h"
#include "protocol/game/BattleRecords.h"
#include "protocol/game/PlayerRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The rest of a battle's play: loot boxes taken, bot moves, quick chat, resignation, a lost opponent, the kick.

namespace common::duneforge {

class TakeInGameLootboxArgs : public Pelto::Common::Message {
public:
    // Key 0 is the turn and key 1 the player, while InGameLootboxTaken starts with the player, so
    // the two numbers must not be swapped between the tables.
    std::int32_t Turn = 0;
    std::int32_t PlayerID = 0;

    bool operator==(const TakeInGameLootboxArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("Turn", &TakeInGameLootboxArgs::Turn),
                      field<1>("PlayerID", &TakeInGameLootboxArgs::PlayerID));
    }
};

class InGameLootboxTaken : public Pelto::Common::Message {
public:
    std::int32_t PlayerID = 0;
    std::optional<common::duneforge::Lootbox> Lootbox;
    std::optional<GameVector2> Position;

    bool operator==(const InGameLootboxTaken&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        // Key 2 carries no member: unused<2>() holds the place, so Position stays at key 3.
        // Closing the gap would move the position to another key.
        return fields(field<0>("PlayerID", &InGameLootboxTaken::PlayerID),
                      field<1>("Lootbox", &InGameLootboxTaken::Lootbox), unused<2>(),
                      field<3>("Position", &InGameLootboxTaken::Position));
    }
};

class MoveBot : public Pelto::Common::Message {
public:
    std::int32_t BotID = 0;
    std::int32_t Side = 0;
    // A fraction is possible here, unlike in RealtimeBotMoveHelper, whose times are whole seconds.
    float MoveTime = 0;
    std::optional<std::string> Tag;

    bool operator==(const MoveBot&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("BotID", &MoveBot::BotID), field<1>("Side", &MoveBot::Side),
                      field<2>("MoveTime", &MoveBot::MoveTime), field<3>("Tag", &MoveBot::Tag));
    }
};

// Carries a BotID and a Tag as MoveBot does, so a finished move can be matched to its order by
// those two values, and adds where the bot ended up.
class BotMoveIsFinishedArgs : public Pelto::Common::Message {
public:
    std::int32_t BotID = 0;
    // Null means that no place was given, which differs from a place at the origin.
    std::optional<GameVector2> Position;
    float Rotation = 0;
    std::optional<std::string> Tag;

    bool operator==(const BotMoveIsFinishedArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using B = BotMoveIsFinishedArgs;
        return fields(field<0>("BotID", &B::BotID), field<1>("Position", &B::Position),
                      field<2>("Rotation", &B::Rotation), field<3>("Tag", &B::Tag));
    }
};

class RealtimeBotsMoves : public Pelto::Common::Message {
public:
    // The list, each plan and the two lists inside a plan can all be null. A plan pairs its sides
    // and times by index, so a reader needs both lists and must stay within the shorter one.
    std::optional<std::vector<std::optional<RealtimeBotMoveHelper>>> BotsMoves;

    bool operator==(const RealtimeBotsMoves&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("BotsMoves", &RealtimeBotsMoves::BotsMoves));
    }
};

// Has no members, no union key, and nothing builds or reads it.
class UpdateBotStateRes : public Pelto::Common::Message {
public:
    bool operator==(const UpdateBotStateRes&) const = default;
    static constexpr auto wireFields() { return MessagePack::fields(); }
};

class ChatArgs : public Pelto::Common::Message {
public:
    std::int32_t MessageCode = 0;

    bool operator==(const ChatArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("MessageCode", &ChatArgs::MessageCode));
    }
};

// The sender's id takes key 0 and pushes MessageCode to key 1, although the code is key 0 in
// ChatArgs.
class ChatSent : public Pelto::Common::Message {
public:
    std::int32_t PlayerID = 0;
    std::int32_t MessageCode = 0;

    bool operator==(const ChatSent&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("PlayerID", &ChatSent::PlayerID), field<1>("MessageCode", &ChatSent::MessageCode));
    }
};

// Names no player; the id appears only in Resigned.
class ResignArgs : public Pelto::Common::Message {
public:
    bool operator==(const ResignArgs&) const = default;
    static constexpr auto wireFields() { return MessagePack::fields(); }
};

class Resigned : public Pelto::Common::Message {
public:
    std::int32_t PlayerID = 0;

    bool operator==(const Resigned&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("PlayerID", &Resigned::PlayerID));
    }
};

// Has the same single key as Resigned, so the type is what tells a lost connection from a
// resignation.
class OpponentDisconnected : public Pelto::Common::Message {
public:
    std::int32_t PlayerID = 0;

    bool operator==(const OpponentDisconnected&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("PlayerID", &OpponentDisconnected::PlayerID));
    }
};

// Says nothing about whom it concerns or why.
class KickPlayerArgs : public Pelto::Common::Message {
public:
    bool operator==(const KickPlayerArgs&) const = default;
    static constexpr auto wireFields() { return MessagePack::fields(); }
};

} // namespace common::duneforge
