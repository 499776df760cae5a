/*
 * Encodes values by giving msgpack's packer this Writer as its stream, so the packer picks the
 * header and calls back into write to append the bytes. Floats and timestamp bodies are laid out
 * by hand in big-endian order first.
 */
#include "protocol/formatters/Writer.h"

#include <msgpack/pack.hpp>

#include <bit>

namespace MessagePack {

namespace {

constexpr std::int64_t TicksPerSecond = platform::TimeSpan::TicksPerSecond;
constexpr std::int8_t TimestampExtType = -1;

// Fills from the last byte backwards, so the low byte lands at the highest address: 0x0102 in 4
// bytes gives 00 00 01 02. Higher bits that do not fit are dropped.
void storeBigEndian(char* at, std::uint64_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) {
        at[i] = static_cast<char>(v & 0xff);
        v >>= 8;
    }
}

} // namespace

void Writer::writeInt(std::int64_t v) { msgpack::packer<Writer>(*this).pack_int64(v); }

void Writer::writeUInt(std::uint64_t v) { msgpack::packer<Writer>(*this).pack_uint64(v); }

void Writer::writeFixInt32(std::int32_t v) { msgpack::packer<Writer>(*this).pack_fix_int32(v); }

// msgpack-cxx would pack a whole-number float as an integer; the wire wants float 32 for every float.
void Writer::writeFloat(float v) {
    char buf[5];
    buf[0] = static_cast<char>(0xca);
    // The bit pattern is kept exactly, including negative zero and NaN: 1.0f is sent as ca 3f 80
    // 00 00.
    storeBigEndian(buf + 1, std::bit_cast<std::uint32_t>(v), 4);
    write(buf, sizeof buf);
}

void Writer::writeString(std::string_view v) {
    msgpack::packer<Writer> pk(*this);
    pk.pack_str(static_cast<std::uint32_t>(v.size()));
    pk.pack_str_body(v.data(), static_cast<std::uint32_t>(v.size()));
}

void Writer::writeBytes(std::span<const std::uint8_t> v) {
    msgpack::packer<Writer> pk(*this);
    pk.pack_bin(static_cast<std::uint32_t>(v.size()));
    pk.pack_bin_body(reinterpret_cast<const char*>(v.data()), static_cast<std::uint32_t>(v.size()));
}

void Writer::writeArrayHeader(std::uint32_t count) { msgpack::packer<Writer>(*this).pack_array(count); }

void Writer::writeMapHeader(std::uint32_t count) { msgpack::packer<Writer>(*this).pack_map(count); }

// Seconds since 1970 (floored) and the nanoseconds after them, in the shortest of the three forms.
void Writer::writeTimestamp(platform::DateTime v) {
    const std::int64_t sinceEpoch = v.ticks() - platform::DateTime::UnixEpochTicks;
    std::int64_t seconds = sinceEpoch / TicksPerSecond;
    std::int64_t rest = sinceEpoch % TicksPerSecond;
    // Division truncates toward zero, so times before 1970 need this step. One tick before the
    // epoch gives seconds 0 and rest -1, which becomes second -1 plus 999999900 nanoseconds.
    if (rest < 0) {
        --seconds;
        rest += TicksPerSecond;
    }
    const auto nanoseconds = static_cast<std::uint64_t>(rest * 100);
    msgpack::packer<Writer> pk(*this);
    char body[12];
    if (seconds >= 0 && seconds < (std::int64_t{1} << 34)) {
        const auto s = static_cast<std::uint64_t>(seconds);
        if (nanoseconds == 0 && s < (std::uint64_t{1} << 32)) {
            storeBigEndian(body, s, 4);
            pk.pack_ext(4, TimestampExtType);
            pk.pack_ext_body(body, 4);
        } else {
            // Nanoseconds stay below 10^9 and so fit the 30 bits above the 34 bits of seconds.
            storeBigEndian(body, (nanoseconds << 34) | s, 8);
            pk.pack_ext(8, TimestampExtType);
            pk.pack_ext_body(body, 8);
        }
        return;
    }
    storeBigEndian(body, nanoseconds, 4);
    // A negative count of seconds goes out in two's complement; the 12-byte form is the only one
    // that can hold it.
    storeBigEndian(body + 4, static_cast<std::uint64_t>(seconds), 8);
    pk.pack_ext(12, TimestampExtType);
    pk.pack_ext_body(body, 12);
}

} // namespace MessagePack
