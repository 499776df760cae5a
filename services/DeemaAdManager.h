#pragma once

#include "platform/sdk/DeemaSdk.h"
#include "platform/sdk/IVideoAd.h"

#include <memory>
#include <string>

// The Deema network's adapter. The network preloads its one video; rewarded videos and interstitials
// both play it. Network events reach the last show's callback; an interstitial's callback runs once
// per show, whatever the network reports after it. Make it with std::make_shared: network events
// hold it weakly, so an adapter that is dropped (a later login builds new ones) hears nothing more.
class DeemaAdManager final : public platform::IVideoAd, public std::enable_shared_from_this<DeemaAdManager> {
public:
    static constexpr const char* serviceName = "Deema";

    explicit DeemaAdManager(std::shared_ptr<platform::DeemaSdk> sdk);

    // Builds the video through the network with the app key as its placement; the zones and the test
    // mode are not used by this network.
    void initialize(const std::string& appKey, const std::string& videoZone, const std::string& interstitialVideoZone,
                    bool testMode) override;
    bool isVideoAdReady() override { return isAdReady; }
    bool isInterstitialVideoAdReady() override { return isAdReady; }
    // Nothing to do: the network preloads.
    void requestVideoAd() override {}
    void showVideoAd(RewardAction onRewardAction) override;
    void showInterstitialAd(RewardAction onRewardAction) override;

    bool isAdReady = false;
    RewardAction onRewardAction;
    std::shared_ptr<platform::DeemaSdk::VideoAd> video;

private:
    void play(RewardAction action);
    void reward(bool rewarded);

    std::shared_ptr<platform::DeemaSdk> sdk_;
};
