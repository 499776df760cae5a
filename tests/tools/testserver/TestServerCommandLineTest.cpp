/*
 * Checks how the command line of the test server becomes its options. Each test passes a list of
 * arguments to TestServerCommandLine::parse and looks at the returned options or, on failure, at
 * the error text. Together they cover the given values, the defaults of the battle options and the
 * inputs that must be refused.
 */
#include "tools/testserver/TestServerCommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(TestServerCommandLineTest, ParsesOptions) {
    std::string error;
    auto c = TestServerCommandLine::parse({"--port", "2020", "--http-port", "0", "--version-status", "1",
                                           "--version-message", "new", "--maintenance", "soon", "--account",
                                           "sara:pa:ss", "--no-new-devices", "--game-details", "g.json", "--initial-data", "i.json"},
                                          error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->options.port, 2020);
    EXPECT_EQ(c->options.httpPort, 0);
    EXPECT_EQ(c->options.versionStatus, common::duneforge::VersionStatus::RECOMMENDED);
    EXPECT_EQ(c->options.versionMessage, "new");
    EXPECT_TRUE(c->options.underMaintenance);
    EXPECT_EQ(c->options.maintenanceMessage, "soon");
    // The first colon ends the user name and the rest is the password, so "sara:pa:ss" gives
    // "sara" and "pa:ss".
    ASSERT_EQ(c->options.accounts.size(), 1u);
    EXPECT_EQ(c->options.accounts[0].first, "sara");
    EXPECT_EQ(c->options.accounts[0].second, "pa:ss");
    EXPECT_FALSE(c->options.registerNewDevices);
    EXPECT_EQ(c->gameDetailsFile, "g.json");
    EXPECT_EQ(c->initialDataFile, "i.json");
}

TEST(TestServerCommandLineTest, BattleOptionsHaveHumanDelaysUnlessGiven) {
    std::string error;
    auto plain = TestServerCommandLine::parse({}, error);
    ASSERT_TRUE(plain) << error;
    EXPECT_EQ(plain->options.seed, 1u);
    EXPECT_DOUBLE_EQ(plain->options.matchmakingDelay, 1.0);
    EXPECT_DOUBLE_EQ(plain->options.botDelay, 1.5);
    EXPECT_DOUBLE_EQ(plain->options.botDriveTime, 1.0);
    EXPECT_FALSE(plain->options.manualClock);
    auto given = TestServerCommandLine::parse({"--seed", "4000000000", "--bot-delay", "0", "--matchmaking-delay", "250",
                                               "--bot-drive", "40"},
                                              error);
    ASSERT_TRUE(given) << error;
    // 4000000000 does not fit a signed 32-bit integer, so this checks that the seed is read as
    // unsigned. The delays are given in milliseconds and kept in seconds: 250 becomes 0.25.
    EXPECT_EQ(given->options.seed, 4000000000u);
    EXPECT_DOUBLE_EQ(given->options.botDelay, 0.0);
    EXPECT_DOUBLE_EQ(given->options.matchmakingDelay, 0.25);
    EXPECT_DOUBLE_EQ(given->options.botDriveTime, 0.04);
}

TEST(TestServerCommandLineTest, RejectsBadOptions) {
    // The numeric cases sit just outside the accepted range or form: 65536 is one above the
    // largest 16-bit port, 4294967296 is 2 to the power of 32, "12x" has a trailing letter, and a
    // delay must be a whole number. An account needs both a name and a password.
    const std::vector<std::vector<std::string>> bad = {
        {"--port"}, {"--port", "65536"}, {"--port", "-1"}, {"--port", "12x"}, {"--version-status", "5"},
        {"--account", "nopassword"}, {"--account", ":pw"}, {"--verbose"},
        {"--seed", "-3"}, {"--seed", "4294967296"}, {"--bot-delay", "1.5"}, {"--matchmaking-delay"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(TestServerCommandLine::parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
