#pragma once

#include "platform/sdk/AnalyticsService.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace platform {

// The local analytics service: appends every call as one JSON object per line to analytics.jsonl
// in the data folder, so tests and people can read what the game reported. Each line names the
// service ("service") and the kind of call ("event"). A line that cannot be written is logged
// and dropped.
class JsonLinesAnalyticsService final : public AnalyticsService {
public:
    static constexpr const char* FileName = "analytics.jsonl";

    JsonLinesAnalyticsService(std::string folder, std::string serviceName = "analytics");

    void configureBuild(const std::string& build) override;
    void initialize() override;
    void setEnabledEventSubmission(bool enabled) override;
    void designEvent(const std::string& name, std::optional<float> value = std::nullopt) override;
    void resourceEvent(ResourceFlow flow, const std::string& currency, int amount, const std::string& itemType,
                       const std::string& itemId) override;
    void progressionEvent(ProgressionStatus status, const std::vector<std::string>& parts) override;
    void errorEvent(ErrorSeverity severity, const std::string& message) override;
    void adEvent(AdAction action, AdType type, const std::string& network, const std::string& placement) override;
    void setCustomDimension(int index, const std::string& value) override;
    void logEvent(const std::string& name) override;

    std::string filePath() const;

private:
    void append(nlohmann::json line);

    std::string folder_;
    std::string serviceName_;
};

} // namespace platform
