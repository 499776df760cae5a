#pragma once

#include "screens/IRedDotNotif.h"

#include "protocol/game/PlayerRecords.h"

// A garage part button's dot: shows while that part of the current tank can be upgraded.
class RedDotNotif_TankUpgradeAvailable : public IRedDotNotif {
public:
    explicit RedDotNotif_TankUpgradeAvailable(common::duneforge::TankPart p) : part(p) {}
    bool showOrHideRedDotNotif() override;

    common::duneforge::TankPart part;
};
