/*
 * Loads and shows two kinds of ad through the SDK, with callbacks carrying the results back. A
 * load stores a response id and raises a flag; a show copies that id into a Show record shared by
 * its event handlers. When the ad is rewarded, closes or fails, the id is spent and both kinds are
 * requested again. The showing_ flag spans the whole show and blocks a second one. The adapter
 * must be owned by a shared_ptr before it loads or shows.
 */
#include "services/TapsellAdManager.h"

#include "platform/core/Log.h"

using platform::Log;
using platform::TapsellSdk;

// Shared between adapters, unlike the availability flags, so a new adapter is not ready on an old
// id until its own load has answered.
std::string TapsellAdManager::_responseId;
std::string TapsellAdManager::_interstitialResponseId;

namespace {

// A callback that reaches the adapter only while it lives.
template <class F>
auto guardedBy(const std::weak_ptr<TapsellAdManager>& weak, F f) {
    // The lock is taken per call and held while f runs, so the adapter cannot die halfway through
    // the callback.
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
    // Consent is passed on before the first ads are requested.
    sdk_->setGdprConsent(true);
    requestVideoAd();
}

// Both tests are needed: spent() empties the id but leaves the flag up, and a failed load lowers
// the flag but leaves the id.
bool TapsellAdManager::isVideoAdReady() { return !showing_ && isAdAvailable && !_responseId.empty(); }

bool TapsellAdManager::isInterstitialVideoAdReady() {
    return !showing_ && isInterstitialAdAvailable && !_interstitialResponseId.empty();
}

// Despite the name, requests both kinds. The two loads are independent: one may fail while the
// other becomes ready.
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

// One show: its callback, the ad it spends, and the adapter, kept alive until the ad has closed.
struct TapsellAdManager::Show {
    // Emptied by end(), so it may be used only while over is false.
    std::shared_ptr<TapsellAdManager> adapter;
    std::string responseId;
    RewardAction action;
    bool rewarded = false;
    bool over = false;

    // The ad has closed or failed: the adapter may show again and is no longer held by this show.
    std::shared_ptr<TapsellAdManager> end() {
        // Moving the pointer out breaks the hold of handlers that still keep this record. A second
        // call would use an empty pointer, which is why handlers test over first.
        over = true;
        adapter->showing_ = false;
        return std::move(adapter);
    }
};

bool TapsellAdManager::busy() const {
    if (showing_) Log::info(std::string(serviceName) + " ad already showing; the show is ignored");
    return showing_;
}

void TapsellAdManager::beginShow(TapsellSdk::AdKind kind, const std::string& responseId, TapsellSdk::ShowEvents events) {
    // Raised before the call, so an event fired inside showAd can lower it again and that value
    // stands.
    showing_ = true;
    try {
        sdk_->showAd(kind, responseId, std::move(events));
    } catch (...) {
        // If showAd throws, no close may follow, and the adapter would otherwise stay busy for
        // good.
        showing_ = false;
        throw;
    }
}

void TapsellAdManager::spent(std::string& id, const std::string& shownId) {
    // With "a" shown, a slot still holding "a" is emptied, while one already refilled with "b" is
    // kept for the next show.
    if (id == shownId) id.clear();
    requestVideoAd();
}

void TapsellAdManager::showVideoAd(RewardAction action) {
    if (busy()) return;
    // Copied here because the next statement moves the action away.
    onRewardAction = action;
    auto show = std::make_shared<Show>(Show{shared_from_this(), _responseId, std::move(action)});
    // Ends the show before calling the action, so the action may start another show. The local
    // pointer keeps the adapter alive until spent() has returned.
    const auto finish = [show](bool rewarded) {
        const std::shared_ptr<TapsellAdManager> self = show->end();
        if (show->action) show->action(rewarded, serviceName);
        self->spent(_responseId, show->responseId);
    };
    TapsellSdk::ShowEvents events;
    events.onOpened = [](const std::string& zone) { Log::info("onOpenAd " + zone); };
    events.onRewarded = [show](const std::string& zone) {
        Log::info("onReward " + zone);
        // Drops a repeated reward and one that arrives after the close.
        if (show->over || show->rewarded) return;
        show->rewarded = true;
        // A copy, since the show could end inside the action and empty show->adapter. The show
        // itself goes on: showing_ stays up until the close.
        const std::shared_ptr<TapsellAdManager> self = show->adapter;
        if (show->action) show->action(true, serviceName);
        self->spent(_responseId, show->responseId);
    };
    events.onClosed = [show, finish](const std::string& zone) {
        Log::info("onCloseAd " + zone);
        // Runs after a reward too, so a rewarded video calls the action with true, then with false
        // on closing. A close after an error is ignored, because over is already set.
        if (!show->over) finish(false);
    };
    events.onError = [show, finish](const std::string& error) {
        Log::info("onError " + error);
        if (!show->over) finish(false);
    };
    beginShow(TapsellSdk::AdKind::RewardedVideo, show->responseId, std::move(events));
}

// Follows the rewarded path without a reward event, so the action can only get false.
// onRewardAction is left as it was.
void TapsellAdManager::showInterstitialAd(RewardAction action) {
    if (busy()) return;
    auto show = std::make_shared<Show>(Show{shared_from_this(), _interstitialResponseId, std::move(action)});
    TapsellSdk::ShowEvents events;
    events.onOpened = [](const std::string& zone) { Log::info("onOpenAd " + zone); };
    events.onClosed = [show](const std::string& zone) {
        Log::info("onCloseAd " + zone);
        if (show->over) return;
        const std::shared_ptr<TapsellAdManager> self = show->end();
        if (show->action) show->action(false, serviceName);
        self->spent(_interstitialResponseId, show->responseId);
    };
    events.onError = [show](const std::string& error) {
        Log::info("onError " + error);
        if (show->over) return;
        // An error does not call the action. The temporary pointer from end() keeps the adapter
        // alive until spent() is done.
        show->end()->spent(_interstitialResponseId, show->responseId);
    };
    beginShow(TapsellSdk::AdKind::Interstitial, show->responseId, std::move(events));
}
