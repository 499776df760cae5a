/*
 * Turns the network's video events into calls of the show's callback. initialize() wires the
 * events to a shared State and builds the video; play() arms that State and starts the video;
 * completed() and ended() then settle the show.
 */
#include "services/DeemaAdManager.h"

#include "platform/core/Log.h"

DeemaAdManager::DeemaAdManager(std::shared_ptr<platform::DeemaSdk> sdk) : sdk_(std::move(sdk)) {}

void DeemaAdManager::initialize(const std::string& appKey, const std::string&, const std::string&, bool) {
    const std::shared_ptr<State> state = state_;
    platform::DeemaSdk::VideoEvents events;
    events.onCompleted = [state](bool completed) {
        platform::Log::infof("Deema video completed: {}", completed);
        state->completed(completed);
    };
    events.onError = [state](const std::string& error) {
        platform::Log::info("Deema video error: " + error);
        state->isAdReady = false;
        state->ended(false);
    };
    events.onReady = [state] {
        platform::Log::info("Deema video ready");
        state->isAdReady = true;
    };
    events.onDismissed = [state] {
        platform::Log::info("Deema video dismissed");
        state->ended(true);
    };
    events.onPlayRequestCanceled = [state] {
        platform::Log::info("Deema video play request cancelled");
        state->ended(true);
    };
    video = sdk_->createVideoAd({.backButtonEnabled = false, .placementId = appKey, .preload = true}, std::move(events));
    video->build();
}

// A rewarded show that reports true and is then dismissed calls back with true here and with false
// from ended(); an interstitial gets the first call only.
void DeemaAdManager::State::completed(bool completedRewarded) {
    if (!showing || rewarded || (interstitial && calledBack)) return;
    rewarded = completedRewarded;
    calledBack = true;
    const RewardAction action = onRewardAction; // the callback may start the next show
    if (action) action(completedRewarded, serviceName);
}

void DeemaAdManager::State::ended(bool callBack) {
    if (!showing) return;
    showing = false;
    // The action is moved out and cleared before it runs, so a callback that starts another show
    // does not have its new action wiped.
    const RewardAction action = std::move(onRewardAction);
    onRewardAction = {};
    if (callBack && action && !(interstitial && calledBack)) action(false, serviceName);
}

void DeemaAdManager::play(RewardAction action, bool interstitial) {
    State& s = *state_;
    if (s.showing) {
        platform::Log::info("Deema video already showing; the show is ignored");
        return;
    }
    if (!s.isAdReady || !video) return;
    // The State is armed before video->play(), because completed() and ended() ignore events while
    // showing is false.
    s.onRewardAction = std::move(action);
    s.interstitial = interstitial;
    s.calledBack = false;
    s.rewarded = false;
    s.showing = true;
    try {
        video->play();
    } catch (...) {
        // Without this reset a failed start would leave showing set, and later shows would be
        // ignored.
        s.showing = false;
        s.onRewardAction = {};
        throw;
    }
}

void DeemaAdManager::showVideoAd(RewardAction action) { play(std::move(action), false); }

void DeemaAdManager::showInterstitialAd(RewardAction action) { play(std::move(action), true); }
