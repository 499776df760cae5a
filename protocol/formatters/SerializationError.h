#pragma once

#include "protocol/formatters/CodecError.h"

#include <string>

namespace MessagePack {

// The error of an entry operation: "failed to serialize <type>" or "failed to deserialize <type>", carrying the
// failure inside it.
class SerializationError : public CodecError {
public:
    SerializationError(const std::string& text, const CodecError& inner)
        : CodecError(CodecErrorKind::Serialization, text), innerKind_(inner.kind()), innerText_(inner.what()) {}
    CodecErrorKind innerKind() const { return innerKind_; }
    const std::string& innerText() const { return innerText_; }

private:
    CodecErrorKind innerKind_;
    std::string innerText_;
};

} // namespace MessagePack
