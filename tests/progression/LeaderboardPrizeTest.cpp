// The prize boxes of earlier leaderboards and another player's profile from a row.
#include "LeaderboardFixture.h"
#include "LogCapture.h"

#include "progression/LbItem.h"
#include "progression/LeaderboardGiftPanel.h"

#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <filesystem>

namespace {

using namespace common::duneforge;

// Builds one prize entry from the fields these tests vary; the picture and the rest keep their
// defaults.
LeaderboardGiftBoxHelper entry(int rank, LeaderboardType type, int coins, std::string sentence) {
    LeaderboardGiftBoxHelper e;
    e.rankNumber = rank;
    e.leaderboardType = type;
    e.coins = coins;
    e.boxSentence = std::move(sentence);
    return e;
}

// Reaches into the prize boxes by path, as their parts are not exposed by the panel.
class LeaderboardPrizeTest : public LeaderboardFixture {
protected:
    LeaderboardGiftPanel* showGiftPanel() { return show<LeaderboardGiftPanel>("Screens/Menu/LeaderboardGiftPanel"); }
    // Paths start at the box's first child, which holds the visible parts. A missing part is not
    // checked for here, so the path must exist in the layout.
    static platform::GameObject& part(platform::GameObject& box, std::string_view path) {
        return box.transform().getChild(0)->find(path)->gameObject();
    }
    static std::string sentenceOf(platform::GameObject* box) { return part(*box, "Sentence").getComponent<platform::Text>()->text(); }
    // Fires the button's click event directly, without a simulated pointer.
    static void close(platform::GameObject* box) { part(*box, "CloseButton").getComponent<platform::Button>()->onClick.invoke(); }
    // A round trip to the server: everything sent before it has arrived.
    void sync() {
        bool back = false;
        service->SendGetNews(1);
        // The token is held in a local so that the listener stays in place while the pump waits.
        auto token = service->OnGetNewsDataReady.listen([&](const GetNewsRes&) { back = true; });
        ASSERT_TRUE(pump([&] { return back; }));
    }
};

TEST_F(LeaderboardPrizeTest, BoxesStackLastFirstAndOnlyACoinPrizeIsClaimedWhenClosed) {
    connect();
    LeaderboardGiftPanel* panel = showGiftPanel();
    ASSERT_TRUE(panel);
    // An event entry with no coins, unlike the two around it: the case where closing has nothing
    // to claim.
    LeaderboardGiftBoxHelper event = entry(7, LeaderboardType::EVENT, 0, "رتبه‌ی ۷ چالش");
    event.prizeSprite = nullptr;
    // Given as hourly, event, weekly. The boxes come back in reverse, so below boxes[0] is the
    // weekly one, boxes[1] the event and boxes[2] the hourly.
    panel->createBoxes({entry(2, LeaderboardType::HOURLY, 100, "رتبه‌ی ۲ ساعتی"), event, entry(1, LeaderboardType::WEEKLY, 50, "رتبه‌ی ۱ هفتگی")});
    engine->step();
    std::vector<platform::GameObject*> boxes = panel->boxes();
    ASSERT_EQ(boxes.size(), 3u);
    std::vector<std::string> order;
    for (auto* b : boxes) order.push_back(sentenceOf(b));
    EXPECT_EQ(order, (std::vector<std::string>{"رتبه‌ی ۱ هفتگی", "رتبه‌ی ۷ چالش", "رتبه‌ی ۲ ساعتی"}));
    EXPECT_EQ(part(*boxes[1], "CloseButton/Label").getComponent<platform::Text>()->text(), "تایید");
    // A box with coins must carry a different label from the plain confirmation on the event's
    // box.
    EXPECT_NE(part(*boxes[0], "CloseButton/Label").getComponent<platform::Text>()->text(), "تایید");
    auto* picture = part(*boxes[1], "Prize").getComponent<platform::Image>();
    EXPECT_FALSE(picture->sprite);
    EXPECT_EQ(picture->color.a, 0.0f) << "no prize picture: nothing drawn";

    close(boxes[1]);
    // Needed before checking that nothing was claimed: without the round trip, a claim still on
    // its way would go unnoticed.
    sync();
    EXPECT_FALSE(boxes[1]->activeSelf());
    EXPECT_TRUE(receivedOf<ClaimLeaderboardRewardArgs>().empty()) << "an event prize has nothing to claim";
    EXPECT_TRUE(hub.calls.empty());

    close(boxes[2]);
    sync();
    EXPECT_FALSE(boxes[2]->activeSelf());
    // The hub learns which kind of prize was clicked before the loading panel goes up; 0 is
    // HOURLY.
    EXPECT_EQ(hub.calls, (std::vector<std::string>{"prize type 0", "loading on"}));
    const auto claims = receivedOf<ClaimLeaderboardRewardArgs>();
    // One claim, with the rank and board of the box just closed. The weekly box is still open and
    // must not have been claimed along with it.
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].Rank, 2);
    EXPECT_EQ(claims[0].LeaderboardType, LeaderboardType::HOURLY);
}

