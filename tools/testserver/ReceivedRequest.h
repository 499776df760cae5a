#pragma once

#include "protocol/framework/Message.h"

#include <cstdint>
#include <memory>
#include <string>

// One frame that a client sent, as the server read it.
struct ReceivedRequest {
    int connection = 0;        // the connection's number, from 1 in accept order
    std::int32_t requestId = 0;
    int key = 0;               // the union key of the body; 0 when it could not be read
    std::string typeName;      // the key's full type name
    std::shared_ptr<const Pelto::Common::Message> message; // null when the body decoded to nothing
};
