#include "battle_ui/TutorialBlackBackground.h"

void TutorialBlackBackground::fadeOut() {}
