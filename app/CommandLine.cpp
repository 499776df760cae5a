/*
 * Turns the argument list into a filled option record, or into an error text and no record. One
 * pass runs from left to right, and each option that takes a value consumes the argument after it.
 * Counts, addresses and battle names are checked as they are read, and the first bad one ends the
 * pass. An option given twice keeps its last value.
 */
#include "app/CommandLine.h"

#include "platform/store/DataFolder.h"

#include <charconv>

namespace {

// The whole text must be the number: "12x" stops before the end and fails, and so do an empty
// text, a leading space or plus sign, and a value too large for long. `out` is written on success
// alone, so a failed parse leaves the field's default.
bool parseCount(const std::string& text, long min, long& out) {
    long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < min) return false;
    out = value;
    return true;
}

// The last colon splits the text, so "[::1]:7000" gives port 7000. ":7000" fails for its empty
// host, "host:" for its empty port, and "host:70000" parses but exceeds the upper bound.
bool validHostPort(const std::string& text) {
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    long port = 0;
    return parseCount(text.substr(colon + 1), 1, port) && port <= 65535;
}

// Searching backwards from position 0 can match at the start alone, which makes this a
// case-sensitive prefix test.
bool validUrl(const std::string& text) {
    return text.rfind("http://", 0) == 0 || text.rfind("https://", 0) == 0;
}

} // namespace

const char* CommandLine::usage() {
    return "usage: duneforge [--headless] [--frames N] [--state-url URL] [--server HOST:PORT]\n"
           "                 [--data-dir DIR] [--screenshot FILE [--screenshot-frame N]] [--log FILE]\n"
           "                 [--battle training|stranger|realtime]  (press that mode button once the menu is up)";
}

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    cl.dataDir = platform::DataFolder::defaultPath();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves `i` onto the value, so the loop's own step then passes it. `a` stays bound to the
        // option's element and still names it in later error texts. An empty value counts as
        // missing.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Sets a flag without ending the pass, so a bad option after --help still gives an
            // error.
            cl.help = true;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            if (!parseCount(v, 1, cl.frames)) {
                error = "--frames takes a whole number of at least 1, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--screenshot-frame") {
            if (!value(v)) return std::nullopt;
            if (!parseCount(v, 1, cl.screenshotFrame)) {
                error = "--screenshot-frame takes a whole number of at least 1, not '" + v + "'";
                return std::nullopt;
            }
        } else if (a == "--state-url") {
            if (!value(cl.stateUrl)) return std::nullopt;
            if (!validUrl(cl.stateUrl)) {
                error = "--state-url takes an http:// or https:// address, not '" + cl.stateUrl + "'";
                return std::nullopt;
            }
        } else if (a == "--server") {
            if (!value(cl.server)) return std::nullopt;
            if (!validHostPort(cl.server)) {
                error = "--server takes HOST:PORT with a port from 1 to 65535, not '" + cl.server + "'";
                return std::nullopt;
            }
        } else if (a == "--data-dir") {
            if (!value(cl.dataDir)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(cl.screenshot)) return std::nullopt;
        } else if (a == "--battle") {
            if (!value(cl.battle)) return std::nullopt;
            if (cl.battle != "training" && cl.battle != "stranger" && cl.battle != "realtime") {
                error = "--battle takes training, stranger or realtime, not '" + cl.battle + "'";
                return std::nullopt;
            }
        } else if (a == "--log") {
            if (!value(cl.logFile)) return std::nullopt;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return cl;
}
