/*
 * Ties the place on the back stack to visibility: enabling pushes this component, disabling pops
 * it, and without a BackManager both do nothing.
 */
#include "screens/PanelBackScript.h"

#include "screens/BackManager.h"

void PanelBackScript::onEnable() {
    if (BackManager::instance) BackManager::instance->pushInBackStack(*this);
}

void PanelBackScript::onDisable() {
    if (BackManager::instance) BackManager::instance->popInBackStack(*this);
}
