/*
 * Reads the key of a message and tells its name and whether a plain acknowledgement answers it,
 * all without decoding the message itself.
 */
#include "tools/testserver/MessageNames.h"

#include "protocol/formatters/MessageFormatter.h"
#include "protocol/formatters/Reader.h"

#include <algorithm>
#include <array>

int envelopeKey(std::span<const std::uint8_t> body) {
    try {
        MessagePack::Reader reader(body);
        // An envelope is an array of exactly two items with the key first. Nil is tested before
        // the array header is read.
        if (reader.tryReadNil() || reader.readArrayHeader() != 2) return 0;
        return reader.readInt32();
    } catch (const MessagePack::CodecError&) {
        // Truncated or malformed bytes make the reader throw; callers see 0 instead of an
        // exception.
        return 0;
    }
}

std::string messageName(int key) {
    for (const auto& row : MessagePack::Formatters::MessageUnion::keyNames())
        if (row.key == key) return std::string(row.name);
    return "key " + std::to_string(key);
}

bool isOneWayRequest(int key) {
    // The requests of the key table whose reply is the framework's acknowledgement.
    static constexpr std::array keys{23,  26,  28,  30,  33,  34,  35,  40,  43,  45,  47,  58,  68,  77,
                                     105, 123, 128, 129, 132, 135, 136, 137, 145, 146, 162, 166, 171};
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
