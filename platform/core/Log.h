#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Info, Warning, Error };

// Plain log lines to the console and, once a file is set, to that file too. Thread-safe.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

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
    // An extra receiver of every line (tests capture with it); an empty function removes it.
    static void setSink(Sink sink);
};

} // namespace platform
