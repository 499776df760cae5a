#pragma once

#include "platform/core/Log.h"

#include <mutex>
#include <string>
#include <vector>

// Collects every log line while it lives, with the console quiet. Lines may come from any thread; read them
// once the threads that log have been waited for (contains() may be called at any time).
class LogCapture {
public:
    LogCapture() : consoleWas_(platform::Log::consoleEnabled()) {
        platform::Log::setConsole(false);
        platform::Log::setSink([this](platform::LogLevel level, std::string_view line) {
            std::lock_guard lock(mutex_);
            lines.emplace_back(line);
            if (level == platform::LogLevel::Error) errors.emplace_back(line);
        });
    }
    ~LogCapture() {
        platform::Log::setSink({});
        platform::Log::setConsole(consoleWas_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool contains(const std::string& part) const {
        std::lock_guard lock(mutex_);
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> lines;
    std::vector<std::string> errors;

private:
    mutable std::mutex mutex_;
    bool consoleWas_;
};
