#pragma once

#include "protocol/formatters/FieldTable.h"
#include "protocol/framework/Message.h"

namespace Pelto::Common {

// Shaped and encoded like SuccessMessage; nothing in the client uses it.
class EmptyMessage : public Message {
public:
    static constexpr auto wireFields() { return MessagePack::fields(); }
};

} // namespace Pelto::Common
