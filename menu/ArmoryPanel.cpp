#include "menu/ArmoryPanel.h"

void ArmoryPanel::setArmoryShells() {
    // The list's entries come with the armory screen; until then there is nothing to rebuild.
    ++refreshCount_;
}
