#pragma once

#include <stdexcept>
#include <string>

namespace Quillon::Networking {

// A frame that breaks the wire's rules (a bad length, a reply of a wrong type, an id that cannot be answered).
// On the socket it closes the connection.
class ProtocolViolation : public std::runtime_error {
public:
    explicit ProtocolViolation(const std::string& text) : std::runtime_error(text) {}
};

} // namespace Quillon::Networking
