#pragma once

#include "battle_ui/tutorial/AbsTutorialStep.h"

// The step of battles that are not the first tutorial battle: it does nothing.
class TutorialStep_Empty : public AbsTutorialStep {};
