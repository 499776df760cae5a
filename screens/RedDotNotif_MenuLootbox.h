#pragma once

#include "screens/IRedDotNotif.h"

// A win-chest slot's dot: shows when the slot `intParameter` holds a READY chest, or a NOT_STARTED one
// while no chest of the list is PENDING.
class RedDotNotif_MenuLootbox : public IRedDotNotif {
public:
    explicit RedDotNotif_MenuLootbox(int slot) : intParameter(slot) {}
    bool showOrHideRedDotNotif() override;

    int intParameter;
};
