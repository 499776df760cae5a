#include "battle_ui/MenuTutorialManager.h"

void MenuTutorialManager::showMenuTutorials() {}
