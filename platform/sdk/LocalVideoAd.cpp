/*
 * Answers ad calls from a public script: a call is counted, written to the log, then succeeds or
 * throws the scripted error. Both kinds of show share one private helper, which keeps the caller's
 * callback until finish hands it the result, at once or when told.
 */
#include "platform/sdk/LocalVideoAd.h"

#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace platform {

LocalVideoAd::LocalVideoAd(std::string serviceName, std::string logFolder)
    : serviceName_(std::move(serviceName)), logFolder_(std::move(logFolder)) {}

void LocalVideoAd::record(const std::string& event) {
    // An empty folder name turns the log off; the ad call itself goes on either way.
    if (logFolder_.empty() || !AtomicFile::makeFolders(logFolder_)) return;
    const std::string path = AtomicFile::join(logFolder_, FileName);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << nlohmann::json{{"service", serviceName_}, {"event", event}}.dump() << '\n';
    if (!out) Log::errorf("Cannot append to {}", path);
}

void LocalVideoAd::initialize(const std::string& appKey, const std::string& videoZone,
                              const std::string& interstitialVideoZone, bool testMode) {
    ++calls_.initialize;
    calls_.appKey = appKey;
    calls_.videoZone = videoZone;
    calls_.interstitialVideoZone = interstitialVideoZone;
    calls_.testMode = testMode;
    record("initialize");
    // Comes last, so a call scripted to fail is still counted and logged.
    if (script.initializeError) throw std::runtime_error(*script.initializeError);
}

void LocalVideoAd::requestVideoAd() {
    ++calls_.request;
    record("request");
    if (script.requestError) throw std::runtime_error(*script.requestError);
    if (script.readyAfterRequest) script.videoReady = script.interstitialReady = true;
}

void LocalVideoAd::show(RewardAction onRewardAction, const char* event, int& counter) {
    ++counter;
    record(event);
    if (script.showError) throw std::runtime_error(*script.showError);
    // Stored only past the scripted error, so a show that throws leaves the previous callback in
    // place.
    onRewardAction_ = std::move(onRewardAction);
    if (script.finishOnShow) finish(*script.finishOnShow);
}

void LocalVideoAd::showVideoAd(RewardAction onRewardAction) {
    show(std::move(onRewardAction), "showVideo", calls_.showVideo);
}

void LocalVideoAd::showInterstitialAd(RewardAction onRewardAction) {
    show(std::move(onRewardAction), "showInterstitial", calls_.showInterstitial);
}

void LocalVideoAd::finish(bool rewarded) {
    record(rewarded ? "rewarded" : "closed");
    if (onRewardAction_) {
        // Calls a copy, because the callback may start another show, which overwrites the member
        // while it runs.
        const RewardAction action = onRewardAction_;
        action(rewarded, serviceName_);
    }
}

} // namespace platform
