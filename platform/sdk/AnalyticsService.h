#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class ResourceFlow { Source, Sink };
enum class ErrorSeverity { Debug, Info, Warning, Error, Critical };
enum class ProgressionStatus { Start, Complete, Fail };
enum class AdAction { Clicked, Show, FailedShow, RewardReceived };
enum class AdType { Video, RewardedVideo, Interstitial };

// An analytics service as the game sees it. An implementation may throw std::exception on any call;
// the game's facade catches and reports it.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual void configureBuild(const std::string& build) = 0;
    virtual void initialize() = 0;
    virtual void setEnabledEventSubmission(bool enabled) = 0;

    virtual void designEvent(const std::string& name, std::optional<float> value = std::nullopt) = 0;
    virtual void resourceEvent(ResourceFlow flow, const std::string& currency, int amount,
                               const std::string& itemType, const std::string& itemId) = 0;
    virtual void progressionEvent(ProgressionStatus status, const std::vector<std::string>& parts) = 0;
    virtual void errorEvent(ErrorSeverity severity, const std::string& message) = 0;
    virtual void adEvent(AdAction action, AdType type, const std::string& network, const std::string& placement) = 0;
    virtual void setCustomDimension(int index, const std::string& value) = 0;
    // A plain named event, as services that only log event names take it.
    virtual void logEvent(const std::string& name) = 0;

    static const char* name(ResourceFlow flow);
    static const char* name(ErrorSeverity severity);
    static const char* name(ProgressionStatus status);
    static const char* name(AdAction action);
    static const char* name(AdType type);
};

} // namespace platform
