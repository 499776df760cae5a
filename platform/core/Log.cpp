#include "platform/core/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace platform {

namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    bool console = true;
    Log::Sink sink;
};

LogState& state() {
    static LogState s;
    return s;
}

} // namespace

void Log::write(LogLevel level, std::string_view line) {
    LogState& s = state();
    Sink sink;
    {
        std::lock_guard lock(s.mutex);
        if (s.console) {
            std::FILE* out = level == LogLevel::Info ? stdout : stderr;
            std::fwrite(line.data(), 1, line.size(), out);
            std::fputc('\n', out);
            std::fflush(out);
        }
        if (s.file.is_open()) {
            s.file << line << '\n';
            s.file.flush();
        }
        sink = s.sink;
    }
    if (sink) sink(level, line); // outside the lock, so a sink may log too
}

bool Log::setFile(const std::string& path) {
    {
        LogState& s = state();
        std::lock_guard lock(s.mutex);
        s.file.close();
        s.file.clear();
        s.file.open(path, std::ios::app);
        if (s.file.is_open()) return true;
    }
    error("Cannot open log file " + path);
    return false;
}

void Log::closeFile() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.file.close();
}

void Log::setConsole(bool enabled) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.console = enabled;
}

bool Log::consoleEnabled() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return s.console;
}

void Log::setSink(Sink sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

} // namespace platform
