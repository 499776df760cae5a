/*
 * Decodes MessagePack values from a byte range by taking a format byte, choosing the payload width
 * from it and reading the payload as a big-endian number or a run of bytes. The methods share one
 * read position, so calls have to follow the order of the values in the input. Narrow integer
 * reads go through readInt64 or readUInt64 and then check the range, while strings, byte blocks
 * and skip share lengthOf for their length field. Bad input ends in one of the fail methods or a
 * direct throw, each raising a CodecError, and the position is not put back afterwards.
 */
#include "protocol/formatters/Reader.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <limits>

namespace MessagePack {

namespace {

// Scales whole seconds to ticks. A tick is 100 ns, which is why readTimestamp divides nanoseconds
// by 100.
constexpr std::int64_t TicksPerSecond = platform::TimeSpan::TicksPerSecond;
// The seconds since 1970 of 0001-01-01T00:00:00 and of 9999-12-31T23:59:59, the range a DateTime holds.
constexpr std::int64_t MinUnixSeconds = -platform::DateTime::UnixEpochTicks / TicksPerSecond;
// The division drops the fraction of the last second, so readTimestamp checks the finished tick
// count again.
constexpr std::int64_t MaxUnixSeconds = (platform::DateTime::MaxTicks - platform::DateTime::UnixEpochTicks) / TicksPerSecond;
// MessagePack reserves extension type -1 for timestamps; it is signed, so on the wire it is the
// byte 0xff.
constexpr std::int8_t TimestampExtType = -1;
// The largest float plus half its last place, 2^128 - 2^103: the smallest double that narrows to infinity.
constexpr double FloatOverflowThreshold = 0x1.ffffffp127;

} // namespace

// Shifts the bytes in from the most significant one, whatever the byte order of the host: 0x01
// 0x02 gives 1 * 256 + 2 = 258. The result is unsigned, so callers that read a signed format
// narrow it to the signed type of that width. More than 8 bytes would push the first ones out of
// the result.
std::uint64_t Reader::takeBigEndian(std::size_t n) {
    const std::uint8_t* p = advance(n);
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < n; ++i) v = (v << 8) | p[i];
    return v;
}

// The count of an array (1 value per entry) or a map (2 values per entry) header. Every value takes at least
// one byte, so a count that the bytes left cannot hold means the input ends inside the container.
std::uint32_t Reader::containerCount(std::uint8_t format, std::uint64_t elementsPerEntry) {
    std::uint64_t count = 0;
    // The short forms keep the count in the low four bits: 0x93 is an array of 3, 0x82 a map of 2
    // entries.
    if ((format & 0xf0) == 0x90 || (format & 0xf0) == 0x80) {
        count = format & 0x0f;
    } else if (format == 0xdc || format == 0xde) {
        count = takeBigEndian(2);
    } else {
        count = takeBigEndian(4);
    }
    // The product is taken in 64 bits, so even a 32-bit count times 2 cannot wrap. A map header
    // with count 3 needs at least 6 more bytes; with 5 left it fails here, before a caller can
    // size anything by the count.
    if (count * elementsPerEntry > remaining()) failEndOfData();
    return static_cast<std::uint32_t>(count);
}

std::uint32_t Reader::readArrayHeader() {
    const std::uint8_t b = take();
    if ((b & 0xf0) == 0x90 || b == 0xdc || b == 0xdd) return containerCount(b, 1);
    failFormat(b, "an array");
}

// Returns the number of entries, not of values, so the caller reads a key and a value for each.
std::uint32_t Reader::readMapHeader() {
    const std::uint8_t b = take();
    if ((b & 0xf0) == 0x80 || b == 0xde || b == 0xdf) return containerCount(b, 2);
    failFormat(b, "a map");
}

