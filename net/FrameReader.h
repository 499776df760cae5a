#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace Quillon::Networking {

// Reassembles message frames from the chunks a socket read returns. A frame is an int32 little-endian length
// (4 + the body's length), an int32 little-endian request id and the body. A chunk may end anywhere and hold
// any number of frames; the state carries over to the next chunk. A frame that lies whole in its chunk is read
// where it is; one cut by a chunk's end is gathered into a buffer sized exactly to it.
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
    // The length of the frame being gathered; throws on a bad one.
    static std::size_t checkedLength(const std::uint8_t* bytes);

    bool headerReceived_ = false;
    std::size_t bytesReceived_ = 0;
    std::uint8_t header_[4] = {};
    std::vector<std::uint8_t> msgBuffer_;
};

} // namespace Quillon::Networking
