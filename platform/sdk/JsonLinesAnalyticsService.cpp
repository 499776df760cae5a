/*
 * Records analytics calls in a local file instead of sending them. Each public call builds a small
 * JSON object tagged with its kind, and append adds the service name and writes it as one line.
 * The file is opened and closed for every line, so there is no open state to manage and no
 * required order of calls.
 */
#include "platform/sdk/JsonLinesAnalyticsService.h"

#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace platform {

using nlohmann::json;

JsonLinesAnalyticsService::JsonLinesAnalyticsService(std::string folder, std::string serviceName)
    : folder_(std::move(folder)), serviceName_(std::move(serviceName)) {}

std::string JsonLinesAnalyticsService::filePath() const { return AtomicFile::join(folder_, FileName); }

// Takes the line by value because it adds to it; a "service" key already there would be
// overwritten.
void JsonLinesAnalyticsService::append(json line) {
    line["service"] = serviceName_;
    // Without indentation, and with line breaks inside strings escaped, a record cannot spread
    // over several lines. Invalid UTF-8 is replaced instead of throwing.
    const std::string text = line.dump(-1, ' ', false, json::error_handler_t::replace);
    if (!AtomicFile::makeFolders(folder_)) return;
    std::ofstream out(filePath(), std::ios::app | std::ios::binary);
    out << text << '\n';
    // Flushing first brings buffered write errors to light, so the one test below covers a failed
    // open and a failed write.
    out.flush();
    if (!out) Log::errorf("Cannot append to {}", filePath());
}

void JsonLinesAnalyticsService::configureBuild(const std::string& build) {
    append({{"event", "build"}, {"build", build}});
}

void JsonLinesAnalyticsService::initialize() { append({{"event", "initialize"}}); }

// Only notes the switch: events reported after a false are still written.
void JsonLinesAnalyticsService::setEnabledEventSubmission(bool enabled) {
    append({{"event", "submission"}, {"enabled", enabled}});
}

void JsonLinesAnalyticsService::designEvent(const std::string& name, std::optional<float> value) {
    json line = {{"event", "design"}, {"name", name}};
    // Without a value the key is left out, which keeps "no value" distinct from 0.
    if (value) line["value"] = *value;
    append(std::move(line));
}

void JsonLinesAnalyticsService::resourceEvent(ResourceFlow flow, const std::string& currency, int amount,
                                              const std::string& itemType, const std::string& itemId) {
    append({{"event", "resource"},
            {"flow", name(flow)},
            {"currency", currency},
            {"amount", amount},
            {"itemType", itemType},
            {"itemId", itemId}});
}

// The parts become a JSON array in the given order; an empty list is written as [].
void JsonLinesAnalyticsService::progressionEvent(ProgressionStatus status, const std::vector<std::string>& parts) {
    append({{"event", "progression"}, {"status", name(status)}, {"parts", parts}});
}

void JsonLinesAnalyticsService::errorEvent(ErrorSeverity severity, const std::string& message) {
    append({{"event", "error"}, {"severity", name(severity)}, {"message", message}});
}

void JsonLinesAnalyticsService::adEvent(AdAction action, AdType type, const std::string& network,
                                        const std::string& placement) {
    append({{"event", "ad"},
            {"action", name(action)},
            {"adType", name(type)},
            {"network", network},
            {"placement", placement}});
}

void JsonLinesAnalyticsService::setCustomDimension(int index, const std::string& value) {
    append({{"event", "dimension"}, {"index", index}, {"value", value}});
}

void JsonLinesAnalyticsService::logEvent(const std::string& name) { append({{"event", "log"}, {"name", name}}); }

} // namespace platform
