#pragma once

#include <fmt/format.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Info, Warning, Error };

// Plain log lines to the console and, once a file is set, to that file too. Thread-safe.
//
// Whatever a line holds (texts from the server among it), it stays one line of bounded length: control
// characters are escaped and a long line is cut. The console and the file write a run of one repeated
// line once, then a count of the repeats.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    // A longer line is cut at a character boundary and ends with the count of bytes cut.
    static constexpr std::size_t MaxLineBytes = 4096;
    // A repeated line is counted, not written again; the count is written when another line comes, and
    // at least once every this many repeats.
    static constexpr int MaxFoldedRepeats = 10000;

    // The text as a line holds it: control characters and bytes that are not UTF-8 escaped ("\n", "\t",
    // "\x1b"), cut to MaxLineBytes.
    static std::string printable(std::string_view text);

    static void write(LogLevel level, std::string_view line);
    static void info(std::string_view line) { write(LogLevel::Info, line); }
    static void warning(std::string_view line) { write(LogLevel::Warning, line); }
    static void error(std::string_view line) { write(LogLevel::Error, line); }

    template <class... Args>
    static void infof(fmt::format_string<Args...> f, Args&&... args) {
        info(fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void warningf(fmt::format_string<Args...> f, Args&&... args) {
        warning(fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void errorf(fmt::format_string<Args...> f, Args&&... args) {
        error(fmt::format(f, std::forward<Args>(args)...));
    }

    // Appends every line to this file as well; false (and an error line) when it cannot be opened.
    static bool setFile(const std::string& path);
    static void closeFile();
    // Silences the console (tests); the file and the extra sink still receive lines.
    static void setConsole(bool enabled);
    static bool consoleEnabled();
    // An extra receiver of every line, repeats included (tests capture with it); an empty function removes it.
    static void setSink(Sink sink);
};

} // namespace platform
