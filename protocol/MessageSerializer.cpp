#include "protocol/MessageSerializer.h"

#include "protocol/formatters/Reader.h"
#include "protocol/formatters/SerializationError.h"
#include "protocol/formatters/Writer.h"

#include <exception>
#include <new>
#include <stdexcept>
#include <string>

namespace MessagePack {

namespace {

// Runs one entry operation; whatever it throws leaves as one SerializationError, so that the socket reader
// has a single failure to handle (it closes the connection).
template <class Operation>
auto guarded(const char* operation, Operation&& run) -> decltype(run()) {
    auto fail = [operation](const CodecError& inner) {
        return SerializationError(std::string("failed to ") + operation + " " +
                                      std::string(Formatters::MessageFormatter::fullName),
                                  inner);
    };
    try {
        return run();
    } catch (const CodecError& e) {
        throw fail(e);
    } catch (const std::exception& e) {
        // The containers being filled fail with bad_alloc or length_error when memory runs out.
        if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr || dynamic_cast<const std::length_error*>(&e) != nullptr)
            throw fail(CodecError(CodecErrorKind::Memory, std::string("Out of memory: ") + e.what()));
        throw fail(CodecError(CodecErrorKind::Serialization, e.what()));
    }
}

} // namespace

std::vector<std::uint8_t> MessageSerializer::encodeEnvelope(const Pelto::Common::Message& value) {
    return guarded("serialize", [&] {
        std::vector<std::uint8_t> out;
        Writer writer(out);
        Formatters::MessageFormatter::write(writer, &value);
        return out;
    });
}

std::unique_ptr<Pelto::Common::Message> MessageSerializer::deserialize(std::span<const std::uint8_t> body) {
    return guarded("deserialize", [&] {
        Reader reader(body);
        return Formatters::MessageFormatter::read(reader);
    });
}

std::string MessageSerializer::dump(const Pelto::Common::Message* value) {
    std::string out;
    Formatters::MessageFormatter::dump(out, value);
    return out;
}

} // namespace MessagePack
