#pragma once

#include "platform/core/Component.h"

// The friends tab: the friend list, requests by invite code and friendly battles.
class FriendsPanel : public platform::Component {
public:
    // The panel's network handlers live while the menu controller is enabled.
    void addNetworkListeners();
    void removeNetworkListeners();
    // Sends a friend request for the code in the add-friend field.
    void addNewFriend();
};
