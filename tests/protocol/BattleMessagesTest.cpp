// Turn, move, shot and destruction messages.
#include "WireTestSupport.h"

#include "protocol/MessageSerializer.h"
#include "protocol/formatters/Codec.h"

#include <gtest/gtest.h>

using namespace wiretest;
using namespace common::duneforge;

namespace {

TankStateWithPosAndRot tankState(std::int32_t id, float health, float armor, GameVector2 position, float rotation) {
    TankStateWithPosAndRot s;
    s.PlayerID = id;
    s.Health = health;
    s.Armor = armor;
    s.Position = position;
    s.Rotation = rotation;
    return s;
}

// 92 opens an array of two. Each ca is followed by a big-endian float32: 3f c0 00 00 is 1.5 and c0
// 00 00 00 is -2.
const char* const Vector = "92 ca 3f c0 00 00 ca c0 00 00 00"; // (1.5, -2)

} // namespace

// Members appear in key order, and one that was never set still takes its place, as nil or zero,
// so the position alone tells the reader which member it has.
TEST(BattleMessages, Records) {
    EXPECT_WIRE(GameVector2(1.5f, -2.0f), Vector);
    EXPECT_EQ(GameVector2(1.5f, -2.0f).ToString(), "x = 1.5, y = -2");
    EXPECT_WIRE(GameVector2(), "92 ca 00 00 00 00 ca 00 00 00 00");

    // 95 opens five elements: the id 7, then 42 c8 00 00 for 100 and 42 48 00 00 for 50, the
    // position as a nested array, and the rotation.
    EXPECT_WIRE(tankState(7, 100, 50, GameVector2(1.5f, -2.0f), 0),
                std::string("95 07 ca 42 c8 00 00 ca 42 48 00 00 ") + Vector + " ca 00 00 00 00");

    Destruction cut;
    cut.Size = GameVector2(1.5f, -2.0f);
    EXPECT_WIRE(cut, std::string("92 c0 ") + Vector);

    PlayerShot shot;
    shot.PlayerID = 3;
    shot.Weapon = 12;
    shot.Angle = 45;
    shot.Power = 80;
    // The id and the weapon are integers of one byte each, while 45 and 80 are floats of five
    // bytes even though they are whole numbers. The nil and the zero float at the end are members
    // left unset.
    EXPECT_WIRE(shot, "96 03 0c ca 42 34 00 00 ca 42 a0 00 00 c0 ca 00 00 00 00");

    RealtimeBotMoveHelper plan;
    plan.BotId = -5;
    plan.MovesSide = std::vector<std::int32_t>{-1, 1};
    plan.MovesTime = std::vector<std::int32_t>{2, 3};
    // Small negative numbers fit in one byte as two's complement: -5 is fb and -1 is ff.
    EXPECT_WIRE(plan, "93 fb 92 ff 01 92 02 03");

    DamageDoubler doubler;
    doubler.Turn = 18;
    EXPECT_WIRE(doubler, "92 c0 12");
    InGameLootbox box;
    box.Turn = 14;
    box.Lootboxes = MessagePack::OrderedMap<std::int32_t, std::optional<Lootbox>>{{1, Lootbox{}}};
    // 81 01 is a map with the single key 1, whose value is a six-element default Lootbox. The
    // final 0e is Turn, which follows the map.
    EXPECT_WIRE(box, "93 c0 81 01 96 00 00 c0 00 c0 00 0e");
}