std::int64_t Reader::readInt64() {
    const std::uint8_t b = take();
    if (b <= 0x7f) return b;
    // The short negative form is the value itself as a signed byte: 0xff is -1 and 0xe0 is -32.
    if (b >= 0xe0) return static_cast<std::int8_t>(b);
    switch (b) {
    case 0xcc: return static_cast<std::int64_t>(takeBigEndian(1));
    case 0xcd: return static_cast<std::int64_t>(takeBigEndian(2));
    case 0xce: return static_cast<std::int64_t>(takeBigEndian(4));
    case 0xcf: {
        const std::uint64_t v = takeBigEndian(8);
        // A value above the int64 maximum would turn negative in the cast, so it is refused first.
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) failOverflow(fmt::to_string(v), "long");
        return static_cast<std::int64_t>(v);
    }
    // In the signed formats the cast to the exact width restores the sign: 0xd1 0xff 0xfe reads as
    // 65534, becomes -2 as int16 and stays -2 when widened.
    case 0xd0: return static_cast<std::int8_t>(takeBigEndian(1));
    case 0xd1: return static_cast<std::int16_t>(takeBigEndian(2));
    case 0xd2: return static_cast<std::int32_t>(takeBigEndian(4));
    case 0xd3: return static_cast<std::int64_t>(takeBigEndian(8));
    default: failFormat(b, "an integer");
    }
}

// Accepts signed formats too, as long as the value is not negative: 0xd0 0x05 gives 5, while 0xd0
// 0xff is -1 and overflows.
std::uint64_t Reader::readUInt64() {
    const std::uint8_t b = take();
    if (b <= 0x7f) return b;
    std::int64_t negative = 0;
    switch (b) {
    case 0xcc: return takeBigEndian(1);
    case 0xcd: return takeBigEndian(2);
    case 0xce: return takeBigEndian(4);
    case 0xcf: return takeBigEndian(8);
    case 0xd0: negative = static_cast<std::int8_t>(takeBigEndian(1)); break;
    case 0xd1: negative = static_cast<std::int16_t>(takeBigEndian(2)); break;
    case 0xd2: negative = static_cast<std::int32_t>(takeBigEndian(4)); break;
    case 0xd3: negative = static_cast<std::int64_t>(takeBigEndian(8)); break;
    default:
        if (b >= 0xe0) {
            negative = static_cast<std::int8_t>(b);
            break;
        }
        failFormat(b, "an integer");
    }
    if (negative >= 0) return static_cast<std::uint64_t>(negative);
    failOverflow(fmt::to_string(negative), "an unsigned integer");
}

// Both bounds are inclusive. A value beyond int64 already fails in readInt64, which names "long"
// instead of typeName.
std::int64_t Reader::readIntInRange(std::int64_t min, std::int64_t max, const char* typeName) {
    const std::int64_t v = readInt64();
    if (v < min || v > max) failOverflow(fmt::to_string(v), typeName);
    return v;
}

// Negative input does not get as far as this check, since readUInt64 refuses it.
std::uint64_t Reader::readUIntUpTo(std::uint64_t max, const char* typeName) {
    const std::uint64_t v = readUInt64();
    if (v > max) failOverflow(fmt::to_string(v), typeName);
    return v;
}

std::int32_t Reader::readInt32() {
    return static_cast<std::int32_t>(readIntInRange(std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max(), "int"));
}

float Reader::readFloat() {
    if (pos_ == end_) failEndOfData();
    // Peeks without moving on, because readInt64 below takes the format byte itself. Each branch
    // that does not call it steps over the byte first.
    const std::uint8_t b = *pos_;
    if (b == 0xca) {
        ++pos_;
        return std::bit_cast<float>(static_cast<std::uint32_t>(takeBigEndian(4)));
    }
    if (b == 0xcb) {
        ++pos_;
        const double d = std::bit_cast<double>(takeBigEndian(8));
        // Narrowing a finite double beyond the float range is undefined in C++, so that range is rounded here
        // as IEEE narrowing (to nearest) does it: below the overflow threshold to the largest float, from it on
        // to infinity.
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
            // A double just above the float maximum becomes that maximum, while 1e39 becomes
            // infinity. NaN and infinite inputs skip this block and convert directly.
            const float magnitude = std::fabs(d) < FloatOverflowThreshold ? std::numeric_limits<float>::max()
                                                                          : std::numeric_limits<float>::infinity();
            return std::signbit(d) ? -magnitude : magnitude;
        }
        return static_cast<float>(d);
    }
    // Read apart from the other integers because readInt64 refuses values above the int64 maximum,
    // which a float can hold approximately.
    if (b == 0xcf) {
        ++pos_;
        return static_cast<float>(takeBigEndian(8));
    }
    if (b <= 0x7f || b >= 0xe0 || (b >= 0xcc && b <= 0xd3)) return static_cast<float>(readInt64());
    // failFormat reports the position minus one, so the byte has to be consumed for the offset to
    // point at it.
    ++pos_;
    failFormat(b, "a float");
}

