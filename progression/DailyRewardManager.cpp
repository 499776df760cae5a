#include "progression/DailyRewardManager.h"

platform::Ref<DailyRewardManager> DailyRewardManager::instance;
