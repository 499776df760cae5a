#pragma once

#include "platform/sdk/DeemaSdk.h"
#include "platform/sdk/SimulatedAdNetwork.h"

#include <memory>

namespace platform {

// A Deema network without a server: a built ad with preloading on becomes ready (or fails) after the
// script's load time; a play runs the script's show timeline (completed: the completion event with
// true; closed: dismissed; canceled: play request cancelled; error: the error event).
class SimulatedDeemaSdk final : public DeemaSdk {
public:
    explicit SimulatedDeemaSdk(std::string logFolder = {});

    std::shared_ptr<VideoAd> createVideoAd(const VideoOptions& options, VideoEvents events) override;

    SimulatedAdNetwork& network() { return *network_; }
    // The options of the last ad made.
    const VideoOptions& lastOptions() const { return lastOptions_; }

private:
    std::shared_ptr<SimulatedAdNetwork> network_;
    VideoOptions lastOptions_;
};

} // namespace platform
