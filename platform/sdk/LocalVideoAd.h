#pragma once

#include "platform/sdk/IVideoAd.h"

#include <optional>
#include <string>

namespace platform {

// A local ad network that shows nothing and does what it is scripted to do: have a video ready or
// not, fail (throw) on a call, and end a shown video rewarded or not, at once or when told.
// With a data folder it appends each call as a JSON line to ads.jsonl there.
class LocalVideoAd final : public IVideoAd {
public:
    static constexpr const char* FileName = "ads.jsonl";

    struct Script {
        bool videoReady = false;
        bool interstitialReady = false;
        // A load request makes both kinds ready.
        bool readyAfterRequest = false;
        // When set, the call throws std::runtime_error with this text.
        std::optional<std::string> initializeError;
        std::optional<std::string> requestError;
        std::optional<std::string> showError;
        // When set, a shown video ends at once with this rewarded flag; otherwise call `finish`.
        std::optional<bool> finishOnShow;
    };

    struct Calls {
        int initialize = 0;
        int request = 0;
        int showVideo = 0;
        int showInterstitial = 0;
        std::string appKey, videoZone, interstitialVideoZone;
        bool testMode = false;
    };

    explicit LocalVideoAd(std::string serviceName, std::string logFolder = {});

    void initialize(const std::string& appKey, const std::string& videoZone, const std::string& interstitialVideoZone,
                    bool testMode) override;
    bool isVideoAdReady() override { return script.videoReady; }
    bool isInterstitialVideoAdReady() override { return script.interstitialReady; }
    void requestVideoAd() override;
    void showVideoAd(RewardAction onRewardAction) override;
    void showInterstitialAd(RewardAction onRewardAction) override;

    // Ends the last shown video: calls the last show's callback (if any) with (rewarded, service name).
    void finish(bool rewarded);

    const std::string& serviceName() const { return serviceName_; }
    const Calls& calls() const { return calls_; }

    Script script;

private:
    void record(const std::string& event);
    void show(RewardAction onRewardAction, const char* event, int& counter);

    std::string serviceName_;
    std::string logFolder_;
    RewardAction onRewardAction_;
    Calls calls_;
};

} // namespace platform
