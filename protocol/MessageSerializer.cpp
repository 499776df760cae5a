#include "protocol/MessageSerializer.h"

#include "protocol/formatters/Reader.h"
#include "protocol/formatters/SerializationError.h"
#include "protocol/formatters/Writer.h"

#include <string>

namespace MessagePack {

namespace {

std::string failureText(const char* operation) {
    return std::string("failed to ") + operation + " " + std::string(Formatters::MessageFormatter::fullName);
}

} // namespace

std::vector<std::uint8_t> MessageSerializer::serialize(const Pelto::Common::Message* value) {
    std::vector<std::uint8_t> out;
    try {
        Writer writer(out);
        Formatters::MessageFormatter::write(writer, value);
    } catch (const CodecError& e) {
        throw SerializationError(failureText("serialize"), e);
    }
    return out;
}

std::unique_ptr<Pelto::Common::Message> MessageSerializer::deserialize(std::span<const std::uint8_t> body) {
    try {
        Reader reader(body);
        return Formatters::MessageFormatter::read(reader);
    } catch (const CodecError& e) {
        throw SerializationError(failureText("deserialize"), e);
    }
}

std::string MessageSerializer::dump(const Pelto::Common::Message* value) {
    std::string out;
    Formatters::MessageFormatter::dump(out, value);
    return out;
}

} // namespace MessagePack
