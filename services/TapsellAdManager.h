#pragma once

#include "platform/sdk/IVideoAd.h"
#include "platform/sdk/TapsellSdk.h"

#include <memory>
#include <string>

// The Tapsell network's adapter. Each load asks for a rewarded video and an interstitial; a show
// spends its ad's response id and asks for new ads at once. The response ids are shared by every
// adapter of the run. Make it with std::make_shared: network callbacks hold it weakly, so an adapter
// that is dropped (a later login builds new ones) hears nothing more.
class TapsellAdManager final : public platform::IVideoAd, public std::enable_shared_from_this<TapsellAdManager> {
public:
    static constexpr const char* serviceName = "Tapsell";

    explicit TapsellAdManager(std::shared_ptr<platform::TapsellSdk> sdk);

    void initialize(const std::string& appKey, const std::string& videoZone, const std::string& interstitialVideoZone,
                    bool testMode) override;
    bool isVideoAdReady() override;
    bool isInterstitialVideoAdReady() override;
    void requestVideoAd() override;
    void showVideoAd(RewardAction onRewardAction) override;
    void showInterstitialAd(RewardAction onRewardAction) override;

    std::string appKey;
    std::string videoZone;
    std::string interstitialVideoZone;
    bool testMode = false;
    bool isAdAvailable = false;
    bool isInterstitialAdAvailable = false;
    RewardAction onRewardAction;

    static std::string _responseId;
    static std::string _interstitialResponseId;

private:
    void rewardedEnded(bool rewarded);

    std::shared_ptr<platform::TapsellSdk> sdk_;
};
