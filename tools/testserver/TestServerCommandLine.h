#pragma once

#include "tools/testserver/TestServerOptions.h"

#include <optional>
#include <string>
#include <vector>

// The test server's command line.
struct TestServerCommandLine {
    TestServerOptions options;
    std::string gameDetailsFile; // read into options.gameDetails by the caller
    std::string initialDataFile; // read into options.initialData by the caller
    bool help = false;

    // Parses argv without the program name; on a bad option or value returns nothing and sets `error`.
    static std::optional<TestServerCommandLine> parse(const std::vector<std::string>& args, std::string& error);
    static const char* usage();
};
