#pragma once

#include "screens/IRedDotNotif.h"

// Shows while the free chest is ready.
class RedDotNotif_ShopButton : public IRedDotNotif {
public:
    bool showOrHideRedDotNotif() override;
};
