#pragma once

#include "platform/core/DateTime.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace MessagePack {

// Appends MessagePack values to a byte vector in the forms the wire expects: integers, strings, byte blocks,
// containers and extensions through msgpack-cxx's packer (the shortest form of each), floats always as
// float 32 (0xca and four big-endian bytes), and times as the timestamp extension.
class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}

    void writeNil() { out_.push_back(0xc0); }
    void writeBool(bool v) { out_.push_back(v ? 0xc3 : 0xc2); }
    void writeInt(std::int64_t v);
    void writeUInt(std::uint64_t v);
    // The fixed five-byte int32 form (0xd2 and four bytes), as the union envelope writes its key.
    void writeFixInt32(std::int32_t v);
    void writeFloat(float v);
    void writeString(std::string_view v);
    void writeBytes(std::span<const std::uint8_t> v);
    void writeArrayHeader(std::uint32_t count);
    void writeMapHeader(std::uint32_t count);
    void writeTimestamp(platform::DateTime v);

    // For the stream interface of msgpack::packer.
    void write(const char* data, std::size_t size) { out_.insert(out_.end(), data, data + size); }

private:
    std::vector<std::uint8_t>& out_;
};

} // namespace MessagePack
