#pragma once

#include "progression/LeaderboardGiftBoxHelper.h"

#include "platform/core/Component.h"

#include <vector>

namespace platform {
class GameObject;
}

// The leaderboard prize boxes the menu shows when the server holds prizes for the player.
class LeaderboardGiftPanel : public platform::Component {
public:
    static constexpr const char* leaderboardGiftBoxPrefab = "Screens/Menu/LeaderboardGiftBox";
    static constexpr const char* okLabel = "تایید";
    static constexpr const char* boxName = "GiftBox";

    // Replaces the panel's boxes with one per entry; the last entry ends up first among the siblings.
    void createBoxes(const std::vector<LeaderboardGiftBoxHelper>& boxes);

    // The boxes now under the panel, first sibling first.
    std::vector<platform::GameObject*> boxes() const;

private:
    void closeBox(platform::GameObject& box, const LeaderboardGiftBoxHelper& entry);
};
