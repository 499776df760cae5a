#pragma once

#include "tools/testserver/TestServerOptions.h"

#include <optional>
#include <string>
#include <vector>

// The test server's command line.
struct TestServerCommandLine {
    // A person plays against the process: the room and the bot take a moment, as a real server's would.
    static constexpr long DefaultMatchmakingDelayMs = 1000;
    static constexpr long DefaultBotDelayMs = 1500;
    static constexpr long DefaultBotDriveMs = 1000;

    TestServerOptions options;
    std::string gameDetailsFile; // read into options.gameDetails by the caller
    std::string initialDataFile; // read into options.initialData by the caller
    bool help = false;

    // Parses argv without the program name; on a bad option or value returns nothing and sets `error`.
    static std::optional<TestServerCommandLine> parse(const std::vector<std::string>& args, std::string& error);
    static const char* usage();
};
