#pragma once

#include "platform/core/Component.h"

// Shows the player's current avatar on the image of its object (the profile, the status bar).
class AvatarImageScript : public platform::Component {
public:
    void setAvatar();
    // Redraws every avatar image of the open scenes.
    static void refreshAll();

protected:
    void awake() override { setAvatar(); }
};
