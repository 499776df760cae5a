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
        self.reward(completed);
    });
    events.onError = with([](DeemaAdManager& self, const std::string& error) {
        platform::Log::info("Deema video error: " + error);
        self.isAdReady = false;
    });
    events.onReady = with([](DeemaAdManager& self) {
        platform::Log::info("Deema video ready");
        self.isAdReady = true;
    });
    events.onDismissed = with([](DeemaAdManager& self) {
        platform::Log::info("Deema video dismissed");
        self.reward(false);
    });
    events.onPlayRequestCanceled = with([](DeemaAdManager& self) {
        platform::Log::info("Deema video play request cancelled");
        self.reward(false);
    });
    video = sdk_->createVideoAd({.backButtonEnabled = false, .placementId = appKey, .preload = true}, std::move(events));
    video->build();
}

void DeemaAdManager::reward(bool rewarded) {
    if (!onRewardAction) return;
    const RewardAction action = onRewardAction; // the callback may start the next show
    action(rewarded, serviceName);
}

void DeemaAdManager::play(RewardAction action) {
    onRewardAction = std::move(action);
    if (isAdReady && video) video->play();
}

void DeemaAdManager::showVideoAd(RewardAction action) { play(std::move(action)); }

void DeemaAdManager::showInterstitialAd(RewardAction action) {
    auto called = std::make_shared<bool>(false);
    play([called, action = std::move(action)](bool rewarded, const std::string& service) {
        if (*called || !action) return;
        *called = true;
        action(rewarded, service);
    });
}
