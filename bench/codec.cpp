// Encode + decode of three battle messages and one large leaderboard reply through the frame-body codec,
// against hand-written msgpack-cxx packing and unpacking of the same values in the same run.
#include "protocol/MessageSerializer.h"

#include <benchmark/benchmark.h>
#include <msgpack.hpp>

#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>

using namespace common::duneforge;
using MessagePack::MessageSerializer;

namespace {

// ---- sample values -------------------------------------------------------------------------------------

TankStateWithPosAndRot state(std::int32_t id) {
    TankStateWithPosAndRot s;
    s.PlayerID = id;
    s.Health = 81.5f;
    s.Armor = 40;
    s.Position = GameVector2(-12.25f, 3.5f);
    s.Rotation = 7.5f;
    return s;
}

Shot sampleShot() {
    Shot shot;
    PlayerShot ps;
    ps.PlayerID = 1001;
    ps.Weapon = 17;
    ps.Angle = 45.5f;
    ps.Power = 812;
    ps.Position = GameVector2(10.5f, -3.25f);
    ps.Rotation = 2.5f;
    // The same shot twice, so the list has more than one element to encode.
    shot.shoots = std::vector<std::optional<PlayerShot>>{ps, ps};
    return shot;
}

TurnChanged sampleTurn() {
    TurnChanged turn;
    turn.Turn = -1;
    turn.TurnNumber = 18;
    turn.TankStates = std::vector<std::optional<TankStateWithPosAndRot>>{state(1001), state(1002), state(1003), state(1004)};
    return turn;
}

ShotIsFinishedArgs sampleFinished() {
    ShotIsFinishedArgs f;
    Destruction cut;
    cut.Position = GameVector2(5.5f, -3.5f);
    cut.Size = GameVector2(2.5f, 2.5f);
    f.Destructions = std::vector<std::optional<Destruction>>{cut, cut, cut};
    f.TankStates = std::vector<std::optional<TankStateWithPosAndRot>>{state(1001), state(1002), state(1003), state(1004)};
    f.TurnNumber = 18;
    f.TankID = 1001;
    return f;
}

// A leaderboard of 100 rows with the player's own row.
GetLeaderboardRes sampleLeaderboard() {
    GetLeaderboardRes board;
    std::vector<std::optional<LeaderboardPlayer>> rows;
    for (int i = 0; i < 100; ++i) {
        LeaderboardPlayer row;
        row.ID = 100'000 + i;
        row.Username = "player_" + std::to_string(i);
        row.Avatar = i % 12;
        row.SumXp = 250'000 - i * 1'000;
        row.Rank = i + 1;
        rows.push_back(row);
    }
    // Copied before the move below empties `rows`. Index 41 is the row with ID 100041, rank 42 and
    // 250,000 - 41,000 = 209,000 SumXp.
    board.MyRank = rows[41];
    board.Leaderboard = std::move(rows);
    board.RemainingTime = platform::TimeSpan::fromParts(0, 5, 12, 30);
    return board;
}

// ---- raw msgpack-cxx -----------------------------------------------------------------------------------

using Packer = msgpack::packer<msgpack::sbuffer>;

// Writes the MessagePack float32 form: the marker byte 0xca, then the four bytes of the value with
// the highest first. The shifts run 24, 16, 8, 0, so 2.5f, whose bits are 0x40200000, becomes ca
// 40 20 00 00.
void packFloat(msgpack::sbuffer& buf, float v) {
    char b[5] = {static_cast<char>(0xca)};
    const auto bits = std::bit_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) b[1 + i] = static_cast<char>(bits >> (24 - 8 * i));
    buf.write(b, 5);
}

// Takes both the packer and its buffer. The packer writes straight through to `buf` and holds
// nothing back, so its output and packFloat's land in call order.
void packVector(Packer& pk, msgpack::sbuffer& buf, const std::optional<GameVector2>& v) {
    if (!v) return void(pk.pack_nil());
    pk.pack_array(2);
    packFloat(buf, v->x);
    packFloat(buf, v->y);
}

void packState(Packer& pk, msgpack::sbuffer& buf, const TankStateWithPosAndRot& s) {
    // The count must equal the number of values written below; a wrong one would make a reader
    // take the following bytes for the wrong fields.
    pk.pack_array(5);
    // pack_int32 picks the shortest form that fits: 1001 takes three bytes, cd 03 e9.
    pk.pack_int32(s.PlayerID);
    packFloat(buf, s.Health);
    packFloat(buf, s.Armor);
    packVector(pk, buf, s.Position);
    packFloat(buf, s.Rotation);
}

