#pragma once

#include <string>

// How the state endpoint answers a GET of /state.
struct StateAnswer {
    enum class Kind {
        State,     // 200 with {IP, Port, UnderMaintenance, Message}: the game port, the maintenance options
        Body,      // 200 with `body` as it is
        HttpError, // `status` with `body` (empty unless set)
    };
    Kind kind = Kind::State;
    std::string body{};
    int status = 500;
};
