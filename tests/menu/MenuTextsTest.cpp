// The menu's composed texts and the leaderboard prize boxes built from the server's rewards.
#include "menu/LeaderboardPrizeBoxes.h"
#include "menu/MenuTexts.h"

#include "platform/render/Sprite.h"

#include <gtest/gtest.h>

using common::duneforge::LeaderboardReward;
using common::duneforge::LeaderboardType;
using common::duneforge::Lootbox;

namespace {

// Compares whole sentences, so spacing, punctuation and line breaks count as much as the words.
// The factors carry no needless decimals: 2 reads as "2", while 1.5 and 3.25 keep their fractions.
TEST(MenuTextsTest, FactorsAndQuestionsReadAsThePlayerSeesThem) {
    struct Case {
        float factor;
        const char* badge;
    };
    for (const Case& c : {Case{1.5f, "تجربه 1.5 برابر"}, Case{2, "تجربه 2 برابر"}, Case{3.25f, "تجربه 3.25 برابر"}}) {
        SCOPED_TRACE(c.badge);
        EXPECT_EQ(MenuTexts::xpFactor(c.factor), c.badge);
    }
    EXPECT_EQ(MenuTexts::exchangeForCoins(50, 1000), "در ازای 50 الماس 1000 سکه می گیری؟");
    EXPECT_EQ(MenuTexts::exchangeForTickets(15, 5), "در ازای 15 الماس 5 بلیط می گیری؟");
    EXPECT_EQ(MenuTexts::xpFactorActivated(1.5f, 24), "تجربه 1.5 برابر به مدت 24 ساعت فعال شد.");
    EXPECT_EQ(MenuTexts::coinsAdded(1000), "1000 سکه اضافه شد.");
    EXPECT_EQ(MenuTexts::purchaseFailed(300), "خطا در پرداخت.\nکد خطا: 300");
    // The purchase line keeps its Arabic yeh (U+064A), as the server's clients have always shown it.
    EXPECT_NE(std::string(MenuTexts::purchaseSucceeded).find("\u064A"), std::string::npos);
}

// Builds a reward whose lootbox is present even when it holds nothing: an empty prize here means
// zero coins and zero gems, not a missing lootbox.
LeaderboardReward reward(LeaderboardType type, int rank, int coins, int gems = 0, const char* name = "") {
    LeaderboardReward r;
    r.LeaderboardType = type;
    r.Rank = rank;
    r.Name = std::string(name);
    Lootbox box;
    box.Coin = coins;
    box.Gem = gems;
    r.Lootbox = box;
    return r;
}

// Daily, hourly, weekly, monthly and all-time rewards share one sentence with the table's word,
// the rank and the coins, and state the coins even when they are 0. An event uses its own name
// instead and lists its prizes on a separate line, which is left out when there are none. The flag
// first chooses between the two greetings.
TEST(LeaderboardPrizeBoxesTest, SentencesFollowTheTypeTheRankAndThePrize) {
    // The last paid rank, which matters for events: rank 100 is still congratulated, rank 101 only
    // reads that the event is over, even though its reward holds 500 coins and 5 gems.
    const std::optional<int> last = 100;
    struct Case {
        LeaderboardReward reward;
        bool first;
        const char* sentence;
    };
    // The spacing is part of the expectation. The all-time case has no word for its table and so
    // keeps two spaces in a row, and an event prize of gems alone keeps the separator in front of
    // them.
    const Case cases[] = {
        {reward(LeaderboardType::DAILY, 2, 300), true, "تبریک فرمانده!\nدر جدول روزانه رتبه 2 را به دست آوردید و برنده 300 سکه شدید!"},
        {reward(LeaderboardType::HOURLY, 1, 50), false, "تبریک مجدد!\nدر جدول ساعتی رتبه 1 را به دست آوردید و برنده 50 سکه شدید!"},
        {reward(LeaderboardType::WEEKLY, 3, 800), false, "تبریک مجدد!\nدر جدول هفتگی رتبه 3 را به دست آوردید و برنده 800 سکه شدید!"},
        {reward(LeaderboardType::MONTHLY, 1, 6000), true, "تبریک فرمانده!\nدر جدول ماهانه رتبه 1 را به دست آوردید و برنده 6000 سکه شدید!"},
        {reward(LeaderboardType::ALLTIME, 4, 0), true, "تبریک فرمانده!\nدر جدول  رتبه 4 را به دست آوردید و برنده 0 سکه شدید!"},
        {reward(LeaderboardType::EVENT, 1, 500, 5, "جام زمستان"), true,
         "تبریک فرمانده!\nدر جام زمستان رتبه 1 را به دست آوردید!\nجوایز: 500 سکه ،5 الماس"},
        {reward(LeaderboardType::EVENT, 7, 0, 3, "جام زمستان"), false,
         "تبریک مجدد!\nدر جام زمستان رتبه 7 را به دست آوردید!\nجوایز:  ،3 الماس"},
        // No prize line for an empty lootbox; the event's end, without greeting, one rank past the last paid one.
        {reward(LeaderboardType::EVENT, 100, 0, 0, "جام زمستان"), true, "تبریک فرمانده!\nدر جام زمستان رتبه 100 را به دست آوردید!"},
        {reward(LeaderboardType::EVENT, 101, 500, 5, "جام زمستان"), true, "جام زمستان تمام شد و شما رتبه 101 را به دست آوردید."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        EXPECT_EQ(LeaderboardPrizeBoxes::sentence(c.reward, c.first, last), c.sentence);
    }
}

// The greeting goes by the boxes made and not by the position in the input: the list starts with a
// missing reward, and the hourly one after it still gets the first greeting.
TEST(LeaderboardPrizeBoxesTest, BoxesGreetOnceAndPickTheirPackByTheCoins) {
    LeaderboardPrizeBoxes::Art art;
    // Separate sprite objects, since the checks below compare pointers to tell which pack was
    // chosen.
    for (int i = 0; i < 3; ++i) art.coinPacks.push_back(std::make_shared<platform::Sprite>());
    art.eventPrize = std::make_shared<platform::Sprite>();
    // The coin amounts sit on both sides of the limits: 79 and 80, then 599 and 600. The event's
    // rank 2 lies inside the bands 1, 3, 10, so its box is greeted like the others.
    const std::vector<std::optional<LeaderboardReward>> rewards = {
        std::nullopt, reward(LeaderboardType::HOURLY, 3, 79), reward(LeaderboardType::DAILY, 2, 80),
        reward(LeaderboardType::DAILY, 1, 599), reward(LeaderboardType::WEEKLY, 1, 600),
        reward(LeaderboardType::EVENT, 2, 900, 0, "جام")};
    const auto boxes = LeaderboardPrizeBoxes::build(rewards, {1, 3, 10}, art);
    ASSERT_EQ(boxes.size(), 5u) << "a missing reward makes no box";
    // rfind with position 0 can only match at the start, so a result of 0 means the sentence
    // begins with the greeting.
    EXPECT_EQ(boxes[0].boxSentence.rfind(LeaderboardPrizeBoxes::firstGreeting, 0), 0u);
    for (size_t i = 1; i < boxes.size(); ++i) EXPECT_EQ(boxes[i].boxSentence.rfind(LeaderboardPrizeBoxes::laterGreeting, 0), 0u);
    // More coins give a lower index: 79 picks pack 2, 80 and 599 pick pack 1, 600 picks pack 0.
    // Box indexes are one less than the reward indexes because of the missing first reward.
    EXPECT_EQ(boxes[0].prizeSprite, art.coinPacks[2]);
    EXPECT_EQ(boxes[1].prizeSprite, art.coinPacks[1]);
    EXPECT_EQ(boxes[2].prizeSprite, art.coinPacks[1]);
    EXPECT_EQ(boxes[3].prizeSprite, art.coinPacks[0]);
    // An event takes its own sprite whatever its coins; 900 would otherwise pick pack 0.
    EXPECT_EQ(boxes[4].prizeSprite, art.eventPrize);
    EXPECT_EQ(boxes[1].coins, 80);
    EXPECT_EQ(boxes[4].coins, 0) << "event prizes carry no coins";
    EXPECT_EQ(boxes[1].rankNumber, 2);
    EXPECT_EQ(boxes[1].leaderboardType, LeaderboardType::DAILY);
}

// Covers art and rank bands smaller than the code would like: one coin pack, no bands, and no
// sprites at all.
TEST(LeaderboardPrizeBoxesTest, AnEmptySeparatorOrAShortSpriteListStaysInRange) {
    LeaderboardPrizeBoxes::Art one;
    one.coinPacks.push_back(std::make_shared<platform::Sprite>());
    const auto boxes = LeaderboardPrizeBoxes::build(
        {reward(LeaderboardType::HOURLY, 3, 10), reward(LeaderboardType::EVENT, 500, 20, 0, "جام")}, {}, one);
    ASSERT_EQ(boxes.size(), 2u);
    // 10 coins would pick pack 2, but the list holds a single sprite, so the index is held to 0.
    EXPECT_EQ(boxes[0].prizeSprite, one.coinPacks[0]) << "the nearest pack there is";
    // Without the bands every rank the server rewards is a winner's.
    EXPECT_EQ(boxes[1].boxSentence, "تبریک مجدد!\nدر جام رتبه 500 را به دست آوردید!\nجوایز: 20 سکه");
    // With no packs even index 0 does not exist. The box is still made, with a null sprite, so
    // whoever draws it has to allow for that.
    const auto bare = LeaderboardPrizeBoxes::build({reward(LeaderboardType::DAILY, 1, 700)}, {1}, {});
    ASSERT_EQ(bare.size(), 1u);
    EXPECT_EQ(bare[0].prizeSprite, nullptr);
}

} // namespace
