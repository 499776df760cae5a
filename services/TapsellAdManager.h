#pragma once

#include "platform/sdk/IVideoAd.h"
#include "platform/sdk/TapsellSdk.h"

#include <memory>
#include <string>

// The Tapsell network's adapter. Each load asks for a rewarded video and an interstitial; a show
// spends its ad's response id and asks for new ads at once. The response ids are shared by every
// adapter of the run. One show at a time: while an ad shows the adapter is not ready and a further
// show is ignored; each show calls its own callback and rewards it at most once. Make it with
// std::make_shared: load callbacks hold it weakly, so a dropped adapter (a later login builds new
// ones) hears no more loads, while a show's events keep it alive until that ad has closed.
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
    // The callback of the last rewarded show.
    RewardAction onRewardAction;

    static std::string _responseId;
    static std::string _interstitialResponseId;

private:
    struct Show;

    // True (with a log line) while an ad shows.
    bool busy() const;
    void beginShow(platform::TapsellSdk::AdKind kind, const std::string& responseId, platform::TapsellSdk::ShowEvents events);
    // The ad `shownId` is spent: its id is emptied (unless a newer ad took its place) and new ads are asked for.
    void spent(std::string& id, const std::string& shownId);

    bool showing_ = false;

    std::shared_ptr<platform::TapsellSdk> sdk_;
};
