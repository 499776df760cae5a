#include "menu/MenuComponents.h"

#include "platform/ui/UiComponents.h"

void MenuComponents::registerAll() {}
