/*
 * Plays the ad network from a script: each call first gives throwIf the scripted error for it,
 * then records itself, and results come back through the callbacks. An ad moves from requestAd,
 * which files a response id with its zone in loaded_, to showAd, which takes that entry out again
 * and turns the outcomes of the show into the caller's events. The map is shared with the pending
 * load callbacks, so it lives as long as the last of them.
 */
#include "platform/sdk/SimulatedTapsellSdk.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {

using Outcome = SimulatedAdNetwork::Outcome;

const char* kindName(TapsellSdk::AdKind kind) {
    return kind == TapsellSdk::AdKind::RewardedVideo ? "rewardedVideo" : "interstitial";
}

} // namespace

SimulatedTapsellSdk::SimulatedTapsellSdk(std::string logFolder)
    : network_(std::make_shared<SimulatedAdNetwork>("Tapsell", std::move(logFolder))),
      loaded_(std::make_shared<std::map<std::string, std::string>>()) {}

// The failure callback is left unnamed because it is not called here. onSuccess runs inside this
// call, before it returns.
void SimulatedTapsellSdk::initialize(const std::string& appKey, std::function<void()> onSuccess,
                                     std::function<void(const std::string&)>) {
    SimulatedAdNetwork::throwIf(network_->script.initializeError);
    network_->record("initialize", {{"appKey", appKey}});
    if (onSuccess) onSuccess();
}

void SimulatedTapsellSdk::setGdprConsent(bool consent) {
    consent_ = consent;
    network_->record("consent", {{"consent", consent}});
}

void SimulatedTapsellSdk::requestAd(AdKind kind, const std::string& zoneId,
                                    std::function<void(const std::string&)> onResponse,
                                    std::function<void(const std::string&)> onError) {
    SimulatedAdNetwork::throwIf(network_->script.requestError);
    network_->record("request", {{"kind", kindName(kind)}, {"zone", zoneId}});
    // The number is taken before the outcome is known, so a request without fill uses one up: if
    // the first request fails, the second answers with "tapsell-2".
    const std::string id = "tapsell-" + std::to_string(++nextId_);
    network_->after(network_->script.loadLatency, [network = network_.get(), loaded = loaded_, id, zoneId,
                                                   onResponse = std::move(onResponse), onError = std::move(onError)] {
        // The load time was read when the request was made, but fill is read only now, so a script
        // changed in between decides this answer. The id is filed before onResponse runs, so that
        // callback can already show it.
        if (network->script.fill) {
            (*loaded)[id] = zoneId;
            network->record("response", {{"responseId", id}});
            if (onResponse) onResponse(id);
        } else {
            network->record("noFill", {{"zone", zoneId}});
            if (onError) onError("No ad available");
        }
    });
}

void SimulatedTapsellSdk::showAd(AdKind kind, const std::string& responseId, ShowEvents events) {
    SimulatedAdNetwork::throwIf(network_->script.showError);
    network_->record("show", {{"kind", kindName(kind)}, {"responseId", responseId}});
    auto shared = std::make_shared<ShowEvents>(std::move(events));
    const auto found = loaded_->find(responseId);
    // An unknown or already shown id reports its error through the network with a delay of 0, not
    // by a direct call from here.
    if (found == loaded_->end()) {
        network_->after(0, [shared] {
            if (shared->onError) shared->onError("Invalid response id");
        });
        return;
    }
    // The zone is copied first because erasing destroys the string it refers to. With the entry
    // gone, a second show of the same id ends in "Invalid response id".
    const std::string zone = found->second;
    loaded_->erase(found);
    const bool rewarded = kind == AdKind::RewardedVideo;
    network_->runShow([shared, zone, rewarded](Outcome outcome) {
        switch (outcome) {
        case Outcome::Opened:
            if (shared->onOpened) shared->onOpened(zone);
            break;
        case Outcome::Completed:
        case Outcome::Rewarded:
            // The kind given to showAd decides this, as loaded_ does not keep the requested one.
            // An interstitial that completes reports nothing here.
            if (rewarded && shared->onRewarded) shared->onRewarded(zone);
            break;
        case Outcome::Closed:
        case Outcome::Canceled:
            if (shared->onClosed) shared->onClosed(zone);
            break;
        case Outcome::Error:
            if (shared->onError) shared->onError("Playback failed");
            break;
        }
    });
}

} // namespace platform
