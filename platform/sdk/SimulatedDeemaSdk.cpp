/*
 * Maps the simulated network's outcomes onto the Deema video callbacks. Creating an ad gives it
 * the shared network and its own set of events; building it may start a load, and playing it runs
 * a show whose outcomes arrive through those events. All ads of one SDK object share one script
 * and one queue of timed actions.
 */
#include "platform/sdk/SimulatedDeemaSdk.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {

using Outcome = SimulatedAdNetwork::Outcome;

class SimulatedVideoAd final : public DeemaSdk::VideoAd {
public:
    // The events are held by shared pointer so that load and show callbacks still pending can use
    // them after the ad object is gone.
    SimulatedVideoAd(std::shared_ptr<SimulatedAdNetwork> network, DeemaSdk::VideoOptions options,
                     DeemaSdk::VideoEvents events)
        : network_(std::move(network)), options_(std::move(options)), events_(std::make_shared<DeemaSdk::VideoEvents>(std::move(events))) {}

    void build() override {
        network_->record("build", {{"placementId", options_.placementId}});
        if (options_.preload) load();
    }

    void play() override {
        // Checked before recording, so a play scripted to fail leaves no line in the log.
        SimulatedAdNetwork::throwIf(network_->script.showError);
        network_->record("play", nlohmann::json::object());
        network_->runShow([events = events_](Outcome outcome) {
            switch (outcome) {
            case Outcome::Opened: break;
            // Both outcomes report completion, so a timeline holding both calls the handler twice.
            case Outcome::Completed:
            case Outcome::Rewarded:
                if (events->onCompleted) events->onCompleted(true);
                break;
            case Outcome::Closed:
                if (events->onDismissed) events->onDismissed();
                break;
            case Outcome::Canceled:
                if (events->onPlayRequestCanceled) events->onPlayRequestCanceled();
                break;
            case Outcome::Error:
                if (events->onError) events->onError("Playback failed");
                break;
            }
        });
    }

private:
    void load() {
        // Captures a plain pointer because the network owns the queue this action waits in; a
        // shared one would make the network keep itself alive until the action ran. The latency is
        // read now, but whether the ad fills is read only when the delay ends, so a script changed
        // in between decides the result.
        network_->after(network_->script.loadLatency, [network = network_.get(), events = events_] {
            if (network->script.fill) {
                network->record("ready", nlohmann::json::object());
                if (events->onReady) events->onReady();
            } else {
                network->record("noFill", nlohmann::json::object());
                if (events->onError) events->onError("No fill");
            }
        });
    }

    std::shared_ptr<SimulatedAdNetwork> network_;
    DeemaSdk::VideoOptions options_;
    std::shared_ptr<DeemaSdk::VideoEvents> events_;
};

} // namespace

SimulatedDeemaSdk::SimulatedDeemaSdk(std::string logFolder)
    : network_(std::make_shared<SimulatedAdNetwork>("Deema", std::move(logFolder))) {}

std::shared_ptr<DeemaSdk::VideoAd> SimulatedDeemaSdk::createVideoAd(const VideoOptions& options, VideoEvents events) {
    // The scripted initialization error surfaces here, before the last options are replaced or
    // anything is recorded.
    SimulatedAdNetwork::throwIf(network_->script.initializeError);
    lastOptions_ = options;
    network_->record("createVideoAd", {{"placementId", options.placementId}, {"backButton", options.backButtonEnabled}});
    return std::make_shared<SimulatedVideoAd>(network_, options, std::move(events));
}

} // namespace platform
