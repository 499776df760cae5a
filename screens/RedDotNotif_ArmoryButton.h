#pragma once

#include "screens/IRedDotNotif.h"

// Shows while a shell unlocked by the last level-up waits to be seen in the armoury.
class RedDotNotif_ArmoryButton : public IRedDotNotif {
public:
    bool showOrHideRedDotNotif() override;
};
