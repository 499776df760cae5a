#pragma once

#include <optional>
#include <string>
#include <vector>

// The client's command-line options.
struct CommandLine {
    bool headless = false;
    long frames = -1;               // run this many frames, then quit; -1 = until closed
    std::string stateUrl;           // the server state endpoint; empty = built-in
    std::string server;             // HOST:PORT of the built-in default server; empty = built-in
    std::string dataDir;            // where the preference and credential stores live
    std::string screenshot;         // write this frame image (PNG)
    long screenshotFrame = 1;
    std::string logFile;
    std::string battle;             // "training", "stranger" or "realtime": press that mode button once the menu is up
    bool help = false;

    // Parses argv (without the program name). On a bad option or value returns nothing and sets `error`.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string& error);
    static const char* usage();
};
