/*
 * Turns the arguments into TestServerOptions plus two file names that the caller loads itself.
 * parse() walks the list once; small helpers fetch an option's value and check its range, and each
 * sets the error text when it fails. The first bad argument ends the parse without a result. An
 * option given twice keeps its last value, except --account, which collects.
 */
#include "tools/testserver/TestServerCommandLine.h"

#include <charconv>

namespace {

// Accepts only text that is a number to its very end: "12x", "" and "+5" all fail. `out` may
// already be changed when the range check fails, so callers use it only on success.
bool parseNumber(const std::string& text, long min, long max, long& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && p == end && out >= min && out <= max;
}

} // namespace

// The defaults in this text are typed by hand, not taken from the Default... constants, so a
// change to one needs the same change to the other.
const char* TestServerCommandLine::usage() {
    return "usage: duneforge-testserver [options]\n"
           "  --port P                game port on 127.0.0.1 (0 = any free port; default 0)\n"
           "  --http-port Q           server state endpoint port (0 = any free port; default 0)\n"
           "  --game-details FILE     configuration JSON sent with the initial data\n"
           "  --initial-data FILE     initial-data JSON that new accounts start from\n"
           "  --version-status N      answer of the version check (0 OK, 1 recommended, 2 force update,\n"
           "                          3 invalid, 4 under maintenance)\n"
           "  --version-message TEXT  message of the version check's answer\n"
           "  --maintenance TEXT      the state endpoint reports maintenance with this message\n"
           "  --account NAME:PASSWORD an account for the login panel (repeatable)\n"
           "  --no-new-devices        an automatic login of an unknown device fails\n"
           "  --seed N                seed of the bots' aim and moves and of the maps (default 1)\n"
           "  --matchmaking-delay MS  milliseconds from the matchmaking reply to the room (default 1000)\n"
           "  --bot-delay MS          milliseconds the bot waits into its turn (default 1500)\n"
           "  --bot-drive MS          milliseconds from the bot's drive to its shot (default 1000)\n"
           "  --help";
}

std::optional<TestServerCommandLine> TestServerCommandLine::parse(const std::vector<std::string>& args,
                                                                  std::string& error) {
    TestServerCommandLine c;
    // The options count in seconds while the command line counts in milliseconds: 1500 becomes
    // 1.5. These are set before the loop so that arguments can override them.
    c.options.matchmakingDelay = DefaultMatchmakingDelayMs / 1000.0;
    c.options.botDelay = DefaultBotDelayMs / 1000.0;
    c.options.botDriveTime = DefaultBotDriveMs / 1000.0;
    c.options.dailyMissionNotices = true;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // Moving `i` on consumes the value, so the loop doesn't read it as an option. Whatever
            // comes next is taken, even with leading dashes: in "--port --help" the text "--help"
            // is the port's value and fails as a number.
            out = args[++i];
            return true;
        };
        auto number = [&](long min, long max, long& out) {
            std::string text;
            if (!value(text)) return false;
            if (!parseNumber(text, min, max, out)) {
                error = "bad value for " + a + ": " + text;
                return false;
            }
            return true;
        };
        long n = 0;
        std::string text;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad argument later in the list still gives an error
            // instead of the help flag.
            c.help = true;
        } else if (a == "--port" || a == "--http-port") {
            // The range check is what makes the narrowing to 16 bits below lossless.
            if (!number(0, 65535, n)) return std::nullopt;
            (a == "--port" ? c.options.port : c.options.httpPort) = static_cast<std::uint16_t>(n);
        } else if (a == "--game-details") {
            if (!value(c.gameDetailsFile)) return std::nullopt;
        } else if (a == "--initial-data") {
            if (!value(c.initialDataFile)) return std::nullopt;
        } else if (a == "--version-status") {
            // The limits match the five statuses listed in usage(); a new status needs both
            // changed.
            if (!number(0, 4, n)) return std::nullopt;
            c.options.versionStatus = static_cast<common::duneforge::VersionStatus>(n);
        } else if (a == "--version-message") {
            if (!value(c.options.versionMessage)) return std::nullopt;
        } else if (a == "--maintenance") {
            if (!value(c.options.maintenanceMessage)) return std::nullopt;
            // Giving the message is what switches maintenance on; there is no separate flag.
            c.options.underMaintenance = true;
        } else if (a == "--account") {
            if (!value(text)) return std::nullopt;
            const auto colon = text.find(':');
            // The split is at the first colon, so a password may contain more of them: "ann:a:b"
            // is user "ann" with password "a:b". An empty name is refused, but "ann:" passes with
            // an empty password.
            if (colon == std::string::npos || colon == 0) {
                error = "bad value for --account: expected NAME:PASSWORD";
                return std::nullopt;
            }
            c.options.accounts.emplace_back(text.substr(0, colon), text.substr(colon + 1));
        } else if (a == "--seed") {
            if (!number(0, 4294967295L, n)) return std::nullopt;
            c.options.seed = static_cast<std::uint32_t>(n);
        } else if (a == "--matchmaking-delay" || a == "--bot-delay" || a == "--bot-drive") {
            // One branch serves three delays, each up to 600000 ms, which is ten minutes; the
            // chained condition below picks the field, and dividing by 1000.0 keeps fractions of a
            // second.
            if (!number(0, 600000, n)) return std::nullopt;
            (a == "--bot-delay"   ? c.options.botDelay
             : a == "--bot-drive" ? c.options.botDriveTime
                                  : c.options.matchmakingDelay) = n / 1000.0;
        } else if (a == "--no-new-devices") {
            c.options.registerNewDevices = false;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return c;
}
