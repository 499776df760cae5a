/*
 * Formats the arguments of an analytics call as a line of text and appends it to a list in call
 * order, so a test can compare what was sent with plain strings. The overrides share one private
 * function, which decides between recording and the simulated failure. The list is public and
 * grows until a test clears it, so events from setup stay in front unless removed.
 */
#pragma once

#include "platform/sdk/AnalyticsService.h"

#include <fmt/format.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// An analytics service that records each call as one text line, and throws while `failWith` is set.
class RecordingAnalytics : public platform::AnalyticsService {
public:
    void configureBuild(const std::string& build) override { add("build " + build); }
    void initialize() override { add("initialize"); }
    void setEnabledEventSubmission(bool enabled) override { add(enabled ? "submission on" : "submission off"); }
    // The optional is tested, not the number, so a value of 0 is still written: "design x = 0",
    // against "design x" without a value.
    void designEvent(const std::string& name, std::optional<float> value) override {
        add(value ? fmt::format("design {} = {}", name, *value) : "design " + name);
    }
    void resourceEvent(platform::ResourceFlow flow, const std::string& currency, int amount,
                       const std::string& itemType, const std::string& itemId) override {
        add(fmt::format("resource {} {} {} {} {}", name(flow), currency, amount, itemType, itemId));
    }
    void progressionEvent(platform::ProgressionStatus status, const std::vector<std::string>& parts) override {
        add(fmt::format("progression {} {}", name(status), fmt::join(parts, "/")));
    }
    void errorEvent(platform::ErrorSeverity severity, const std::string& message) override {
        add(fmt::format("error {} {}", name(severity), message));
    }
    void adEvent(platform::AdAction action, platform::AdType type, const std::string& network,
                 const std::string& placement) override {
        add(fmt::format("ad {} {} {} {}", name(action), name(type), network, placement));
    }
    void setCustomDimension(int index, const std::string& value) override {
        add(fmt::format("dimension {} {}", index, value));
    }
    void logEvent(const std::string& name) override { add("log " + name); }

    std::vector<std::string> events;
    std::optional<std::string> failWith;

private:
    void add(std::string line) {
        // The throw comes before the append, so a failing call leaves no line behind; resetting
        // failWith lets later calls record again.
        if (failWith) throw std::runtime_error(*failWith);
        events.push_back(std::move(line));
    }
};
