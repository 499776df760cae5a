/*
 * Runs the rewarded-video flow shared by the scenes and answers small questions about the active
 * scene and the battle's analytics label. A video request passes through two callbacks: the ad
 * manager reports the result to the completion, which then queues the remaining work until the
 * client is connected. The tutorial state comes from a query that the menu installs, so this code
 * needs no access to the menu's own objects.
 */
#include "data/MenuAndGameplayCommonThings.h"

#include "data/GameAnalyticsScript.h"
#include "data/PlayerPropsManager.h"
#include "data/ServerSendHook.h"
#include "data/Utility.h"
#include "data/VideoAdManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Singleton.h"

using common::duneforge::GameMode;

platform::Ref<MenuAndGameplayCommonThings> MenuAndGameplayCommonThings::instance;

namespace {

// A function-local static is built on first use, so the setter and the reader share one object
// whatever the initialisation order. It is empty until a query is set.
std::function<bool()>& tutorialForegroundQuery() {
    static std::function<bool()> query;
    return query;
}

void setActive(const platform::Ref<platform::GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

} // namespace

void MenuAndGameplayCommonThings::awake() { platform::registerLongLived(this, instance); }

void MenuAndGameplayCommonThings::watchVideo(std::function<void(bool)> onAdFinished, platform::GameObject* loadingPanel,
                                             const std::string& where, const std::string& GAItemId) {
    platform::Ref<platform::GameObject> panel(loadingPanel);
    // Captures copies, because the completion can run after watchVideo has returned and references
    // to its parameters would then dangle.
    auto completion = [panel, where, GAItemId, onAdFinished = std::move(onAdFinished)](bool rewarded,
                                                                                      const std::string& service) {
        // Only a rewarded view is reported as complete; the steps below run for both outcomes.
        if (rewarded) {
            if (auto* a = GameAnalyticsScript::instance.get()) {
                a->designEvent("Ad:" + service + ":" + GAItemId + "_Ad:Ad_Complete_Seen");
                a->adEvent(service, GAItemId + "_Ad");
            }
        }
        // The panel is hidden and the notice sent before the caller's callback, which receives the
        // reward flag and may be empty.
        ServerSendHook::afterConnected([panel, where, rewarded, onAdFinished] {
            setActive(panel, false);
            ServerSendHook::sendAdWatched(where);
            if (onAdFinished) onAdFinished(rewarded);
        });
    };
    std::string serviceName = "None";
    const bool started = VideoAdManager::instance && VideoAdManager::instance->showVideoAd(completion, serviceName);
    if (started) {
        if (auto* a = GameAnalyticsScript::instance.get()) {
            a->designEvent("Ad:" + serviceName + ":" + GAItemId + "_Ad:Ad_Recieved_and_Started");
            a->customEvent("WatchAdClicked:" + where);
        }
    }
    // Also hides a panel that was already showing when no video started.
    setActive(panel, started);
}

bool MenuAndGameplayCommonThings::isInMenuScene() {
    return platform::SceneManager::activeSceneName() == Utility::menuSceneName;
}

bool MenuAndGameplayCommonThings::isInGameplayScene() {
    return platform::SceneManager::activeSceneName() == Utility::gameplaySceneName;
}

bool MenuAndGameplayCommonThings::isTutorialForegroundPanelEnabled() {
    // The order matters: outside the menu scene the query is not called, and the emptiness test
    // prevents the exception that calling an empty std::function throws.
    return isInMenuScene() && tutorialForegroundQuery() && tutorialForegroundQuery()();
}

void MenuAndGameplayCommonThings::setTutorialForegroundQuery(std::function<bool()> query) {
    tutorialForegroundQuery() = std::move(query);
}

std::string MenuAndGameplayCommonThings::getGameModeForGA(GameMode gameMode, int eachTeamPlayersCount) {
    // False when there is no props manager; it affects only the WithStranger labels.
    const bool turbo = PlayerPropsManager::instance && PlayerPropsManager::instance->GetTurboModeActive();
    switch (gameMode) {
    case GameMode::Training: return "Training_Battle";
    // Two players per team with turbo on give "2v2_Turbo_Battle"; a team size other than 1 or 2
    // gives "None".
    case GameMode::WithStranger:
        if (eachTeamPlayersCount == 1) return turbo ? "1v1_Turbo_Battle" : "1v1_Normal_Battle";
        if (eachTeamPlayersCount == 2) return turbo ? "2v2_Turbo_Battle" : "2v2_Normal_Battle";
        return "None";
    case GameMode::WithFriend: return "Friendly_Battle";
    case GameMode::Event: return "Weekend_Battle";
    case GameMode::Realtime:
        if (eachTeamPlayersCount == 1) return "1v1_RT_Battle";
        if (eachTeamPlayersCount == 2) return "2v2_RT_Battle";
        return "None";
    }
    return "None";
}
