// libFuzzer target for the frame-body decoder: any input gives a message, nothing, or a codec error.
// Built only with clang (protocol/CMakeLists.txt). Seed corpus: any encoded frame bodies.
#include "protocol/MessageSerializer.h"
#include "protocol/formatters/CodecError.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        auto message = MessagePack::MessageSerializer::deserialize(std::span<const std::uint8_t>(data, size));
        if (message) {
            const auto again = MessagePack::MessageSerializer::reencode(*message);
            if (MessagePack::MessageSerializer::deserialize(again) == nullptr) __builtin_trap();
            (void)MessagePack::MessageSerializer::dump(message.get());
        }
    } catch (const MessagePack::CodecError&) {
    }
    return 0;
}
