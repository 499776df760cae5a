#include "services/TapsellAdManager.h"

#include "platform/core/Log.h"

using platform::Log;
using platform::TapsellSdk;

std::string TapsellAdManager::_responseId;
std::string TapsellAdManager::_interstitialResponseId;

namespace {

// A callback that reaches the adapter only while it lives.
template <class F>
auto guardedBy(const std::weak_ptr<TapsellAdManager>& weak, F f) {
    return [weak, f](auto&&... args) {
        if (auto self = weak.lock()) f(*self, args...);
    };
}

} // namespace

TapsellAdManager::TapsellAdManager(std::shared_ptr<TapsellSdk> sdk) : sdk_(std::move(sdk)) {}

void TapsellAdManager::initialize(const std::string& key, const std::string& zone, const std::string& interstitialZone,
                                  bool test) {
    appKey = key;
    videoZone = zone;
    interstitialVideoZone = interstitialZone;
    testMode = test;
    sdk_->initialize(
        appKey, [] { Log::info(std::string(serviceName) + " Initialized Successfully."); },
        [](const std::string& error) { Log::info(error); });
    sdk_->setGdprConsent(true);
    requestVideoAd();
}

bool TapsellAdManager::isVideoAdReady() { return isAdAvailable && !_responseId.empty(); }

bool TapsellAdManager::isInterstitialVideoAdReady() { return isInterstitialAdAvailable && !_interstitialResponseId.empty(); }

void TapsellAdManager::requestVideoAd() {
    const std::weak_ptr<TapsellAdManager> weak = weak_from_this();
    sdk_->requestAd(
        TapsellSdk::AdKind::RewardedVideo, videoZone, guardedBy(weak, [](TapsellAdManager& self, const std::string& id) {
            Log::info("on response " + id);
            _responseId = id;
            self.isAdAvailable = true;
        }),
        guardedBy(weak, [](TapsellAdManager& self, const std::string& message) {
            Log::info("Error " + message);
            self.isAdAvailable = false;
        }));
    sdk_->requestAd(
        TapsellSdk::AdKind::Interstitial, interstitialVideoZone,
        guardedBy(weak, [](TapsellAdManager& self, const std::string& id) {
            Log::info("on response " + id);
            _interstitialResponseId = id;
            self.isInterstitialAdAvailable = true;
        }),
        guardedBy(weak, [](TapsellAdManager& self, const std::string& message) {
            Log::info("Error " + message);
            self.isInterstitialAdAvailable = false;
        }));
}

void TapsellAdManager::rewardedEnded(bool rewarded) {
    if (onRewardAction) {
        const RewardAction action = onRewardAction;
        action(rewarded, serviceName);
    }
    _responseId.clear();
    requestVideoAd();
}

void TapsellAdManager::showVideoAd(RewardAction action) {
    onRewardAction = std::move(action);
    const std::weak_ptr<TapsellAdManager> weak = weak_from_this();
    TapsellSdk::ShowEvents events;
    events.onOpened = [](const std::string& zone) { Log::info("onOpenAd " + zone); };
    events.onRewarded = guardedBy(weak, [](TapsellAdManager& self, const std::string& zone) {
        Log::info("onReward " + zone);
        self.rewardedEnded(true);
    });
    events.onClosed = guardedBy(weak, [](TapsellAdManager& self, const std::string& zone) {
        Log::info("onCloseAd " + zone);
        self.rewardedEnded(false);
    });
    events.onError = guardedBy(weak, [](TapsellAdManager& self, const std::string& error) {
        Log::info("onError " + error);
        self.rewardedEnded(false);
    });
    sdk_->showAd(TapsellSdk::AdKind::RewardedVideo, _responseId, std::move(events));
}

void TapsellAdManager::showInterstitialAd(RewardAction action) {
    const std::weak_ptr<TapsellAdManager> weak = weak_from_this();
    TapsellSdk::ShowEvents events;
    events.onOpened = [](const std::string& zone) { Log::info("onOpenAd " + zone); };
    events.onClosed = guardedBy(weak, [action](TapsellAdManager& self, const std::string& zone) {
        Log::info("onCloseAd " + zone);
        if (action) action(false, serviceName);
        _interstitialResponseId.clear();
        self.requestVideoAd();
    });
    events.onError = guardedBy(weak, [](TapsellAdManager& self, const std::string& error) {
        Log::info("onError " + error);
        _interstitialResponseId.clear();
        self.requestVideoAd();
    });
    sdk_->showAd(TapsellSdk::AdKind::Interstitial, _interstitialResponseId, std::move(events));
}