TEST_F(LeaderboardPrizeTest, ANewListReplacesTheBoxesAndAnEmptyOneLeavesNone) {
    LeaderboardGiftPanel* panel = showGiftPanel();
    panel->createBoxes({entry(2, LeaderboardType::DAILY, 100, "a"), entry(3, LeaderboardType::DAILY, 100, "b")});
    // The second list comes before any frame has run, so the boxes of the first must go even
    // though they were never shown. One box is expected, not three.
    panel->createBoxes({entry(4, LeaderboardType::MONTHLY, 900, "c")});
    engine->step();
    ASSERT_EQ(panel->boxes().size(), 1u);
    EXPECT_EQ(sentenceOf(panel->boxes()[0]), "c");
    panel->createBoxes({});
    engine->step();
    EXPECT_TRUE(panel->boxes().empty());
}

TEST_F(LeaderboardPrizeTest, TappingARowOpensThatPlayersProfile) {
    connect();
    // The reply puts the requested id into the name, so the recorded profile proves which player
    // was asked for.
    server->setReply<GetProfileArgs>([](const GetProfileArgs& a) {
        GetProfileRes res;
        res.FullPlayerData.emplace();
        res.FullPlayerData->Username = "player" + std::to_string(a.PlayerID);
        return res;
    });
    LeaderboardPanel* panel = showTab();
    LeaderboardManager* daily = panel->dailyLeaderboardManager.get();
    // Children include separators and spaces as well as rows. The loop below therefore looks for
    // the first one with an LbItem and does not simply take the first child.
    ASSERT_TRUE(pump([&] { return daily->itemsHolder->transform().childCount() > 4; }));
    platform::GameObject* row = nullptr;
    for (int i = 0; i < daily->itemsHolder->transform().childCount() && !row; ++i)
        if (auto* item = daily->itemsHolder->transform().getChild(i)->gameObject().getComponent<LbItem>()) row = &item->gameObject();
    ASSERT_TRUE(row);
    const int id = row->getComponent<LbItem>()->playerId;
    // Started just before the tap, so that it holds what the tap logs and not the noise of
    // connecting.
    LogCapture log;
    row->getComponent<platform::Button>()->onClick.invoke();
    // A full tap makes three calls: loading on, loading off, then the profile.
    ASSERT_TRUE(pump([&] { return hub.calls.size() == 3; }));
    EXPECT_EQ(hub.calls, (std::vector<std::string>{"loading on", "loading off", "profile player" + std::to_string(id)}));
    // The whole line is compared, so a change of its wording or spelling in the screen's code has
    // to be made here too.
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), ">>>>>>>>>>>>>>>>>>>>>>>>ShowUserProfiel: " + std::to_string(id)), log.lines.end());
    const auto asked = receivedOf<GetProfileArgs>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].PlayerID, id);
}

TEST_F(LeaderboardPrizeTest, ThePrizeBoxIsDrawn) {
    LeaderboardGiftPanel* panel = showGiftPanel();
    LeaderboardGiftBoxHelper e = entry(1, LeaderboardType::WEEKLY, 5000, "تبریک! شما در رده‌بندی هفتگی رتبه‌ی ۱ را گرفتید و ۵۰۰۰ سکه جایزه دارید.");
    e.prizeSprite = platform::Sprite::load("Icons/Coin");
    panel->createBoxes({e});
    engine->step();
    engine->step();
    // The folder may not exist yet when the picture is saved.
    std::filesystem::create_directories(DUNEFORGE_SCREENS_DIR);
    renderer->renderFrame();
    // Checks that a picture was written, not how it looks; that is left to whoever opens it.
    EXPECT_TRUE(renderer->saveScreenshot(std::string(DUNEFORGE_SCREENS_DIR) + "/lead_leaderboard_prize.png"));
}

} // namespace