// Keeps an unset list (nil) apart from an empty one (an array of size 0), and an unset element
// inside the list becomes nil in its place.
void packStates(Packer& pk, msgpack::sbuffer& buf, const std::optional<std::vector<std::optional<TankStateWithPosAndRot>>>& v) {
    if (!v) return void(pk.pack_nil());
    pk.pack_array(static_cast<std::uint32_t>(v->size()));
    for (const auto& s : *v) {
        if (s) packState(pk, buf, *s);
        else pk.pack_nil();
    }
}

msgpack::sbuffer rawEncode(const Shot& m) {
    msgpack::sbuffer buf;
    Packer pk(buf);
    // The envelope shared by the rawEncode overloads: an array of two, the message's key and then
    // its body.
    pk.pack_array(2);
    // The fixed form spends five bytes on the key, d2 00 00 00 1b, where the shortest form of 27
    // would take one. checkSameBytes compares byte for byte, so the form counts as well as the
    // value.
    pk.pack_fix_int32(27);
    pk.pack_array(1);
    // Expects `shoots` to be set, as sampleShot leaves it.
    pk.pack_array(static_cast<std::uint32_t>(m.shoots->size()));
    for (const auto& s : *m.shoots) {
        if (!s) {
            pk.pack_nil();
            continue;
        }
        pk.pack_array(6);
        pk.pack_int32(s->PlayerID);
        pk.pack_int32(s->Weapon);
        packFloat(buf, s->Angle);
        packFloat(buf, s->Power);
        packVector(pk, buf, s->Position);
        packFloat(buf, s->Rotation);
    }
    return buf;
}

// Same envelope with key 21 and a body of three. The sample's Turn of -1 fits in the single byte
// ff.
msgpack::sbuffer rawEncode(const TurnChanged& m) {
    msgpack::sbuffer buf;
    Packer pk(buf);
    pk.pack_array(2);
    pk.pack_fix_int32(21);
    pk.pack_array(3);
    pk.pack_int32(m.Turn);
    pk.pack_int32(m.TurnNumber);
    packStates(pk, buf, m.TankStates);
    return buf;
}

msgpack::sbuffer rawEncode(const ShotIsFinishedArgs& m) {
    msgpack::sbuffer buf;
    Packer pk(buf);
    pk.pack_array(2);
    pk.pack_fix_int32(35);
    // Destructions, tank states, turn number, tank ID: rawDecode reads them back by these
    // positions, so the order may change only in both places together.
    pk.pack_array(4);
    pk.pack_array(static_cast<std::uint32_t>(m.Destructions->size()));
    for (const auto& d : *m.Destructions) {
        if (!d) {
            pk.pack_nil();
            continue;
        }
        pk.pack_array(2);
        packVector(pk, buf, d->Position);
        packVector(pk, buf, d->Size);
    }
    packStates(pk, buf, m.TankStates);
    pk.pack_int32(m.TurnNumber);
    pk.pack_int32(m.TankID);
    return buf;
}

// Serves the rows of the list as well as the player's own row. A missing row is one nil, while a
// missing name is a nil inside a row that still has five entries.
void packRow(Packer& pk, const std::optional<LeaderboardPlayer>& row) {
    if (!row) return void(pk.pack_nil());
    pk.pack_array(5);
    pk.pack_int32(row->ID);
    if (row->Username) pk.pack(*row->Username);
    else pk.pack_nil();
    pk.pack_int32(row->Avatar);
    pk.pack_int32(row->SumXp);
    pk.pack_int32(row->Rank);
}

msgpack::sbuffer rawEncode(const GetLeaderboardRes& m) {
    msgpack::sbuffer buf;
    Packer pk(buf);
    pk.pack_array(2);
    pk.pack_fix_int32(86);
    pk.pack_array(3);
    pk.pack_array(static_cast<std::uint32_t>(m.Leaderboard->size()));
    for (const auto& row : *m.Leaderboard) packRow(pk, row);
    // The time travels as its tick count, and rawDecode rebuilds the TimeSpan from that number.
    pk.pack_int64(m.RemainingTime.ticks());
    packRow(pk, m.MyRank);
    return buf;
}

// msgpack-cxx keeps both float widths as a double in `via.f64`, and a float widened to double
// narrows back without loss. Other objects are read as integers, and `as` throws when they are
// not.
float toFloat(const msgpack::object& o) {
    if (o.type == msgpack::type::FLOAT32 || o.type == msgpack::type::FLOAT64) return static_cast<float>(o.via.f64);
    return static_cast<float>(o.as<std::int64_t>());
}

// A short array leaves the missing coordinates at 0: one element 5 gives (5, 0). Elements after
// the second are ignored.
std::optional<GameVector2> toVector(const msgpack::object& o) {
    if (o.is_nil()) return std::nullopt;
    const auto& a = o.via.array;
    return GameVector2(a.size > 0 ? toFloat(a.ptr[0]) : 0, a.size > 1 ? toFloat(a.ptr[1]) : 0);
}

