#pragma once

#include <functional>
#include <string>

namespace platform {

// The Tapsell ad network's SDK as the game uses it: rewarded videos and interstitials loaded per zone,
// identified by a response id and shown by it. Callbacks come on the main thread. Calls may throw
// std::exception.
class TapsellSdk {
public:
    enum class AdKind { RewardedVideo, Interstitial };

    struct ShowEvents {
        std::function<void(const std::string& zoneId)> onOpened;
        std::function<void(const std::string& zoneId)> onRewarded; // rewarded videos only
        std::function<void(const std::string& zoneId)> onClosed;
        std::function<void(const std::string& error)> onError;
    };

    virtual ~TapsellSdk() = default;
    virtual void initialize(const std::string& appKey, std::function<void()> onSuccess,
                            std::function<void(const std::string& error)> onFailure) = 0;
    virtual void setGdprConsent(bool consent) = 0;
    virtual void requestAd(AdKind kind, const std::string& zoneId,
                           std::function<void(const std::string& responseId)> onResponse,
                           std::function<void(const std::string& message)> onError) = 0;
    virtual void showAd(AdKind kind, const std::string& responseId, ShowEvents events) = 0;
};

} // namespace platform
