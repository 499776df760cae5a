#pragma once

#include "screens/IRedDotNotif.h"

// The battle tab's dot never shows.
class RedDotNotif_BattleButton : public IRedDotNotif {
public:
    bool showOrHideRedDotNotif() override { return false; }
};