// Fields are taken by position, and those past the end of a shorter array keep the struct's
// defaults.
TankStateWithPosAndRot toState(const msgpack::object& o) {
    TankStateWithPosAndRot s;
    const auto& a = o.via.array;
    if (a.size > 0) s.PlayerID = a.ptr[0].as<std::int32_t>();
    if (a.size > 1) s.Health = toFloat(a.ptr[1]);
    if (a.size > 2) s.Armor = toFloat(a.ptr[2]);
    if (a.size > 3) s.Position = toVector(a.ptr[3]);
    if (a.size > 4) s.Rotation = toFloat(a.ptr[4]);
    return s;
}

// Mirrors packStates: nil gives an unset list, and a nil element gives an empty entry, so
// positions in the list are preserved.
std::optional<std::vector<std::optional<TankStateWithPosAndRot>>> toStates(const msgpack::object& o) {
    if (o.is_nil()) return std::nullopt;
    std::vector<std::optional<TankStateWithPosAndRot>> out;
    out.reserve(o.via.array.size);
    for (std::uint32_t i = 0; i < o.via.array.size; ++i) {
        const auto& e = o.via.array.ptr[i];
        if (e.is_nil()) out.emplace_back();
        else out.push_back(toState(e));
    }
    return out;
}

// Checks the envelope and returns its second element. The reference points into memory owned by
// the handle, so the caller must keep `h` alive while it reads the body. The size is tested before
// the key, so `ptr[0]` is read only when there are two elements.
const msgpack::object& body(const msgpack::object_handle& h, int key) {
    const auto& env = h.get().via.array;
    if (env.size != 2 || env.ptr[0].as<int>() != key) throw std::runtime_error("bad envelope");
    return env.ptr[1];
}

// Declared without a general definition: a message type without a specialisation below does not
// link.
template <class T>
T rawDecode(const msgpack::sbuffer& buf);

template <>
Shot rawDecode<Shot>(const msgpack::sbuffer& buf) {
    // Unpacking builds a tree of objects first; the code below copies the values out, so the
    // result does not depend on `h` after the return.
    const auto h = msgpack::unpack(buf.data(), buf.size());
    const auto& a = body(h, 27).via.array;
    Shot m;
    if (a.size > 0 && !a.ptr[0].is_nil()) {
        std::vector<std::optional<PlayerShot>> shots;
        for (std::uint32_t i = 0; i < a.ptr[0].via.array.size; ++i) {
            // Expects the six fields that rawEncode writes for a shot.
            const auto& e = a.ptr[0].via.array.ptr[i].via.array;
            PlayerShot s;
            s.PlayerID = e.ptr[0].as<std::int32_t>();
            s.Weapon = e.ptr[1].as<std::int32_t>();
            s.Angle = toFloat(e.ptr[2]);
            s.Power = toFloat(e.ptr[3]);
            s.Position = toVector(e.ptr[4]);
            s.Rotation = toFloat(e.ptr[5]);
            shots.push_back(s);
        }
        m.shoots = std::move(shots);
    }
    return m;
}

template <>
TurnChanged rawDecode<TurnChanged>(const msgpack::sbuffer& buf) {
    const auto h = msgpack::unpack(buf.data(), buf.size());
    const auto& a = body(h, 21).via.array;
    TurnChanged m;
    m.Turn = a.ptr[0].as<std::int32_t>();
    m.TurnNumber = a.ptr[1].as<std::int32_t>();
    // The third element, after the two numbers; toStates deals with nil itself.
    m.TankStates = toStates(a.ptr[2]);
    return m;
}

template <>
ShotIsFinishedArgs rawDecode<ShotIsFinishedArgs>(const msgpack::sbuffer& buf) {
    const auto h = msgpack::unpack(buf.data(), buf.size());
    const auto& a = body(h, 35).via.array;
    ShotIsFinishedArgs m;
    // Nil leaves `Destructions` unset, which is different from an empty list when the result is
    // compared with the original.
    if (!a.ptr[0].is_nil()) {
        std::vector<std::optional<Destruction>> cuts;
        for (std::uint32_t i = 0; i < a.ptr[0].via.array.size; ++i) {
            const auto& e = a.ptr[0].via.array.ptr[i].via.array;
            Destruction d;
            d.Position = toVector(e.ptr[0]);
            d.Size = toVector(e.ptr[1]);
            cuts.push_back(d);
        }
        m.Destructions = std::move(cuts);
    }
    m.TankStates = toStates(a.ptr[1]);
    m.TurnNumber = a.ptr[2].as<std::int32_t>();
    m.TankID = a.ptr[3].as<std::int32_t>();
    return m;
}

