#pragma once

#include "protocol/formatters/FieldTable.h"
#include "protocol/framework/ErrorCodes.h"
#include "protocol/framework/Message.h"

#include <optional>
#include <string>

namespace Pelto::Common {

// The base of the framework's error kinds, a union of its own (BaseErrorMessageFormatter). Every kind
// writes these two members under keys 0 and 1 and adds its own from key 2 on.
class BaseErrorMessage : public Pelto::Common::Message {
public:
    std::optional<std::string> Message;
    Pelto::Common::ErrorCodes Code = Pelto::Common::ErrorCodes::UnSet;

    bool operator==(const BaseErrorMessage&) const = default;

    static constexpr auto wireFields() {
        return MessagePack::fields(MessagePack::field<0>("Message", &BaseErrorMessage::Message),
                                   MessagePack::field<1>("Code", &BaseErrorMessage::Code));
    }
};

} // namespace Pelto::Common