bool Reader::readBool() {
    const std::uint8_t b = take();
    if (b == 0xc3) return true;
    if (b == 0xc2) return false;
    failFormat(b, "a bool");
}

// Strings and byte blocks use the same three length widths. The default stands for 0xc6 and 0xdb
// but would take four bytes for other formats as well, so callers check the format first.
std::uint32_t Reader::lengthOf(std::uint8_t format) {
    switch (format) {
    case 0xc4: case 0xd9: return static_cast<std::uint32_t>(takeBigEndian(1));
    case 0xc5: case 0xda: return static_cast<std::uint32_t>(takeBigEndian(2));
    default: return static_cast<std::uint32_t>(takeBigEndian(4));
    }
}

// Returns a view of the bytes without copying them, so it must not be used after their buffer is
// gone. The text is not checked for valid UTF-8, and nil is refused like any other format that is
// not a string.
std::string_view Reader::readStringBody() {
    const std::uint8_t b = take();
    std::uint32_t n = 0;
    if ((b & 0xe0) == 0xa0) n = b & 0x1f;
    else if (b == 0xd9 || b == 0xda || b == 0xdb) n = lengthOf(b);
    else failFormat(b, "a string");
    const std::uint8_t* p = advance(n);
    return {reinterpret_cast<const char*>(p), n};
}

std::span<const std::uint8_t> Reader::readBytesBody() {
    const std::uint8_t b = take();
    if (b != 0xc4 && b != 0xc5 && b != 0xc6) failFormat(b, "a byte block");
    const std::uint32_t n = lengthOf(b);
    return {advance(n), n};
}

platform::DateTime Reader::readTimestamp() {
    const std::uint8_t b = take();
    std::uint64_t length = 0;
    // Lengths that no timestamp has, such as 1 or 16, are still decoded so that the error below
    // can report them together with the type.
    switch (b) {
    case 0xd4: length = 1; break;
    case 0xd5: length = 2; break;
    case 0xd6: length = 4; break;
    case 0xd7: length = 8; break;
    case 0xd8: length = 16; break;
    case 0xc7: length = takeBigEndian(1); break;
    case 0xc8: length = takeBigEndian(2); break;
    case 0xc9: length = takeBigEndian(4); break;
    default: failFormat(b, "a timestamp");
    }
    // The type byte follows the length field, so it can be taken only after the switch.
    const auto type = static_cast<std::int8_t>(take());
    if (type != TimestampExtType || (length != 4 && length != 8 && length != 12))
        throw CodecError(CodecErrorKind::Timestamp,
                         fmt::format("Invalid timestamp extension: type {}, length {}", type, length));
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;
    if (length == 4) {
        seconds = static_cast<std::int64_t>(takeBigEndian(4));
    } else if (length == 8) {
        const std::uint64_t v = takeBigEndian(8);
        // The 8-byte form packs nanoseconds into the upper 30 bits and seconds into the lower 34.
        nanoseconds = static_cast<std::int64_t>(v >> 34);
        seconds = static_cast<std::int64_t>(v & ((std::uint64_t{1} << 34) - 1));
    } else {
        // In the 12-byte form the nanoseconds come first, and the 64-bit seconds are signed, so
        // dates before 1970 are possible.
        nanoseconds = static_cast<std::int64_t>(takeBigEndian(4));
        seconds = static_cast<std::int64_t>(takeBigEndian(8));
    }
    // Checked before the multiplication below, which could otherwise overflow int64.
    if (seconds < MinUnixSeconds || seconds > MaxUnixSeconds)
        throw CodecError(CodecErrorKind::Timestamp, fmt::format("Timestamp out of range: {} s", seconds));
    const std::int64_t ticks = platform::DateTime::UnixEpochTicks + seconds * TicksPerSecond + nanoseconds / 100;
    // The 30-bit nanosecond field reaches 1,073,741,823, more than a second, so a time in the last
    // allowed second can still carry past MaxTicks.
    if (ticks > platform::DateTime::MaxTicks)
        throw CodecError(CodecErrorKind::Timestamp, fmt::format("Timestamp out of range: {} s", seconds));
    return platform::DateTime(ticks);
}

