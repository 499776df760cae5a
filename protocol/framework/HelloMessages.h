/*
 * Defines a greeting request with an optional text and an answer that adds a time. The text is at
 * key 0 in both, so the answer's layout extends the request's by key 1.
 */
#pragma once

#include "platform/core/DateTime.h"
#include "protocol/formatters/FieldTable.h"
#include "protocol/framework/Message.h"

#include <cstdint>
#include <optional>
#include <string>

// The framework's two hello messages.

namespace common::Hello {

class HelloMessageArgs : public Pelto::Common::Message {
public:
    // Hides the inherited class name Message, so inside these classes the base has to be written
    // as Pelto::Common::Message.
    std::optional<std::string> Message;

    bool operator==(const HelloMessageArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = HelloMessageArgs;
        return fields(field<0>("Message", &T::Message));
    }
};

class HelloMessageRes : public Pelto::Common::Message {
public:
    std::optional<std::string> Message;
    platform::DateTime Time;

    bool operator==(const HelloMessageRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = HelloMessageRes;
        return fields(field<0>("Message", &T::Message), field<1>("Time", &T::Time));
    }
};

} // namespace common::Hello
