/*
 * Asks only whether recentlyUnlockedShell is set, whichever shell it is; without player data the
 * dot hides.
 */
#include "screens/RedDotNotif_ArmoryButton.h"

#include "data/PlayerPropsManager.h"

bool RedDotNotif_ArmoryButton::showOrHideRedDotNotif() {
    return PlayerPropsManager::instance && PlayerPropsManager::instance->getPlayer().recentlyUnlockedShell != nullptr;
}
