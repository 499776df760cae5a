#pragma once

#include <stdexcept>
#include <string>

namespace MessagePack {

// What went wrong while reading or writing MessagePack bytes.
enum class CodecErrorKind {
    EndOfData,        // the input ends inside a value (also: a container count larger than the bytes left)
    Format,           // a format byte that the expected type does not accept
    Overflow,         // an integer that does not fit the member's width
    Depth,            // nesting deeper than the reader's limit
    NilValueRecord,   // nil where a value record stands
    InvalidUnion,     // a union envelope that is not a 2-element array
    Timestamp,        // a timestamp extension of another type or length, or out of range
    DuplicateKey,     // a map that holds the same key twice
    Memory,           // the decoded values would take more memory than the reader allows, or an allocation failed
    Serialization,    // the entry operations' wrapper around one of the above; as an inner kind, a failure
                      // from outside the codec's own checks
};

// Every codec failure. Thrown by the reader, the writer and the entry operations.
class CodecError : public std::runtime_error {
public:
    CodecError(CodecErrorKind kind, const std::string& text) : std::runtime_error(text), kind_(kind) {}
    CodecErrorKind kind() const { return kind_; }

private:
    CodecErrorKind kind_;
};

} // namespace MessagePack
