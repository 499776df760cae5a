/*
 * Switches a mode button between its locked and open looks in one call. Each part is optional, and
 * set can be called again after a level or price change, because both branches set the lock, the
 * icon and the ticket panel.
 */
#include "screens/RealtimeBattleButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <string>

namespace {

void setActive(const platform::Ref<platform::GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

void setText(const platform::Ref<platform::Text>& label, int value) {
    if (label) label->setText(std::to_string(value));
}

} // namespace

void RealtimeBattleButton::set(int levelNeeded, int playerLevel, int ticketsNeeded) {
    // Reaching the level is enough: level 5 opens a mode that needs 5, level 4 doesn't.
    const bool locked = playerLevel < levelNeeded;
    if (button) button->setInteractable(!locked);
    setActive(lockImage, locked);
    setActive(icon, !locked);
    if (locked) {
        setText(levelNeededText, levelNeeded);
        setActive(ticketsPanel, false);
        return;
    }
    setActive(ticketsPanel, ticketsNeeded != 0);
    if (ticketsNeeded != 0) setText(ticketsNeededText, ticketsNeeded);
}
