/*
 * Turns a byte stream into callbacks and builds outgoing frames in the same layout. feed loops
 * over a chunk in two phases, length prefix and then payload, and checkedLength vets each prefix
 * before any payload is read or allocated. bytesReceived_ counts progress in whichever phase
 * headerReceived_ selects, so it returns to zero at each switch.
 */
#include "net/FrameReader.h"

#include "net/ProtocolViolation.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace Quillon::Networking {

void FrameReader::feed(std::span<const std::uint8_t> chunk, const FrameHandler& onFrame) {
    std::size_t p = 0;
    while (p < chunk.size()) {
        if (!headerReceived_) {
            // Whole frames inside the chunk need no copy.
            if (bytesReceived_ == 0 && chunk.size() - p >= 4) {
                const std::size_t length = checkedLength(chunk.data() + p);
                if (chunk.size() - p - 4 >= length) {
                    // The body passed on points into the caller's chunk, so no copy outlives that
                    // memory.
                    const auto frame = chunk.subspan(p + 4, length);
                    p += 4 + length;
                    onFrame(readInt32(frame.data()), frame.subspan(4));
                    continue;
                }
            }
            // Reached also when a full prefix is here but its payload is cut: with 6 bytes left, 4
            // go to header_ and the next pass gathers 2.
            const std::size_t count = std::min(sizeof header_ - bytesReceived_, chunk.size() - p);
            std::memcpy(header_ + bytesReceived_, chunk.data() + p, count);
            p += count;
            bytesReceived_ += count;
            if (bytesReceived_ < sizeof header_) continue;
            msgBuffer_ = std::vector<std::uint8_t>(checkedLength(header_));
            bytesReceived_ = 0;
            headerReceived_ = true;
            continue;
        }
        const std::size_t count = std::min(msgBuffer_.size() - bytesReceived_, chunk.size() - p);
        std::memcpy(msgBuffer_.data() + bytesReceived_, chunk.data() + p, count);
        p += count;
        bytesReceived_ += count;
        if (bytesReceived_ < msgBuffer_.size()) continue;
        // State is reset before the callback, while the local vector keeps the body's bytes alive
        // until onFrame returns.
        const std::vector<std::uint8_t> frame = std::exchange(msgBuffer_, {});
        bytesReceived_ = 0;
        headerReceived_ = false;
        onFrame(readInt32(frame.data()), std::span<const std::uint8_t>(frame).subspan(4));
    }
}

std::size_t FrameReader::checkedLength(const std::uint8_t* bytes) {
    const std::int32_t length = readInt32(bytes);
    if (length < 0) throw ProtocolViolation("Message length is less than zero");
    if (length > MaxMessageSize)
        throw ProtocolViolation("Message length " + std::to_string(length) + " is larger than maximum message size " +
                                std::to_string(MaxMessageSize));
    // The smallest accepted length is 5, which lets feed read the id and call subspan(4) without a
    // size check.
    if (length <= 4)
        throw ProtocolViolation("Message length " + std::to_string(length) + " leaves no room for a request id and a body");
    return static_cast<std::size_t>(length);
}

std::int32_t FrameReader::readInt32(const std::uint8_t* bytes) {
    // Widening to unsigned first keeps the shift by 24 out of the sign bit.
    const std::uint32_t v = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
                            std::uint32_t(bytes[3]) << 24;
    return static_cast<std::int32_t>(v);
}

void FrameReader::writeInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    // Low byte first, so 260 is written as 4, 1, 0, 0.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

std::vector<std::uint8_t> FrameReader::frame(std::int32_t id, std::span<const std::uint8_t> body) {
    std::vector<std::uint8_t> out;
    out.reserve(body.size() + 8);
    // The length counts the id but not itself: a 3-byte body gives 7, and 11 bytes in all.
    writeInt32(out, static_cast<std::int32_t>(body.size() + 4));
    writeInt32(out, id);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

} // namespace Quillon::Networking
