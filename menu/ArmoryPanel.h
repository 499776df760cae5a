#pragma once

#include "platform/core/Component.h"

// The menu's armory screen. Its shell list is built by the armory; here only the refresh that the
// connection driver calls when fresh account data arrives.
class ArmoryPanel : public platform::Component {
public:
    // Rebuilds the shell list from the player's current tank and shell counts.
    void setArmoryShells();
    int refreshCount() const { return refreshCount_; }

private:
    int refreshCount_ = 0;
};
