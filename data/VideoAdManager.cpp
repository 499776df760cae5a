/*
 * Chooses which ad network shows a video. initializeVideoServices sorts the configured entries,
 * has the current factory make an adapter for each supported one and stores a copy of the list;
 * until then both show methods find nothing and return false. The rewarded and interstitial calls
 * share showFirstReady, which first asks networks without a video to load one and then goes
 * through them in priority order. An exception from one network is reported and the next is tried,
 * so one failing network does not block the others.
 */
#include "data/VideoAdManager.h"

#include "data/GameAnalyticsScript.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/sdk/LocalVideoAd.h"
#include "platform/store/PreferenceStore.h"

#include <algorithm>
#include <exception>

platform::Ref<VideoAdManager> VideoAdManager::instance;

namespace {

std::shared_ptr<platform::IVideoAd> localAdapter(const std::string& name) {
    const std::string displayName = name == VideoAdManager::deemaServiceName ? "Deema" : "Tapsell";
    return std::make_shared<platform::LocalVideoAd>(displayName, platform::PreferenceStore::current().folder());
}

// The static is created on first use, so the factory can be replaced before any manager exists. A
// replacement affects only later calls of initializeVideoServices, since adapters already made
// stay in use.
VideoAdManager::AdapterFactory& adapterFactory() {
    static VideoAdManager::AdapterFactory factory = localAdapter;
    return factory;
}

std::string describe(const std::exception_ptr& failure) {
    try {
        // Rethrowing is the way to reach the message inside an exception_ptr; the second handler
        // covers thrown values that are not std::exception.
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

} // namespace

void VideoAdManager::setAdapterFactory(AdapterFactory factory) {
    // An empty function restores the local adapters, so the stored factory can be called without a
    // check.
    adapterFactory() = factory ? std::move(factory) : AdapterFactory(localAdapter);
}

void VideoAdManager::awake() { platform::registerLongLivedOrStay(this, instance); }

void VideoAdManager::initializeVideoServices(std::vector<VideoServicHelper>& videoAdServices) {
    // Entries with priorities 2, 1, 1 end up as the two 1s in their configured order, then the 2.
    std::stable_sort(videoAdServices.begin(), videoAdServices.end(),
                     [](const VideoServicHelper& a, const VideoServicHelper& b) { return a.priority < b.priority; });
    for (VideoServicHelper& entry : videoAdServices) {
        if (!entry.enabled) continue;
        const bool deema = entry.name == deemaServiceName;
        if (!deema && entry.name != tapsellServiceName) continue;
        try {
            entry.service = adapterFactory()(entry.name);
            // An entry left without an adapter stays in the list but is passed over when a video
            // is wanted.
            if (!entry.service) continue;
            if (deema) {
                entry.service->initialize(deemaAppKey, deemaVideoZone, "", testMode);
            } else {
                entry.service->initialize(tapsellAppKey, tapsellVideoZone, tapsellInterstitialVideoZone, testMode);
            }
        } catch (...) {
            // Caught inside the loop, so the networks after this one are still initialised.
            GameAnalyticsScript::reportCritical(std::string(deema ? "deemaInitError:" : "tapsellInitError:") +
                                                std::to_string(GameAnalyticsScript::playerId()));
        }
    }
    // Stored after the loop so that the copy holds the new adapters. Both lists share them, but
    // later edits to the caller's entries do not reach this one.
    services_ = videoAdServices;
}

bool VideoAdManager::showVideoAd(platform::IVideoAd::RewardAction onAdFinished, std::string& serviceName) {
    return showFirstReady(false, onAdFinished, serviceName);
}

bool VideoAdManager::showInterstitialVideoAd(platform::IVideoAd::RewardAction onAdFinished, std::string& serviceName) {
    return showFirstReady(true, onAdFinished, serviceName);
}

bool VideoAdManager::showFirstReady(bool interstitial, platform::IVideoAd::RewardAction& onAdFinished,
                                    std::string& serviceName) {
    const auto usable = [](const VideoServicHelper& e) { return e.enabled && e.service; };
    const auto ready = [interstitial](platform::IVideoAd& ad) {
        return interstitial ? ad.isInterstitialVideoAdReady() : ad.isVideoAdReady();
    };
    // An adapter may call back at once from inside a call, and the callback may hand in a new
    // configuration: work on a copy, which also keeps each adapter alive while it is called.
    const std::vector<VideoServicHelper> services = services_;
    // This pass covers every usable network before any is shown, so lower-priority ones also load
    // a video for a later call.
    for (const VideoServicHelper& entry : services) {
        if (!usable(entry)) continue;
        try {
            if (!ready(*entry.service)) entry.service->requestVideoAd();
        } catch (...) {
            GameAnalyticsScript::reportCritical("requestVideoAd " + describe(std::current_exception()));
        }
    }
    for (const VideoServicHelper& entry : services) {
        if (!usable(entry)) continue;
        try {
            // Readiness is asked again because a request in the first pass may have been answered
            // at once.
            if (!ready(*entry.service)) continue;
            if (interstitial) {
                platform::Log::info("[VideoAdManager] " + entry.name + " ad service is ready");
                entry.service->showInterstitialAd(onAdFinished);
            } else {
                // The callback is passed without being moved from, so it is still there for the
                // next network if this one throws.
                entry.service->showVideoAd(onAdFinished);
            }
            // Written only once the show call has returned without throwing. A callback that runs
            // inside that call therefore comes before the name is set and must not rely on it.
            serviceName = entry.name;
            return true;
        } catch (...) {
            const std::string failure = describe(std::current_exception());
            if (interstitial) {
                platform::Log::info("[VideoAdManager] show " + entry.name + " ad service exception + " + failure);
            }
            GameAnalyticsScript::reportCritical("requestVideoAd " + failure);
        }
    }
    if (interstitial) platform::Log::info("[VideoAdManager] No video ad service available");
    serviceName = noServiceName;
    return false;
}