// Steps over one whole value, counting the values still owed instead of recursing, so deep nesting
// uses no stack. For 0x92 0x01 0x81 0xa1 0x61 0x02 the count goes from 1 to 2 at the array, 1
// after the integer, 2 at the map, 1 after the key and 0 after the last value.
void Reader::skip() {
    std::uint64_t pending = 1;
    while (pending > 0) {
        --pending;
        const std::uint8_t b = take();
        if (b <= 0x7f || b >= 0xe0 || b == 0xc0 || b == 0xc2 || b == 0xc3) continue;
        if ((b & 0xf0) == 0x90 || b == 0xdc || b == 0xdd) {
            pending += containerCount(b, 1);
        } else if ((b & 0xf0) == 0x80 || b == 0xde || b == 0xdf) {
            pending += std::uint64_t{2} * containerCount(b, 2);
        } else if ((b & 0xe0) == 0xa0) {
            advance(b & 0x1f);
        } else {
            switch (b) {
            case 0xc4: case 0xc5: case 0xc6: case 0xd9: case 0xda: case 0xdb: advance(lengthOf(b)); break;
            // The added 1 is the type byte between the length and the data. The fixed forms below
            // include it in their numbers: 0xd8 has 16 data bytes and so advances 17.
            case 0xc7: advance(takeBigEndian(1) + 1); break;
            case 0xc8: advance(takeBigEndian(2) + 1); break;
            case 0xc9: advance(takeBigEndian(4) + 1); break;
            case 0xcc: case 0xd0: advance(1); break;
            case 0xcd: case 0xd1: advance(2); break;
            case 0xca: case 0xce: case 0xd2: advance(4); break;
            case 0xcb: case 0xcf: case 0xd3: advance(8); break;
            case 0xd4: advance(2); break;
            case 0xd5: advance(3); break;
            case 0xd6: advance(5); break;
            case 0xd7: advance(9); break;
            case 0xd8: advance(17); break;
            default: failFormat(b, "a value"); // 0xc1, never used
            }
        }
        // containerCount checks one container on its own; this checks the sum over the open ones,
        // since each owed value takes at least a byte.
        if (pending > remaining()) failEndOfData();
    }
}

void Reader::failEndOfData() const {
    throw CodecError(CodecErrorKind::EndOfData, fmt::format("Unexpected end of MessagePack data at offset {}", position()));
}

void Reader::failDepth() const {
    throw CodecError(CodecErrorKind::Depth,
                     fmt::format("MessagePack nesting is deeper than the limit of {} levels", MaxDepth));
}

void Reader::failMemory() const {
    throw CodecError(CodecErrorKind::Memory,
                     fmt::format("MessagePack data at offset {} needs more than the {} bytes of memory that one read may take",
                                 position(), budget_));
}

// Call it right after taking the format byte and before reading further, or the reported offset is
// wrong.
void Reader::failFormat(std::uint8_t format, const char* expected) const {
    throw CodecError(CodecErrorKind::Format, fmt::format("Unexpected MessagePack format byte 0x{:02x} at offset {}, expected {}",
                                                         format, position() - 1, expected));
}

// Takes the number as text so that signed and unsigned values share one method.
void Reader::failOverflow(std::string_view value, const char* typeName) const {
    throw CodecError(CodecErrorKind::Overflow, fmt::format("Integer {} does not fit {}", value, typeName));
}

} // namespace MessagePack
