#pragma once

#include "progression/TheLeaderboard.h"

#include "data/GameDetailsRecords.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "protocol/game/FriendMessages.h"

#include <vector>

namespace platform {
class GameObject;
class Transform;
} // namespace platform

class LeaderboardPanel;
struct Avatar;

// One leaderboard tab: asks for its board when shown and draws the rows in three prize bands.
class LeaderboardManager : public platform::Component {
public:
    // Rows drawn at most, and where the silver and bronze bands begin (positions in the sorted list).
    static constexpr std::size_t goldBandEnd = 3;
    static constexpr std::size_t silverBandEnd = 9;
    static constexpr std::size_t drawnRows = 50;
    static constexpr const char* rowLayout = "Screens/Menu/Leaderboard/Row";
    static constexpr const char* goldSeparatorLayout = "Screens/Menu/Leaderboard/GoldSeparator";
    static constexpr const char* silverSeparatorLayout = "Screens/Menu/Leaderboard/SilverSeparator";
    static constexpr const char* bronzeSeparatorLayout = "Screens/Menu/Leaderboard/BronzeSeparator";
    static constexpr const char* spaceLayout = "Screens/Menu/Leaderboard/Space";

    common::duneforge::LeaderboardType leaderboardType = common::duneforge::LeaderboardType::HOURLY;
    platform::Ref<LeaderboardPanel> leaderboardPanel;
    platform::Ref<platform::GameObject> viewport;
    platform::Ref<platform::GameObject> itemsHolder;

    // Sends this tab's request and clears its rows.
    void createLeaderboard();
    // The reply to this tab's latest request.
    void OnGetLeaderboardDataReady(const common::duneforge::GetLeaderboardRes& data);
    TheLeaderboard ServerDataToLeaderboard(const common::duneforge::GetLeaderboardRes& data) const;
    void setLeaderboard(const TheLeaderboard& board);
    platform::GameObject* createRow(const LeaderboardItem& item);
    // The configured avatar with the id, else the first configured one; null when none is configured.
    static const Avatar* FindCurrentAvatarWithId(int id);

    // The conversion on its own: the sentence, the end time from `now`, the prizes from `gifts` and the
    // rows in rank order (equal ranks keep the server's order).
    static TheLeaderboard convert(const common::duneforge::GetLeaderboardRes& data, common::duneforge::LeaderboardType type,
                                  int currentEventId, const LeaderboardGifts* gifts, platform::DateTime now);

protected:
    void onEnable() override;
};
