/*
 * Installs file-backed and simulated services for the desktop, and takes them out again.
 * installDesktop() gives one data folder to all of them and adds an engine hook that polls the
 * push inbox; uninstall() removes the hook first, then resets the services.
 */
#include "services/OutsideServices.h"

#include "platform/core/Engine.h"
#include "platform/sdk/JsonLinesAnalyticsService.h"
#include "platform/sdk/LocalPushService.h"
#include "platform/sdk/LoggedLocalNotifications.h"
#include "platform/sdk/SimulatedDeemaSdk.h"
#include "platform/sdk/SimulatedTapsellSdk.h"
#include "services/AdNetworkSetup.h"
#include "services/AdPlaceholderOverlay.h"
#include "services/FirebaseInit.h"
#include "services/LocalNotificationManager.h"

#include <memory>

namespace {

int& pollHook() {
    // -1 means that no hook is installed.
    static int id = -1;
    return id;
}

} // namespace

void OutsideServices::installDesktop(platform::Engine& engine, const std::string& dataFolder) {
    auto push = std::make_shared<platform::LocalPushService>(dataFolder);
    FirebaseInit::setPushService(push);
    FirebaseInit::setAnalytics(std::make_shared<platform::JsonLinesAnalyticsService>(dataFolder, mirrorServiceName));
    LocalNotificationManager::setPlugin(std::make_shared<platform::LoggedLocalNotifications>(dataFolder));
    auto deema = std::make_shared<platform::SimulatedDeemaSdk>(dataFolder);
    auto tapsell = std::make_shared<platform::SimulatedTapsellSdk>(dataFolder);
    // Both networks get their presenter before the ad setup receives them, so no ad can start
    // without one.
    deema->network().presenter = AdPlaceholderOverlay::present;
    tapsell->network().presenter = AdPlaceholderOverlay::present;
    AdNetworkSetup::install(deema, tapsell);
    // Starts at 0, so the hook's first run polls at once; later polls wait inboxPollSeconds. The
    // shared pointer lets the lambda update the time although its captures are const.
    auto nextPoll = std::make_shared<double>(0.0);
    pollHook() = engine.addHook(platform::Engine::Phase::Input, [push, nextPoll, &engine] {
        if (engine.time() < *nextPoll) return;
        *nextPoll = engine.time() + inboxPollSeconds;
        push->pollInbox(engine.time());
    });
}

void OutsideServices::uninstall() {
    // The engine may already be gone at shutdown, so it is asked for only when it exists.
    if (pollHook() >= 0 && platform::Engine::exists()) platform::Engine::current().removeHook(pollHook());
    // Forgetting the id makes a second uninstall() skip the removal.
    pollHook() = -1;
    AdNetworkSetup::uninstall();
    LocalNotificationManager::setPlugin(nullptr);
    FirebaseInit::setAnalytics(nullptr);
    FirebaseInit::setPushService(nullptr);
}
