/*
 * Keeps one registered copy of the daily reward's state, made on demand by ensure(), and answers
 * the badge from it, so the badge reads "not ready" while no copy is registered.
 */
#include "progression/DailyRewardManager.h"

#include "data/PlayerPropsManager.h"
#include "screens/RedDotNotif_DailyReward.h"

#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"

platform::Ref<DailyRewardManager> DailyRewardManager::instance;

void DailyRewardManager::awake() {
    if (!platform::registerLongLivedOrStay(this, instance)) return;
    // The daily-reward badge shows while the reward is ready.
    RedDotNotif_DailyReward::readyQuery = [] { return instance && instance->isDailyRewardReady(); };
}

void DailyRewardManager::editDailyRewardHelper() {
    if (PlayerPropsManager::instance) PlayerPropsManager::instance->getPlayer().lastTimeRewarded = platform::Time::utcNow();
}

DailyRewardManager& DailyRewardManager::ensure() {
    // The dereference below needs awake to have filled instance by the time addComponent returns.
    if (!instance) platform::GameObject::create("DailyRewardManager")->addComponent<DailyRewardManager>();
    return *instance;
}
