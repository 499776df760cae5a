#include "menu/FriendsPanel.h"

void FriendsPanel::addNetworkListeners() {}

void FriendsPanel::removeNetworkListeners() {}

void FriendsPanel::addNewFriend() {}