TEST(BattleMessages, TurnCycle) {
    TurnChanged turn;
    turn.Turn = -1;
    turn.TurnNumber = 20;
    turn.TankStates = std::vector<std::optional<TankStateWithPosAndRot>>{tankState(1, 0, 0, GameVector2(), 0)};
    // ff is Turn -1 and 14 is TurnNumber 20. 91 then opens a list of one tank state, whose own 95
    // array nests the position as a 92 array.
    EXPECT_WIRE(turn, "93 ff 14 91 95 01 ca 00 00 00 00 ca 00 00 00 00 92 ca 00 00 00 00 ca 00 00 00 00 ca 00 00 00 00");

    GameplayIsReadyArgs ready;
    ready.screenSize = GameVector2(1.5f, -2.0f);
    EXPECT_WIRE(ready, std::string("91 ") + Vector);

    GameplayOtherInfo info;
    info.DamageDoubler = std::vector<std::optional<DamageDoubler>>{DamageDoubler{}};
    info.screenSizeX = 20;
    // 91 92 c0 00 is a list of one default doubler. screenSizeX is a float, so 20 is written as 41
    // a0 00 00.
    EXPECT_WIRE(info, "94 91 92 c0 00 c0 ca 41 a0 00 00 c0");

    MoveTankArgs move;
    move.PlayerID = 2;
    move.Position = GameVector2(1.5f, -2.0f);
    move.Rotation = -2;
    EXPECT_WIRE(move, std::string("94 02 ") + Vector + " ca c0 00 00 00 c2");
    // A record without members is an empty array, 90, and not nil, so it stays distinct from an
    // absent record.
    EXPECT_WIRE(MoveTankRes{}, "90");

    TankMoved moved;
    moved.PlayerID = 2;
    EXPECT_WIRE(moved, "93 02 c0 ca 00 00 00 00");

    ShootArgs shoot;
    shoot.Weapon = 1;
    shoot.Angle = 1.5f;
    shoot.Power = 100;
    EXPECT_WIRE(shoot, "95 01 ca 3f c0 00 00 ca 42 c8 00 00 c0 ca 00 00 00 00");

    Shot twoShots;
    PlayerShot first;
    first.PlayerID = 1;
    PlayerShot second;
    second.PlayerID = 2;
    twoShots.shoots = std::vector<std::optional<PlayerShot>>{first, second};
    // This one checks the way there and back instead of fixed bytes: both shots must return, in
    // the order they were put in.
    const auto decoded = decodeHex<Shot>(encodeHex(twoShots));
    // The ASSERT lines leave the test here, before the code below would dereference an absent list
    // or index past its end.
    ASSERT_TRUE(decoded.shoots);
    ASSERT_EQ(decoded.shoots->size(), 2u);
    EXPECT_EQ(decoded.shoots->at(0)->PlayerID, 1);
    EXPECT_EQ(decoded.shoots->at(1)->PlayerID, 2);
    EXPECT_WIRE(Shot{}, "91 c0");

    ShotIsFinishedArgs finished;
    // A list that is present but empty is written as 90, while one that was never set is c0. The
    // last line of this test shows the second form for Destructions.
    finished.Destructions = std::vector<std::optional<Destruction>>{};
    finished.TurnNumber = 17;
    finished.TankID = 300;
    // 300 does not fit in one byte, so it takes cd and two bytes: 01 2c is 256 + 44.
    EXPECT_WIRE(finished, "94 90 c0 11 cd 01 2c");

    BroadcastDestructionsArgs broadcast;
    broadcast.Destructions = std::vector<std::optional<Destruction>>{Destruction{}};
    EXPECT_WIRE(broadcast, "93 91 92 c0 c0 00 c0");
    EXPECT_WIRE(BroadcastDestructions{}, "93 c0 00 c0");
}

TEST(BattleMessages, PickupsBotsChatAndTheEnd) {
    TakeInGameLootboxArgs take;
    take.Turn = 14;
    take.PlayerID = 9;
    EXPECT_WIRE(take, "92 0e 09");

    InGameLootboxTaken taken;
    taken.PlayerID = 9;
    taken.Position = GameVector2(1.5f, -2.0f);
    // The second c0 is the unused slot. It still has to be written, because Position is found by
    // being the fourth element.
    EXPECT_WIRE(taken, std::string("94 09 c0 c0 ") + Vector);
    // The unused slot is skipped whatever it holds; three elements leave Position null.
    EXPECT_EQ(decodeHex<InGameLootboxTaken>(std::string("94 09 c0 93 01 02 03 ") + Vector), taken);
    EXPECT_EQ(decodeHex<InGameLootboxTaken>("93 09 c0 c0").Position, std::nullopt);

    MoveBot bot;
    bot.BotID = 4;
    bot.Side = -1;
    bot.MoveTime = 1.5f;
    bot.Tag = "t";
    EXPECT_WIRE(bot, "94 04 ff ca 3f c0 00 00 a1 74");
    BotMoveIsFinishedArgs botDone;
    botDone.BotID = 4;
    botDone.Tag = "t";
    // The second element is nil here, where MoveBot has an integer, so the two four-element
    // layouts are not interchangeable.
    EXPECT_WIRE(botDone, "94 04 c0 ca 00 00 00 00 a1 74");
    RealtimeBotsMoves moves;
    moves.BotsMoves = std::vector<std::optional<RealtimeBotMoveHelper>>{RealtimeBotMoveHelper{}};
    EXPECT_WIRE(moves, "91 91 93 00 c0 c0");

    ChatArgs chat;
    chat.MessageCode = 6;
    EXPECT_WIRE(chat, "91 06");
    ChatSent sent;
    sent.PlayerID = 1;
    sent.MessageCode = 6;
    EXPECT_WIRE(sent, "92 01 06");

    EXPECT_WIRE(ResignArgs{}, "90");
    EXPECT_WIRE(KickPlayerArgs{}, "90");
    Resigned resigned;
    resigned.PlayerID = 8;
    EXPECT_WIRE(resigned, "91 08");
    OpponentDisconnected gone;
    gone.PlayerID = 8;
    EXPECT_WIRE(gone, "91 08");

    // The envelope is an array of two, the message key and the record. The key takes the full
    // five-byte int32 form after d2 although 28 would fit in one byte.
    EXPECT_EQ(hex(MessagePack::MessageSerializer::serialize(ResignArgs{})), "92 d2 00 00 00 1c 90");
    // Key 180 is b4. The body is an array of one whose list is nil, since BotsMoves was never set.
    EXPECT_EQ(hex(MessagePack::MessageSerializer::serialize(RealtimeBotsMoves{})), "92 d2 00 00 00 b4 91 c0");
}
