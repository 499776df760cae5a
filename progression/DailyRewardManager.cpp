#include "progression/DailyRewardManager.h"

#include "data/PlayerPropsManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"

platform::Ref<DailyRewardManager> DailyRewardManager::instance;

void DailyRewardManager::awake() { platform::registerLongLivedOrStay(this, instance); }

void DailyRewardManager::editDailyRewardHelper() {
    if (PlayerPropsManager::instance) PlayerPropsManager::instance->getPlayer().lastTimeRewarded = platform::Time::utcNow();
}

DailyRewardManager& DailyRewardManager::ensure() {
    if (!instance) platform::GameObject::create("DailyRewardManager")->addComponent<DailyRewardManager>();
    return *instance;
}
