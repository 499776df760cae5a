#include "battle_ui/TutorialHole.h"

void TutorialHole::fadeOut(std::function<void()> then) {
    if (then) then();
}
