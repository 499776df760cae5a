#include "battle_ui/BattleUiComponents.h"

#include "platform/ui/UiComponents.h"

void BattleUiComponents::registerAll() {}
