#include "progression/ProgressionComponents.h"

#include "platform/ui/UiComponents.h"

void ProgressionComponents::registerAll() {}
