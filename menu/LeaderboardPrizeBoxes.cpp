/*
 * Builds the gift panel's boxes from a list of rewards. build() walks the list once, hands each
 * present reward to sentence() for its text and picks a sprite: the event prize for event rewards,
 * a coin pack chosen through packIndex() for the others. Input comes only through the arguments,
 * and nothing is kept between calls.
 */
#include "menu/LeaderboardPrizeBoxes.h"

#include <algorithm>

using common::duneforge::LeaderboardReward;
using common::duneforge::LeaderboardType;

std::string LeaderboardPrizeBoxes::periodWord(LeaderboardType type) {
    switch (type) {
    case LeaderboardType::HOURLY: return "ساعتی";
    case LeaderboardType::DAILY: return "روزانه";
    case LeaderboardType::WEEKLY: return "هفتگی";
    case LeaderboardType::MONTHLY: return "ماهانه";
    default: return "";
    }
}

// The limits are exclusive: 79 coins give 2, 80 to 599 give 1, and 600 or more give 0.
int LeaderboardPrizeBoxes::packIndex(int coins) {
    if (coins < smallPackBelow) return 2;
    if (coins < middlePackBelow) return 1;
    return 0;
}

std::string LeaderboardPrizeBoxes::sentence(const LeaderboardReward& reward, bool first, std::optional<int> lastPrizeRank) {
    const std::string greeting = first ? firstGreeting : laterGreeting;
    const std::string name = reward.Name.value_or("");
    const std::string rank = std::to_string(reward.Rank);
    if (reward.LeaderboardType == LeaderboardType::EVENT) {
        // A rank past the last prize band gets a plain closing line without the greeting: with a
        // last prize rank of 10, rank 10 is still congratulated and rank 11 is not.
        if (lastPrizeRank && reward.Rank > *lastPrizeRank) return name + " تمام شد و شما رتبه " + rank + " را به دست آوردید.";
        std::string s = greeting + "\n" + "در " + name + " رتبه " + rank + " را به دست آوردید!";
        const auto& box = reward.Lootbox;
        if (box && (box->Coin >= 1 || box->Gem >= 1)) {
            s += "\n";
            s += "جوایز: ";
            if (box->Coin > 0) s += std::to_string(box->Coin) + " سکه";
            if (box->Gem > 0) s += " ،" + std::to_string(box->Gem) + " الماس";
        }
        return s;
    }
    const int coins = reward.Lootbox ? reward.Lootbox->Coin : 0;
    return greeting + "\n" + "در جدول " + periodWord(reward.LeaderboardType) + " رتبه " + rank +
           " را به دست آوردید و برنده " + std::to_string(coins) + " سکه شدید!";
}

std::vector<LeaderboardGiftBoxHelper> LeaderboardPrizeBoxes::build(const std::vector<std::optional<LeaderboardReward>>& rewards,
                                                                   const std::vector<int>& separator, const Art& art) {
    const std::optional<int> lastPrizeRank = separator.empty() ? std::nullopt : std::optional<int>(separator.back());
    std::vector<LeaderboardGiftBoxHelper> boxes;
    for (const auto& reward : rewards) {
        if (!reward) continue;
        LeaderboardGiftBoxHelper box;
        box.rankNumber = reward->Rank;
        box.leaderboardType = reward->LeaderboardType;
        // boxes stays empty until the first present reward is added, so nulls skipped at the front
        // don't use up the first greeting.
        box.boxSentence = sentence(*reward, boxes.empty(), lastPrizeRank);
        if (reward->LeaderboardType == LeaderboardType::EVENT) {
            box.prizeSprite = art.eventPrize;
        } else {
            box.coins = reward->Lootbox ? reward->Lootbox->Coin : 0;
            if (!art.coinPacks.empty()) {
                // Clamps to the last sprite when there are few: with two packs, index 2 becomes 1.
                // The empty check above is needed because size() - 1 would wrap around on an empty
                // list.
                const size_t index = std::min(static_cast<size_t>(packIndex(box.coins)), art.coinPacks.size() - 1);
                box.prizeSprite = art.coinPacks[index];
            }
        }
        boxes.push_back(std::move(box));
    }
    return boxes;
}
