#pragma once

#include "platform/core/Log.h"

#include <string>
#include <vector>

// Collects every log line while it lives, with the console quiet.
class LogCapture {
public:
    LogCapture() : consoleWas_(platform::Log::consoleEnabled()) {
        platform::Log::setConsole(false);
        platform::Log::setSink([this](platform::LogLevel level, std::string_view line) {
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
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> lines;
    std::vector<std::string> errors;

private:
    bool consoleWas_;
};
