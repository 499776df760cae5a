#pragma once

#include "protocol/formatters/MessageFormatter.h"
#include "protocol/framework/Message.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace MessagePack {

// The frame-body codec: one value of the Message union to bytes and back. Every failure, an allocation that
// fails included, is a SerializationError ("failed to serialize Pelto.Common.Message" / "failed to
// deserialize Pelto.Common.Message") carrying the codec error inside it; nothing else escapes.
class MessageSerializer {
public:
    // A member of the union, in its envelope. Sending any other type does not compile.
    template <MessageUnionMember T>
    static std::vector<std::uint8_t> serialize(const T& value) {
        return encodeEnvelope(value);
    }

    // Encodes again a message that deserialize gave, whose exact type is therefore a member. Not a way to
    // send: a value of any other exact type is written as nil, as the union writes it.
    static std::vector<std::uint8_t> reencode(const Pelto::Common::Message& decoded) { return encodeEnvelope(decoded); }

    // Reads one value from the front of `body` (bytes after it are ignored). Null for nil and for a key
    // without a built member.
    static std::unique_ptr<Pelto::Common::Message> deserialize(std::span<const std::uint8_t> body);

    // Debug text of a message: its type name and members, secrets redacted.
    static std::string dump(const Pelto::Common::Message* value);

private:
    static std::vector<std::uint8_t> encodeEnvelope(const Pelto::Common::Message& value);
};

} // namespace MessagePack
