/*
 * Turns the analytics enums into the fixed words that services write out. The results are string
 * literals, so callers never free them.
 */
#include "platform/sdk/AnalyticsService.h"

namespace platform {

// Any value other than Source reads as "sink"; there is no "unknown" here.
const char* AnalyticsService::name(ResourceFlow flow) { return flow == ResourceFlow::Source ? "source" : "sink"; }

// The switch has no default, so compilers can warn when a new severity lacks a case. The return
// after it serves values cast from outside the enum.
const char* AnalyticsService::name(ErrorSeverity severity) {
    switch (severity) {
    case ErrorSeverity::Debug: return "debug";
    case ErrorSeverity::Info: return "info";
    case ErrorSeverity::Warning: return "warning";
    case ErrorSeverity::Error: return "error";
    case ErrorSeverity::Critical: return "critical";
    }
    return "unknown";
}

const char* AnalyticsService::name(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
    }
    return "unknown";
}

// The two-word actions are in camel case; whatever matches on this text must spell them the same
// way.
const char* AnalyticsService::name(AdAction action) {
    switch (action) {
    case AdAction::Clicked: return "clicked";
    case AdAction::Show: return "show";
    case AdAction::FailedShow: return "failedShow";
    case AdAction::RewardReceived: return "rewardReceived";
    }
    return "unknown";
}

const char* AnalyticsService::name(AdType type) {
    switch (type) {
    case AdType::Video: return "video";
    case AdType::RewardedVideo: return "rewardedVideo";
    case AdType::Interstitial: return "interstitial";
    }
    return "unknown";
}

} // namespace platform
