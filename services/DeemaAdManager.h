#pragma once

#include "platform/sdk/DeemaSdk.h"
#include "platform/sdk/IVideoAd.h"

#include <memory>
#include <string>

// The Deema network's adapter. The network preloads its one video; rewarded videos and interstitials
// both play it. One show at a time: while a video plays the adapter is not ready and a further show
// is ignored. The show's callback hears its end events and is rewarded at most once; an interstitial's
// callback runs once. The network's events act on a state they share with the adapter, so a video
// still playing when a later login drops the adapter still ends with its callback.
class DeemaAdManager final : public platform::IVideoAd {
public:
    static constexpr const char* serviceName = "Deema";

    explicit DeemaAdManager(std::shared_ptr<platform::DeemaSdk> sdk);

    // Builds the video through the network with the app key as its placement; the zones and the test
    // mode are not used by this network.
    void initialize(const std::string& appKey, const std::string& videoZone, const std::string& interstitialVideoZone,
                    bool testMode) override;
    bool isVideoAdReady() override { return state_->isAdReady && !state_->showing; }
    bool isInterstitialVideoAdReady() override { return isVideoAdReady(); }
    // Nothing to do: the network preloads.
    void requestVideoAd() override {}
    void showVideoAd(RewardAction onRewardAction) override;
    void showInterstitialAd(RewardAction onRewardAction) override;

    std::shared_ptr<platform::DeemaSdk::VideoAd> video;

private:
    struct State {
        bool isAdReady = false;
        RewardAction onRewardAction; // the callback of the show that plays
        bool showing = false;
        bool interstitial = false;
        bool calledBack = false;
        bool rewarded = false;

        // A completion: the reward (once per show), or the interstitial's one callback.
        void completed(bool rewarded);
        // The video is gone (dismissed, cancelled, failed): the show ends, calling back when `callBack`.
        void ended(bool callBack);
    };

    void play(RewardAction action, bool interstitial);

    std::shared_ptr<platform::DeemaSdk> sdk_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
