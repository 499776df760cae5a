// The framework's battle, replay and player messages: encoded and decoded wherever they are embedded.
#include "WireTestSupport.h"

#include "protocol/framework/BattleMessages.h"
#include "protocol/framework/BattleResultDetails.h"

#include <gtest/gtest.h>

using namespace wiretest;
using namespace Pelto::Common;

// Pins the wire bytes of battle records and how forgiving or strict their decoding is. The first
// test fills records member by member and passes them with their expected hex to expectVectors,
// then decodes arrays that are longer or shorter than the record. The second feeds one 16-bit
// number to different enum types to show where the limit of each lies. The tests share no state,
// so their order doesn't matter.
TEST(FrameworkBattleMessages, Vectors) {
    BattleCommandEvent event;
    event.Time = 5;
    event.CommandState = std::vector<std::uint8_t>{1, 2};
    event.PlayerID = 7;
    BattleCommandArgs args;
    args.Time = 5;
    args.CommandState = std::vector<std::uint8_t>{1, 2};
    // Built in place: copying a record with an empty optional text trips g++ 12's maybe-uninitialized
    // warning under the sanitizers.
    std::vector<std::optional<BattleEndResultData::TinyScoreObject>> towers(1);
    BattleEndResultData::TinyScoreObject& tower = towers[0].emplace();
    tower.IsDead = true;
    tower.Type = BattleEndResultData::ObjectType::Tower;
    tower.SideCode = 1;
    using Row = std::optional<std::vector<std::optional<BattleEndResultData::TinyScoreObject>>>;
    BattleEndResultData scored;
    // The outer list must exist before a row can be added, hence the emplace. It encodes as 91 91
    // 94: one row, one tower, four tower elements.
    scored.ScoreObjects.emplace().emplace_back(Row(std::move(towers)));
    scored.Winner = BattleWinner::Team2;
    BattleEndResultData::TeamScoreObjectStatus status(std::vector<bool>{true, false}, std::nullopt);
    expectVectors({
        vec("BattleCheatArgs", BattleCheatArgs{}, "90"),
        vec("BattleEndRes", BattleEndRes{}, "90"),
        vec("BattleCommandEvent", event, "93 05 c4 02 01 02 07"),
        vec("BattleCommandArgs", args, "92 05 c4 02 01 02"),
        vec("fresh BattleEndResultData", BattleEndResultData{}, "9d c0 00 c2 c0 c0 c0 00 00 00 00 c0 00 00"),
        vec("ScoreObjects with one tower, Team2", scored, "9d c0 02 c2 91 91 94 c3 01 01 c0 c0 c0 00 00 00 00 c0 00 00"),
        vec("TeamScoreObjectStatus", status, "92 92 c3 c2 c0"),
        vec("BattleResultDetails", Battle::BattleResultDetails{}, "92 00 c0"),
    });
    // A record that writes no elements still accepts two and skips them, so a longer array from
    // the peer is no error.
    EXPECT_TRUE(decodeHex<BattleCheatArgs>("92 01 02") == BattleCheatArgs{});
    const auto emptyStatus = decodeHex<BattleEndResultData::TeamScoreObjectStatus>("90");
    EXPECT_FALSE(emptyStatus.VitalStates);
    EXPECT_FALSE(emptyStatus.ObjectStates);
    EXPECT_FALSE(decodeHex<PlayersTopRes>("91 90").Displacement);
}

TEST(FrameworkBattleMessages, ByteSizedEnumsOverflowAt256) {
    // The argument only carries the enum type; its value is never used.
    auto overflows = [](auto value) {
        using E = decltype(value);
        try {
            decodeHex<E>("cd 01 00");
        } catch (const MessagePack::CodecError& e) {
            // Another kind of codec error counts as a failure here, as does a decode that succeeds
            // and falls through to the false below.
            return e.kind() == MessagePack::CodecErrorKind::Overflow;
        }
        return false;
    };
    EXPECT_TRUE(overflows(BattleWinner{}));
    EXPECT_TRUE(overflows(UserStatus{}));
    EXPECT_TRUE(overflows(BattleEndResultData::ObjectType{}));
    // 255 is the largest value a byte holds, so this and the 256 above pin both sides of the
    // limit.
    EXPECT_EQ(decodeHex<BattleWinner>("cc ff"), static_cast<BattleWinner>(255));
    // The same bytes that overflow a byte-sized enum fit this wider one.
    EXPECT_EQ(decodeHex<::BattleMode>("cd 01 00"), static_cast<::BattleMode>(256));
    EXPECT_EQ(decodeHex<::PlayerDetails>("91 03").Status, UserStatus::Admin);
}
