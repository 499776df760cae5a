#pragma once

#include "platform/core/DateTime.h"
#include "protocol/formatters/CodecError.h"
#include "protocol/formatters/FieldTable.h"
#include "protocol/formatters/Reader.h"
#include "protocol/formatters/TypeTraits.h"
#include "protocol/formatters/Writer.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <tuple>

// The one generic encoder and decoder: the wire form of a member follows from its C++ type (the table is in
// protocol/formatters/Codec.h), and a record is its key table walked in key order.

namespace MessagePack {

template <class T> void writeValue(Writer& w, const T& v);
template <class T> void readValue(Reader& r, T& out);

// A record held directly is a value record; a nullable record (a member, a list element, a map value) is held
// as std::optional, so that a nil on the wire stays absent and is written back as nil.
template <class T>
inline constexpr bool HeldDirectly = Record<T> && !ValueRecord<T>;

// The block that a shared_ptr adopting a decoded union member allocates for its counts (an upper bound).
inline constexpr std::uint64_t SharedControlBlockBytes = 4 * sizeof(void*);

namespace detail {

template <class Tuple>
constexpr int arrayLength() {
    if constexpr (std::tuple_size_v<Tuple> == 0) return 0;
    else return std::tuple_element_t<std::tuple_size_v<Tuple> - 1, Tuple>::key + 1;
}

template <class T, class F>
void writeField(Writer& w, const T& record, const F& f, int& next) {
    for (; next < F::key; ++next) w.writeNil();
    if constexpr (requires { f.member; }) writeValue(w, record.*f.member);
    else w.writeNil();
    ++next;
}

// Reads the element at the field's key, skipping what lies before it; a key beyond the array gives the
// member's zero value.
template <class T, class F>
void readField(Reader& r, T& record, const F& f, std::uint32_t& pos, std::uint32_t length) {
    for (; pos < static_cast<std::uint32_t>(F::key) && pos < length; ++pos) r.skip();
    if constexpr (requires { f.member; }) {
        if (pos < length) {
            readValue(r, record.*f.member);
            ++pos;
        } else {
            record.*f.member = typename F::member_type{};
        }
    } else if (pos < length) {
        r.skip();
        ++pos;
    }
}

template <class Map>
void checkUniqueKeys(Reader& r, const Map& map) {
    using K = std::remove_cvref_t<decltype(map.begin()->first)>;
    if (map.size() < 2) return;
    r.chargeAllocation(map.size() * sizeof(const K*));
    std::vector<const K*> keys;
    keys.reserve(map.size());
    for (const auto& e : map) keys.push_back(&e.first);
    std::sort(keys.begin(), keys.end(), [](const K* a, const K* b) { return *a < *b; });
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (!(*keys[i - 1] < *keys[i]))
            throw CodecError(CodecErrorKind::DuplicateKey, "A map holds the same key twice");
}

} // namespace detail

template <Record T>
void writeRecord(Writer& w, const T& v) {
    static constexpr auto table = T::wireFields();
    w.writeArrayHeader(detail::arrayLength<std::remove_cv_t<decltype(table)>>());
    int next = 0;
    std::apply([&](const auto&... f) { (detail::writeField(w, v, f, next), ...); }, table);
}

// Reads the keyed array into `out` (the caller has dealt with nil). Every member is assigned: present keys
// from the array, absent ones their zero value, so no constructor default survives a read.
template <Record T>
void readRecord(Reader& r, T& out) {
    static constexpr auto table = T::wireFields();
    NestingScope nesting(r);
    const std::uint32_t length = r.readArrayHeader();
    std::uint32_t pos = 0;
    std::apply([&](const auto&... f) { (detail::readField(r, out, f, pos, length), ...); }, table);
    for (; pos < length; ++pos) r.skip();
}

template <class T>
void writeValue(Writer& w, const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        w.writeBool(v);
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (isByteEnum<T>()) w.writeUInt(static_cast<std::uint64_t>(v));
        else w.writeInt(static_cast<std::int64_t>(v));
    } else if constexpr (std::is_same_v<T, float>) {
        w.writeFloat(v);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        w.writeInt(v);
    } else if constexpr (std::is_integral_v<T>) {
        w.writeUInt(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        w.writeString(v);
    } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
        w.writeBytes(v);
    } else if constexpr (std::is_same_v<T, platform::DateTime>) {
        w.writeTimestamp(v);
    } else if constexpr (std::is_same_v<T, platform::TimeSpan>) {
        w.writeInt(v.ticks());
    } else if constexpr (IsOptional<T>::value) {
        if (v) writeValue(w, *v);
        else w.writeNil();
    } else if constexpr (IsVector<T>::value) {
        w.writeArrayHeader(static_cast<std::uint32_t>(v.size()));
        for (const auto& e : v) writeValue(w, e);
    } else if constexpr (IsOrderedMap<T>::value) {
        w.writeMapHeader(static_cast<std::uint32_t>(v.size()));
        for (const auto& [key, value] : v) {
            writeValue(w, key);
            writeValue(w, value);
        }
    } else if constexpr (IsSharedPtr<T>::value) {
        UnionFor<typename T::element_type>::type::write(w, v.get());
    } else if constexpr (Record<T>) {
        writeRecord(w, v);
    } else {
        static_assert(AlwaysFalse<T>, "this C++ type has no wire form");
    }
}

