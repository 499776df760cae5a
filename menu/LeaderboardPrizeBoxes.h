#pragma once

#include "progression/LeaderboardGiftBoxHelper.h"

#include "protocol/game/FriendMessages.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
struct Sprite;
}

// Turns the server's leaderboard rewards into the gift panel's boxes: the greeting, the sentence of the
// rank won and the prize, and the box's sprite.
class LeaderboardPrizeBoxes {
public:
    static constexpr const char* firstGreeting = "تبریک فرمانده!";
    static constexpr const char* laterGreeting = "تبریک مجدد!";
    // Coin prizes below these take the smallest and the middle pack sprite.
    static constexpr int smallPackBelow = 80;
    static constexpr int middlePackBelow = 600;

    struct Art {
        // Largest pack first; fewer than three use the nearest one there is.
        std::vector<std::shared_ptr<platform::Sprite>> coinPacks;
        std::shared_ptr<platform::Sprite> eventPrize;
    };

    // One box per present reward, in order. `separator` is the event rank bands; its last entry is the
    // last rank that wins an event prize (an empty list counts every rank as a winner).
    static std::vector<LeaderboardGiftBoxHelper> build(
        const std::vector<std::optional<common::duneforge::LeaderboardReward>>& rewards,
        const std::vector<int>& separator, const Art& art);

    // The sentence of one reward; `first` picks the greeting.
    static std::string sentence(const common::duneforge::LeaderboardReward& reward, bool first,
                                std::optional<int> lastPrizeRank);
    // "ساعتی", "روزانه", "هفتگی", "ماهانه"; empty for the other types.
    static std::string periodWord(common::duneforge::LeaderboardType type);
    // 0, 1 or 2: the index of the coin prize's pack sprite, largest first.
    static int packIndex(int coins);
};