// Undoes packRow: nil gives no row, and a nil name leaves `Username` unset while the other fields
// are still read.
std::optional<LeaderboardPlayer> toRow(const msgpack::object& o) {
    if (o.is_nil()) return std::nullopt;
    const auto& a = o.via.array;
    LeaderboardPlayer row;
    if (a.size > 0) row.ID = a.ptr[0].as<std::int32_t>();
    if (a.size > 1 && !a.ptr[1].is_nil()) row.Username = a.ptr[1].as<std::string>();
    if (a.size > 2) row.Avatar = a.ptr[2].as<std::int32_t>();
    if (a.size > 3) row.SumXp = a.ptr[3].as<std::int32_t>();
    if (a.size > 4) row.Rank = a.ptr[4].as<std::int32_t>();
    return row;
}

template <>
GetLeaderboardRes rawDecode<GetLeaderboardRes>(const msgpack::sbuffer& buf) {
    const auto h = msgpack::unpack(buf.data(), buf.size());
    const auto& a = body(h, 86).via.array;
    GetLeaderboardRes m;
    if (!a.ptr[0].is_nil()) {
        std::vector<std::optional<LeaderboardPlayer>> rows;
        rows.reserve(a.ptr[0].via.array.size);
        for (std::uint32_t i = 0; i < a.ptr[0].via.array.size; ++i) rows.push_back(toRow(a.ptr[0].via.array.ptr[i]));
        m.Leaderboard = std::move(rows);
    }
    m.RemainingTime = platform::TimeSpan(a.ptr[1].as<std::int64_t>());
    // A nil here becomes an unset MyRank through toRow, with no test needed at this point.
    m.MyRank = toRow(a.ptr[2]);
    return m;
}

// ---- benchmarks ----------------------------------------------------------------------------------------

template <class T>
void checkSameBytes(const T& value) {
    // Proves that both sides do the same work before they are timed. Sizes are compared first,
    // which also keeps memcmp within both buffers, and then the raw decoding must give back an
    // equal value. A difference throws instead of giving a misleading timing.
    const auto codec = MessageSerializer::serialize(value);
    const auto raw = rawEncode(value);
    if (codec.size() != raw.size() || std::memcmp(codec.data(), raw.data(), raw.size()) != 0)
        throw std::runtime_error("the raw packing differs from the codec");
    if (!(rawDecode<T>(raw) == value)) throw std::runtime_error("the raw decoding differs");
}

template <class T>
void codecRoundTrip(benchmark::State& st, const T& value) {
    // Runs once, ahead of the timed loop, so the check is not part of the measurement.
    checkSameBytes(value);
    for (auto _ : st) {
        auto bytes = MessageSerializer::serialize(value);
        // The codec gets nothing but the bytes, while rawDecode is told the message type by its
        // caller.
        auto decoded = MessageSerializer::deserialize(bytes);
        // Keeps the compiler from dropping the decoding because its result is unused.
        benchmark::DoNotOptimize(decoded);
    }
}

template <class T>
void rawRoundTrip(benchmark::State& st, const T& value) {
    checkSameBytes(value);
    for (auto _ : st) {
        // A new buffer in each round, as in codecRoundTrip, so its allocation is part of the
        // measured time.
        auto buf = rawEncode(value);
        auto decoded = rawDecode<T>(buf);
        benchmark::DoNotOptimize(decoded);
    }
}

// The sample is a temporary that lives until the call returns, so the reference stays valid
// through the loop and building it is not timed.
void BM_Codec_Shot(benchmark::State& st) { codecRoundTrip(st, sampleShot()); }
void BM_Raw_Shot(benchmark::State& st) { rawRoundTrip(st, sampleShot()); }
void BM_Codec_TurnChanged(benchmark::State& st) { codecRoundTrip(st, sampleTurn()); }
void BM_Raw_TurnChanged(benchmark::State& st) { rawRoundTrip(st, sampleTurn()); }
void BM_Codec_ShotIsFinishedArgs(benchmark::State& st) { codecRoundTrip(st, sampleFinished()); }
void BM_Raw_ShotIsFinishedArgs(benchmark::State& st) { rawRoundTrip(st, sampleFinished()); }
void BM_Codec_Leaderboard100(benchmark::State& st) { codecRoundTrip(st, sampleLeaderboard()); }
void BM_Raw_Leaderboard100(benchmark::State& st) { rawRoundTrip(st, sampleLeaderboard()); }

} // namespace

// Registered in pairs, codec then raw, so the two timings to compare stand next to each other in
// the output.
BENCHMARK(BM_Codec_Shot);
BENCHMARK(BM_Raw_Shot);
BENCHMARK(BM_Codec_TurnChanged);
BENCHMARK(BM_Raw_TurnChanged);
BENCHMARK(BM_Codec_ShotIsFinishedArgs);
BENCHMARK(BM_Raw_ShotIsFinishedArgs);
BENCHMARK(BM_Codec_Leaderboard100);
BENCHMARK(BM_Raw_Leaderboard100);
