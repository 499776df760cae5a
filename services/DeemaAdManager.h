#pragma once

#include "platform/sdk/DeemaSdk.h"
#include "platform/sdk/IVideoAd.h"

#include <memory>
#include <string>

// The Deema network's adapter. The network preloads its one video; rewarded videos and interstitials
// both play it. One show at a time: while a video plays the adapter is not ready and a further show
// is ignored. The show's callback hears its end events and is rewarded at most once; an interstitial's
// callback runs once. Make it with std::make_shared: network events hold it weakly, and a show keeps
// it alive until the video is dismissed, so a show outlives a later login's new adapters.
class DeemaAdManager final : public platform::IVideoAd, public std::enable_shared_from_this<DeemaAdManager> {
public:
    static constexpr const char* serviceName = "Deema";

    explicit DeemaAdManager(std::shared_ptr<platform::DeemaSdk> sdk);

    // Builds the video through the network with the app key as its placement; the zones and the test
    // mode are not used by this network.
    void initialize(const std::string& appKey, const std::string& videoZone, const std::string& interstitialVideoZone,
                    bool testMode) override;
    bool isVideoAdReady() override { return isAdReady && !showing_; }
    bool isInterstitialVideoAdReady() override { return isVideoAdReady(); }
    // Nothing to do: the network preloads.
    void requestVideoAd() override {}
    void showVideoAd(RewardAction onRewardAction) override;
    void showInterstitialAd(RewardAction onRewardAction) override;

    bool isAdReady = false;
    // The callback of the show that plays.
    RewardAction onRewardAction;
    std::shared_ptr<platform::DeemaSdk::VideoAd> video;

private:
    void play(RewardAction action, bool interstitial);
    // A completion: the reward (once per show), or the interstitial's one callback.
    void completed(bool rewarded);
    // The video is gone (dismissed, cancelled, failed): the show ends, calling back when `callBack`.
    void ended(bool callBack);

    std::shared_ptr<platform::DeemaSdk> sdk_;
    std::shared_ptr<DeemaAdManager> showing_; // this adapter while a show plays
    bool interstitial_ = false;
    bool calledBack_ = false;
    bool rewarded_ = false;
};
