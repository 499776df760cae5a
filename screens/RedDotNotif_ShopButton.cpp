/*
 * Mirrors the player's isFreeChestReady flag at each check; without player data the dot hides.
 */
#include "screens/RedDotNotif_ShopButton.h"

#include "data/PlayerPropsManager.h"

bool RedDotNotif_ShopButton::showOrHideRedDotNotif() {
    return PlayerPropsManager::instance && PlayerPropsManager::instance->getPlayer().isFreeChestReady;
}
