#pragma once

#include <functional>
#include <string>

namespace platform {

// An ad network's adapter. Each network reports the end of a video through the callback given to
// the show call: (rewarded, the network's display name). Any call may throw std::exception.
class IVideoAd {
public:
    using RewardAction = std::function<void(bool rewarded, const std::string& service)>;

    virtual ~IVideoAd() = default;

    virtual void initialize(const std::string& appKey, const std::string& videoZone,
                            const std::string& interstitialVideoZone, bool testMode) = 0;
    virtual bool isVideoAdReady() = 0;
    virtual bool isInterstitialVideoAdReady() = 0;
    // Asks the network to load ads.
    virtual void requestVideoAd() = 0;
    virtual void showVideoAd(RewardAction onRewardAction) = 0;
    virtual void showInterstitialAd(RewardAction onRewardAction) = 0;
};

} // namespace platform
