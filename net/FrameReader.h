#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace Quillon::Networking {

// Reassembles message frames from the chunks a socket read returns. A frame is an int32 little-endian length
// (4 + the body's length), an int32 little-endian request id and the body. A chunk may end anywhere and hold
// any number of frames; the state carries over to the next chunk. Each byte is copied once, into a buffer
// sized exactly to its frame.
class FrameReader {
public:
    static constexpr std::int32_t MaxMessageSize = 10485760;

    using FrameHandler = std::function<void(std::int32_t id, std::span<const std::uint8_t> body)>;

    // Calls onFrame for every frame completed by the chunk, in order. A bad length throws ProtocolViolation;
    // whatever onFrame throws leaves as well, and the reader must then be dropped with its connection.
    void feed(std::span<const std::uint8_t> chunk, const FrameHandler& onFrame);

    static std::int32_t readInt32(const std::uint8_t* bytes);
    static void writeInt32(std::vector<std::uint8_t>& out, std::int32_t value);
    // A whole frame: length, id, body.
    static std::vector<std::uint8_t> frame(std::int32_t id, std::span<const std::uint8_t> body);

private:
    bool headerReceived_ = false;
    std::size_t bytesReceived_ = 0;
    std::vector<std::uint8_t> msgBuffer_ = std::vector<std::uint8_t>(4);
};

} // namespace Quillon::Networking
