/*
 * Judges one slot by its own state and, for an unstarted chest, by the whole list. A slot index
 * outside the list hides the dot.
 */
#include "screens/RedDotNotif_MenuLootbox.h"

#include "data/PlayerPropsManager.h"

#include <algorithm>

bool RedDotNotif_MenuLootbox::showOrHideRedDotNotif() {
    if (!PlayerPropsManager::instance) return false;
    const auto& slots = PlayerPropsManager::instance->getPlayer().menuLootboxes;
    if (intParameter < 0 || intParameter >= static_cast<int>(slots.size())) return false;
    using State = common::duneforge::MenuLootboxState;
    const State state = slots[static_cast<std::size_t>(intParameter)].State;
    if (state == State::READY) return true;
    // With slots PENDING, NOT_STARTED and READY, slot 1 stays dark because slot 0 is pending,
    // while slot 2 has already returned true.
    const bool anyPending = std::any_of(slots.begin(), slots.end(), [](const auto& s) { return s.State == State::PENDING; });
    return state == State::NOT_STARTED && !anyPending;
}
