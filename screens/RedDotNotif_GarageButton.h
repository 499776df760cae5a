#pragma once

#include "screens/IRedDotNotif.h"

// Shows when not every part is upgrading and a part can be upgraded or has an upgrade ready.
class RedDotNotif_GarageButton : public IRedDotNotif {
public:
    bool showOrHideRedDotNotif() override;
};
