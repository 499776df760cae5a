#pragma once

// The wire codec: every record travels as a keyed array (element k holds the member with key k, nil in the
// gaps), read from an array of any length (missing members get their zero value, extra elements are
// skipped).
//
// Adding a record or message:
//   1. Declare it as plain data with zero defaults, in framework/ or game/ (small records of one message
//      group may share a file), with a static key table in ascending key order:
//
//        class ChatSent : public Pelto::Common::Message {
//        public:
//            std::int32_t PlayerID = 0;
//            std::int32_t MessageCode = 0;
//            static constexpr auto wireFields() {
//                using namespace MessagePack;
//                return fields(field<0>("PlayerID", &ChatSent::PlayerID),
//                              field<1>("MessageCode", &ChatSent::MessageCode));
//            }
//        };
//
//      A key that the type leaves unused may be left out or marked `unused<K>()`. A derived record lists the
//      inherited members too, under its own keys; one with the keys of its base inherits `wireFields`.
//      A value record (never nil) adds `static constexpr bool valueRecord = true;`.
//   2. If it is a member of the Message union, add `UnionMember<key, Type>` to MessageUnionMembers
//      (protocol/formatters/MessageFormatter.h); members of the inner unions go to the
//      `Members` of their union (BaseErrorMessageUnion, PostDataBaseUnion, ServiceDataUnion) the same way.
//   3. Add its byte vectors to a table test in tests/protocol/.
//
// The C++ type of a member decides its wire form:
//   bool                                  true / false only
//   std::int32_t, std::int64_t, int16..   int, long: the shortest integer form; read from any form that fits
//   std::uint16_t, std::uint32_t, ...     ushort, uint, ulong: the shortest non-negative form
//   float                                 float 32 always; read from float 32, float 64 or any integer
//   enum class E : std::int32_t           the value as int; any integer is kept, named or not
//   enum class E : std::uint8_t           a byte-sized enum: as uint, 256 or more is an overflow error
//   std::optional<std::string>            string (nil for null)
//   std::optional<std::vector<uint8_t>>   bytes (bin; nil for null)
//   std::optional<std::vector<T>>         T[] and list<T> (nil for null)
//   std::optional<OrderedMap<K, V>>       map<K,V>, in insertion order (nil for null)
//   std::optional<T>                      T? and a nullable record (nil for absent); so a list of records is
//                                         std::vector<std::optional<T>> and a map of records has
//                                         std::optional<T> values: a nil element stays absent, is written
//                                         back as nil, and is never taken for a record with zero members
//   T (a record)                          a value record (never nil)
//   platform::DateTime                    timestamp (extension -1, shortest form)
//   platform::TimeSpan                    ticks, as long
//   std::shared_ptr<Base>                 the union of Base (UnionFor<Base>), in its envelope

#include "protocol/formatters/Dump.h"
#include "protocol/formatters/FieldTable.h"
#include "protocol/formatters/Formatters.h"
#include "protocol/formatters/OrderedMap.h"
#include "protocol/formatters/Reader.h"
#include "protocol/formatters/Writer.h"

#include <cstdint>
#include <span>
#include <vector>

namespace MessagePack {

// One value in its wire form (a record as its bare keyed array, no union envelope).
template <class T>
std::vector<std::uint8_t> encode(const T& value) {
    std::vector<std::uint8_t> out;
    Writer writer(out);
    writeValue(writer, value);
    return out;
}

// One value from the front of `bytes`; throws CodecError.
template <class T>
T decode(std::span<const std::uint8_t> bytes) {
    Reader reader(bytes);
    T value{};
    readValue(reader, value);
    return value;
}

} // namespace MessagePack
