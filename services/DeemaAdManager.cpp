#include "services/DeemaAdManager.h"

#include "platform/core/Log.h"

DeemaAdManager::DeemaAdManager(std::shared_ptr<platform::DeemaSdk> sdk) : sdk_(std::move(sdk)) {}

void DeemaAdManager::initialize(const std::string& appKey, const std::string&, const std::string&, bool) {
    const std::weak_ptr<DeemaAdManager> weak = weak_from_this();
    const auto with = [weak](auto&& f) {
        return [weak, f](auto&&... args) {
            if (auto self = weak.lock()) f(*self, args...);
        };
    };
    platform::DeemaSdk::VideoEvents events;
    events.onCompleted = with([](DeemaAdManager& self, bool completed) {
        platform::Log::infof("Deema video completed: {}", completed);
        self.completed(completed);
    });
    events.onError = with([](DeemaAdManager& self, const std::string& error) {
        platform::Log::info("Deema video error: " + error);
        self.isAdReady = false;
        self.ended(false);
    });
    events.onReady = with([](DeemaAdManager& self) {
        platform::Log::info("Deema video ready");
        self.isAdReady = true;
    });
    events.onDismissed = with([](DeemaAdManager& self) {
        platform::Log::info("Deema video dismissed");
        self.ended(true);
    });
    events.onPlayRequestCanceled = with([](DeemaAdManager& self) {
        platform::Log::info("Deema video play request cancelled");
        self.ended(true);
    });
    video = sdk_->createVideoAd({.backButtonEnabled = false, .placementId = appKey, .preload = true}, std::move(events));
    video->build();
}

void DeemaAdManager::completed(bool rewarded) {
    if (!showing_ || rewarded_ || (interstitial_ && calledBack_)) return;
    rewarded_ = rewarded;
    calledBack_ = true;
    const RewardAction action = onRewardAction; // the callback may start the next show
    if (action) action(rewarded, serviceName);
}

void DeemaAdManager::ended(bool callBack) {
    if (!showing_) return;
    const std::shared_ptr<DeemaAdManager> keep = std::move(showing_); // the last owner may be this show
    const RewardAction action = std::move(onRewardAction);
    onRewardAction = {};
    if (!callBack || (interstitial_ && calledBack_) || !action) return;
    action(false, serviceName);
}

void DeemaAdManager::play(RewardAction action, bool interstitial) {
    if (showing_) {
        platform::Log::info("Deema video already showing; the show is ignored");
        return;
    }
    if (!isAdReady || !video) return;
    onRewardAction = std::move(action);
    interstitial_ = interstitial;
    calledBack_ = false;
    rewarded_ = false;
    showing_ = shared_from_this();
    try {
        video->play();
    } catch (...) {
        showing_.reset();
        onRewardAction = {};
        throw;
    }
}

void DeemaAdManager::showVideoAd(RewardAction action) { play(std::move(action), false); }

void DeemaAdManager::showInterstitialAd(RewardAction action) { play(std::move(action), true); }
