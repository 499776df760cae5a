/*
 * Matches the unlocked shell's id against this card's, so other cards stay dark; no unlocked shell
 * hides the dot.
 */
#include "screens/RedDotNotif_NewShell.h"

#include "data/PlayerPropsManager.h"

bool RedDotNotif_NewShell::showOrHideRedDotNotif() {
    if (!PlayerPropsManager::instance) return false;
    const auto& shell = PlayerPropsManager::instance->getPlayer().recentlyUnlockedShell;
    return shell && shell->id == intParameter;
}