template <class T>
void readValue(Reader& r, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        out = r.readBool();
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (isByteEnum<T>()) out = static_cast<T>(r.readUIntUpTo(255, "a byte-sized enum"));
        else out = static_cast<T>(r.readInt32());
    } else if constexpr (std::is_same_v<T, float>) {
        out = r.readFloat();
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        out = r.readInt64();
    } else if constexpr (std::is_same_v<T, std::uint64_t>) {
        out = r.readUInt64();
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        out = static_cast<T>(r.readIntInRange(std::numeric_limits<T>::min(), std::numeric_limits<T>::max(),
                                              sizeof(T) == 4 ? "int" : "a signed integer"));
    } else if constexpr (std::is_integral_v<T>) {
        out = static_cast<T>(r.readUIntUpTo(std::numeric_limits<T>::max(), sizeof(T) == 4 ? "uint" : "ushort"));
    } else if constexpr (std::is_same_v<T, std::string>) {
        const std::string_view text = r.readStringBody();
        // A short text lives inside the string object; a longer one takes a block of its length plus the end.
        if (text.size() > std::string().capacity()) r.chargeAllocation(text.size() + 1);
        out.assign(text);
    } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
        const auto bytes = r.readBytesBody();
        r.chargeAllocation(bytes.size());
        out.assign(bytes.begin(), bytes.end());
    } else if constexpr (std::is_same_v<T, platform::DateTime>) {
        out = r.readTimestamp();
    } else if constexpr (std::is_same_v<T, platform::TimeSpan>) {
        out = platform::TimeSpan(r.readInt64());
    } else if constexpr (IsOptional<T>::value) {
        if (r.tryReadNil()) {
            out.reset();
        } else {
            out.emplace();
            readValue(r, *out);
        }
    } else if constexpr (IsVector<T>::value) {
        static_assert(!HeldDirectly<typename T::value_type>, "a list of records holds std::optional elements");
        const std::uint32_t count = r.readArrayHeader();
        NestingScope nesting(r);
        // A one-byte element can stand for a large record: the exact block for the whole count is charged and
        // reserved before any element is read, so the list never grows past what was charged.
        r.chargeAllocation(std::uint64_t{count} * sizeof(typename T::value_type));
        T list;
        list.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            if constexpr (std::is_same_v<typename T::value_type, bool>) list.push_back(r.readBool());
            else readValue(r, list.emplace_back());
        }
        out = std::move(list);
    } else if constexpr (IsOrderedMap<T>::value) {
        using K = std::remove_cvref_t<decltype(std::declval<T&>().begin()->first)>;
        using V = std::remove_cvref_t<decltype(std::declval<T&>().begin()->second)>;
        static_assert(!HeldDirectly<V>, "a map of records holds std::optional values");
        const std::uint32_t count = r.readMapHeader();
        NestingScope nesting(r);
        r.chargeAllocation(std::uint64_t{count} * sizeof(typename T::value_type));
        T map;
        map.reserve(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            K key{};
            V value{};
            readValue(r, key);
            readValue(r, value);
            map.append(std::move(key), std::move(value));
        }
        detail::checkUniqueKeys(r, map);
        out = std::move(map);
    } else if constexpr (IsSharedPtr<T>::value) {
        std::unique_ptr<typename T::element_type> member = UnionFor<typename T::element_type>::type::read(r);
        if (member) r.chargeAllocation(SharedControlBlockBytes);
        out = std::move(member);
    } else if constexpr (ValueRecord<T>) {
        if (r.tryReadNil()) throw CodecError(CodecErrorKind::NilValueRecord, "typecode is null, struct not supported");
        readRecord(r, out);
    } else if constexpr (Record<T>) {
        // Reached through std::optional (which has taken a nil) or as the whole value of a read, where a nil
        // has no record to stand for.
        if (r.tryReadNil()) throw CodecError(CodecErrorKind::Format, "Unexpected MessagePack nil where a record is read");
        readRecord(r, out);
    } else {
        static_assert(AlwaysFalse<T>, "this C++ type has no wire form");
    }
}

} // namespace MessagePack
