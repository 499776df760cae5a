/*
 * Checks how CommandLine::parse turns argument strings into typed options, and which exact message
 * it gives when it refuses them.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    // The values differ from one another, so an option stored in the wrong field would show up.
    const auto cl = CommandLine::parse({"--headless", "--frames", "120", "--state-url", "http://127.0.0.1:8080/state",
                                        "--server", "127.0.0.1:2020", "--data-dir", "/tmp/d", "--screenshot", "s.png",
                                        "--screenshot-frame", "5", "--log", "l.txt", "--battle", "stranger"},
                                       error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->frames, 120);
    EXPECT_EQ(cl->stateUrl, "http://127.0.0.1:8080/state");
    EXPECT_EQ(cl->server, "127.0.0.1:2020");
    EXPECT_EQ(cl->dataDir, "/tmp/d");
    EXPECT_EQ(cl->screenshot, "s.png");
    EXPECT_EQ(cl->screenshotFrame, 5);
    EXPECT_EQ(cl->logFile, "l.txt");
    EXPECT_EQ(cl->battle, "stranger");
}

TEST(CommandLine, BadOptionsAreClearErrors) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // The rows sit on the edges of each rule: 0 is just below the smallest frame count, "12x"
    // starts as a number but has a trailing letter, "localhost" lacks a port, 70000 is above
    // 65535, and an empty value counts as a missing one.
    const Case cases[] = {
        {{"--fast"}, "unknown option '--fast'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames takes a whole number of at least 1, not '0'"},
        {{"--frames", "12x"}, "--frames takes a whole number of at least 1, not '12x'"},
        {{"--server", "localhost"}, "--server takes HOST:PORT with a port from 1 to 65535, not 'localhost'"},
        {{"--server", "h:70000"}, "--server takes HOST:PORT with a port from 1 to 65535, not 'h:70000'"},
        {{"--state-url", "ftp://x"}, "--state-url takes an http:// or https:// address, not 'ftp://x'"},
        {{"--data-dir", ""}, "--data-dir needs a value"},
        {{"--battle", "friend"}, "--battle takes training, stranger or realtime, not 'friend'"},
    };
    for (const Case& c : cases) {
        // Fresh for each row, so a message left by an earlier row cannot satisfy this one.
        std::string error;
        EXPECT_FALSE(CommandLine::parse(c.args, error));
        EXPECT_EQ(error, c.error);
    }
}
