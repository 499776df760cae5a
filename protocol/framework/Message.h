#pragma once

namespace Pelto::Common {

// The base of every framework and game message. Only the exact types of the Message union travel alone as
// a frame's body; every other message travels inside another one under its own member type.
class Message {
public:
    Message() = default;
    Message(const Message&) = default;
    Message(Message&&) = default;
    Message& operator=(const Message&) = default;
    Message& operator=(Message&&) = default;
    virtual ~Message() = default;

    // Lets each message default its own comparison; the base holds nothing to compare.
    bool operator==(const Message&) const = default;
};

} // namespace Pelto::Common
