#pragma once

#include "protocol/formatters/FieldTable.h"
#include "protocol/framework/Message.h"

namespace Pelto::Common {

// The framework's acknowledgement of a one-way request. Not a member of the Message union, so at this client
// it arrives as a body that decodes to nothing.
class SuccessMessage : public Message {
public:
    static constexpr auto wireFields() { return MessagePack::fields(); }
};

} // namespace Pelto::Common
