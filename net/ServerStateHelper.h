#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The server state endpoint's answer: {IP, Port, UnderMaintenance, Message}. Members missing from the
// answer keep their empty values; members it does not know are ignored.
struct ServerStateHelper {
    std::string IP;
    std::uint16_t Port = 0;
    std::int32_t UnderMaintenance = 0;
    std::string Message;

    enum class Reading {
        Valid,      // a usable answer
        NotAnObject, // the text is not a JSON object
        BadAddress,  // an object whose members do not give a host and a port from 1 to 65535
    };

    // Reads the answer text. Only a Valid reading fills `out`.
    static Reading read(const std::string& text, ServerStateHelper& out);

    bool underMaintenance() const { return UnderMaintenance == 1; }
};
