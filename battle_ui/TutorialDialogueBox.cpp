#include "battle_ui/TutorialDialogueBox.h"

void TutorialDialogueBox::fadeOut(std::function<void()> then) {
    if (then) then();
}
