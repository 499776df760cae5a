#pragma once

#include "platform/core/DateTime.h"
#include "protocol/formatters/CodecError.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace MessagePack {

// A strict pull reader over one block of MessagePack bytes. It never allocates: every count in a header is
// checked against the bytes left before anything trusts it, strings and byte blocks are views into the
// input, and nesting is counted against `MaxDepth`. The readers above it charge the memory they are about to
// allocate for decoded values to the read's memory budget (`chargeAllocation`). Every failure is a CodecError.
class Reader {
public:
    // Deep enough for every message of the protocol, shallow enough that the recursive readers above this
    // class cannot exhaust the stack.
    static constexpr int MaxDepth = 64;
    // The memory that the values of one read may take. A count is bounded by the bytes left, but one byte of
    // input (an empty array) can stand for a record of a few hundred bytes, so a frame of the largest size
    // the peer accepts (10 MiB) could otherwise ask for gigabytes. Real messages take a few megabytes at most.
    static constexpr std::uint64_t MaxDecodedBytes = std::uint64_t{64} << 20;
    // What a heap block may take beyond the bytes asked for: the allocator's header and its rounding.
    static constexpr std::uint64_t HeapBlockOverhead = 32;

    explicit Reader(std::span<const std::uint8_t> bytes, std::uint64_t memoryBudget = MaxDecodedBytes)
        : pos_(bytes.data()), end_(bytes.data() + bytes.size()), begin_(bytes.data()), budget_(memoryBudget) {}

    std::size_t remaining() const { return static_cast<std::size_t>(end_ - pos_); }
    std::size_t position() const { return static_cast<std::size_t>(pos_ - begin_); }

    // Consumes a nil and answers true, or leaves the input as it is and answers false.
    bool tryReadNil() {
        if (pos_ == end_) failEndOfData();
        if (*pos_ != 0xc0) return false;
        ++pos_;
        return true;
    }

    std::uint32_t readArrayHeader();
    std::uint32_t readMapHeader();
    std::int64_t readInt64();
    std::uint64_t readUInt64();
    std::int32_t readInt32();
    // Reads an integer that must fit [min, max]; `typeName` names the member's type in the overflow error.
    std::int64_t readIntInRange(std::int64_t min, std::int64_t max, const char* typeName);
    std::uint64_t readUIntUpTo(std::uint64_t max, const char* typeName);
    float readFloat();
    bool readBool();
    // The next value must be a str; the view points into the input.
    std::string_view readStringBody();
    // The next value must be a bin; the view points into the input.
    std::span<const std::uint8_t> readBytesBody();
    platform::DateTime readTimestamp();
    // Skips one whole value of any kind, however deeply nested, without recursion.
    void skip();

    // One nesting level of a record, a collection or a union envelope.
    void enterNesting() {
        if (depth_ >= MaxDepth) failDepth();
        ++depth_;
    }
    void leaveNesting() { --depth_; }

    // Counts one heap block of `bytes` that the caller is about to allocate for decoded values (the elements
    // of a list or map, the bytes of a string or byte block, a union member), as the heap hands it out;
    // fails with the memory error, before the allocation, once the read's total would pass its budget.
    void chargeAllocation(std::uint64_t bytes) {
        if (bytes == 0) return;
        const std::uint64_t block = bytes + HeapBlockOverhead;
        if (block > budget_ - charged_) failMemory();
        charged_ += block;
    }
    // What the decoded values have been charged so far.
    std::uint64_t charged() const { return charged_; }

private:
    std::uint8_t take() {
        if (pos_ == end_) failEndOfData();
        return *pos_++;
    }
    // 64-bit, so that a length read from the input (plus the extension's type byte) cannot wrap where
    // size_t has 32 bits.
    const std::uint8_t* advance(std::uint64_t n) {
        if (n > remaining()) failEndOfData();
        const std::uint8_t* at = pos_;
        pos_ += static_cast<std::size_t>(n);
        return at;
    }
    std::uint64_t takeBigEndian(std::size_t n);
    std::uint32_t containerCount(std::uint8_t format, std::uint64_t elementsPerEntry);
    std::uint32_t lengthOf(std::uint8_t format);

    [[noreturn]] void failEndOfData() const;
    [[noreturn]] void failDepth() const;
    [[noreturn]] void failMemory() const;
    [[noreturn]] void failFormat(std::uint8_t format, const char* expected) const;
    [[noreturn]] void failOverflow(std::string_view value, const char* typeName) const;

    const std::uint8_t* pos_;
    const std::uint8_t* end_;
    const std::uint8_t* begin_;
    int depth_ = 0;
    std::uint64_t budget_;
    std::uint64_t charged_ = 0;
};

// Counts one nesting level for as long as it lives.
class NestingScope {
public:
    explicit NestingScope(Reader& reader) : reader_(reader) { reader_.enterNesting(); }
    ~NestingScope() { reader_.leaveNesting(); }
    NestingScope(const NestingScope&) = delete;
    NestingScope& operator=(const NestingScope&) = delete;

private:
    Reader& reader_;
};

} // namespace MessagePack
