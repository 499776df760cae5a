// The leaderboard screen: its bands, rows and count-down, and its tabs against the test server.
#include "LeaderboardFixture.h"

#include "progression/LbItem.h"
#include "screens/UpgradeTimerScript.h"

#include "data/MenuAndGameplayCommonThings.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

#include <filesystem>

namespace {

using namespace common::duneforge;

// Makes a server reply with one player per rank, in the order given. Ids count up from 100
// whatever the rank, so {5, 1} makes player 100 fifth and player 101 first. The experience is 1000
// less the rank, 999 for the first. Avatar 5 is one the fixture configures. Unless told otherwise,
// 5400 s (an hour and a half) remain.
GetLeaderboardRes replyOf(const std::vector<int>& ranks, platform::TimeSpan remaining = platform::TimeSpan::fromSeconds(5400)) {
    GetLeaderboardRes res;
    res.Leaderboard.emplace();
    int id = 100;
    for (int rank : ranks) {
        LeaderboardPlayer p;
        p.ID = id++;
        p.Username = "player" + std::to_string(p.ID);
        p.Avatar = 5;
        p.SumXp = 1000 - rank;
        p.Rank = rank;
        res.Leaderboard->push_back(p);
    }
    res.RemainingTime = remaining;
    return res;
}

// Ranks 1 to n without gaps or ties; empty for 0.
std::vector<int> ranksUpTo(int n) {
    std::vector<int> out;
    for (int i = 1; i <= n; ++i) out.push_back(i);
    return out;
}

// Null when the path does not exist or the node has no text. Most callers dereference the result
// at once, so they must name a node that the layout has.
platform::Text* textOf(platform::GameObject& root, std::string_view path) {
    platform::Transform* t = root.transform().find(path);
    return t ? t->gameObject().getComponent<platform::Text>() : nullptr;
}

class LeaderboardTest : public LeaderboardFixture {
protected:
    // The panel keeps its tabs in the order of the type's numbers, and `choose` relies on the same
    // order for the toggles. Reordering either one would make these tests look at the wrong board.
    LeaderboardManager* tab(LeaderboardPanel& panel, LeaderboardType type) {
        return panel.tabs()[static_cast<std::size_t>(type)];
    }
    // The drawn list: G, S, B for the separators (with their prize), _ for a space, a count for rows.
    static std::string bands(const LeaderboardManager& m) {
        std::string out;
        int rows = 0;
        // Writes the count of rows gathered so far and starts again. With no rows pending it
        // writes nothing, so two neighbouring separators do not get a 0 between them.
        auto flush = [&] {
            if (rows) out += std::to_string(rows);
            rows = 0;
        };
        const platform::Transform& holder = m.itemsHolder->transform();
        for (int i = 0; i < holder.childCount(); ++i) {
            platform::GameObject& c = holder.getChild(i)->gameObject();
            if (c.name == "Row") {
                ++rows;
                continue;
            }
            // A separator or space ends the run of rows before it, so that run's count has to be
            // written first.
            flush();
            if (c.name == "Space") out += "_";
            else out += c.name.substr(0, 1) + "(" + textOf(c, "Prize")->text() + ")";
        }
        // The last run has nothing after it to end it: the final 1 in "G(1500)3_S(800)6_B(400)1"
        // comes from here.
        flush();
        return out;
    }
    std::vector<platform::GameObject*> rows(const LeaderboardManager& m) {
        std::vector<platform::GameObject*> out;
        const platform::Transform& holder = m.itemsHolder->transform();
        for (int i = 0; i < holder.childCount(); ++i)
            if (holder.getChild(i)->gameObject().name == "Row") out.push_back(&holder.getChild(i)->gameObject());
        return out;
    }
    // The count-down is found by position, as the third child, so the order of the children in the
    // layout matters.
    platform::GameObject& countDown(LeaderboardPanel& panel) { return panel.remainingTimeToGetPrize->transform().getChild(2)->gameObject(); }
    void choose(LeaderboardPanel& panel, LeaderboardType type) {
        // Switching the toggle on is what opens the tab, as a tap would.
        panel.toggles[static_cast<std::size_t>(type)]->getComponent<platform::Toggle>()->setIsOn(true);
    }
};

TEST_F(LeaderboardTest, RowsFallIntoThePrizeBandsAndStopAtFifty) {
    LeaderboardPanel* panel = showTab();
    ASSERT_TRUE(panel);
    struct Case {
        LeaderboardType type;
        int players;
        std::string drawn;
    };
    // Gold holds ranks 1 to 3, silver 4 to 9 and bronze the rest. A band's end brings a space and
    // the next separator even when no row follows, so 3 players already show S(800) while 2 do
    // not. At 50 players the rows are 3 + 6 + 41 with a closing space, and 60 players draw exactly
    // the same.
    const std::vector<Case> cases = {
        {LeaderboardType::DAILY, 2, "G(1500)2"},
        {LeaderboardType::DAILY, 3, "G(1500)3_S(800)"},
        {LeaderboardType::DAILY, 9, "G(1500)3_S(800)6_B(400)"},
        {LeaderboardType::DAILY, 10, "G(1500)3_S(800)6_B(400)1"},
        {LeaderboardType::DAILY, 50, "G(1500)3_S(800)6_B(400)41_"},
        {LeaderboardType::DAILY, 60, "G(1500)3_S(800)6_B(400)41_"},
        {LeaderboardType::ALLTIME, 10, "3_6_1"},
        {LeaderboardType::EVENT, 10, "G(700)3_6_B(200)1"}, // a band without a prize has no separator
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " with " + std::to_string(c.players));
        choose(*panel, c.type);
        engine->step();
        LeaderboardManager* m = tab(*panel, c.type);
        // The reply is handed straight to the handler; this test never connects to a server.
        m->OnGetLeaderboardDataReady(replyOf(ranksUpTo(c.players)));
        EXPECT_EQ(bands(*m), c.drawn);
        m->createLeaderboard(); // the next opening starts from an empty list
        engine->step();
        EXPECT_EQ(bands(*m), "");
    }
}

TEST_F(LeaderboardTest, RowsAreInRankOrderWithTheOwnRankGreenAndTheCountDownOnlyWhileTimeRemains) {
    // Id 101 is the second player in the reply below and has rank 1, so the own row moves to the
    // top when sorted.
    props->player->id = 101;
    LeaderboardPanel* panel = showTab();
    LeaderboardManager* daily = tab(*panel, LeaderboardType::DAILY);
    // Out of order and with a tie: players 102 and 103 share rank 3, which shows whether the sort
    // is stable.
    GetLeaderboardRes res = replyOf({5, 1, 3, 3});
    (*res.Leaderboard)[1]->Avatar = 77; // not configured: the first avatar
    daily->OnGetLeaderboardDataReady(res);
    std::vector<std::string> order;
    for (platform::GameObject* row : rows(*daily))
        order.push_back(textOf(*row, "Rank")->text() + ":" + textOf(*row, "NameHolder/Name")->text() + ":" + textOf(*row, "Xp")->text() +
                        ":" + std::to_string(row->getComponent<LbItem>()->playerId));
    EXPECT_EQ(order, (std::vector<std::string>{"1:player101:999:101", "3:player102:997:102", "3:player103:997:103", "5:player100:995:100"}))
        << "equal ranks keep the server's order";
    const auto own = rows(*daily)[0];
    // The colour is tested by limits, much green and little red, so the exact shade can change
    // without breaking the test. The other rows have full red.
    EXPECT_GT(textOf(*own, "Rank")->color.g, 0.8f);
    EXPECT_LT(textOf(*own, "Rank")->color.r, 0.5f);
    EXPECT_EQ(textOf(*rows(*daily)[1], "Rank")->color.r, 1.0f) << "only the player's own rank is green";
    auto* avatar = own->transform().find("AvatarFrame/Avatar")->gameObject().getComponent<platform::Image>();
    // The avatar id 77 set above is unknown, yet the image must still get a sprite.
    EXPECT_TRUE(avatar->sprite);

    EXPECT_TRUE(panel->remainingTimeToGetPrize->activeSelf());
    EXPECT_EQ(textOf(*panel->remainingTimeToGetPrize, "Sentence")->text(), "زمان باقی مانده تا اهدای جوایز:");
    EXPECT_TRUE(countDown(*panel).activeSelf());
    engine->step();
    const std::string shown = countDown(*panel).getComponent<platform::Text>()->text();
    EXPECT_FALSE(shown.empty());
    // The timer must have been started with the remaining time, not merely shown with its finished
    // text.
    EXPECT_NE(shown, UpgradeTimerScript::FinishedText);
    EXPECT_TRUE(countDown(*panel).getComponent<UpgradeTimerScript>()->updateTimer);

    // A second reply to the same tab with zero time must hide a count-down that is already
    // running.
    daily->OnGetLeaderboardDataReady(replyOf({1}, platform::TimeSpan()));
    EXPECT_FALSE(countDown(*panel).activeSelf()) << "no time left hides the count-down";
}

TEST_F(LeaderboardTest, TheSentenceAndPrizesFollowTheBoardType) {
    LeaderboardGifts gifts;
    gifts.hourlyGifts = {3, 2, 1};
    gifts.eventGifts = {9, 8}; // short lists give 0
    // A fixed moment, so that the end can be compared exactly: 60 s after ten o'clock.
    const platform::DateTime now = platform::DateTime::fromCivil(2026, 12, 27, 10, 0, 0);
    struct Case {
        LeaderboardType type;
        int eventId;
        std::string sentence;
        std::vector<int> prizes;
    };
    // The event id matters for the event board alone: with 4 the challenge is running and the
    // sentence tells the time to its end, with 0 it announces the final ranks of the last one. The
    // all-time board has no prizes, and the weekly list is left empty, so both give zeros.
    for (const Case& c : std::vector<Case>{{LeaderboardType::HOURLY, 0, "زمان باقی مانده تا اهدای جوایز:", {3, 2, 1}},
                                           {LeaderboardType::ALLTIME, 4, "زمان باقی مانده تا اهدای جوایز:", {0, 0, 0}},
                                           {LeaderboardType::EVENT, 4, "زمان باقی مانده تا اتمام چالش:", {9, 8, 0}},
                                           {LeaderboardType::EVENT, 0, "رتبه های نهایی چالش قبل:", {9, 8, 0}},
                                           {LeaderboardType::WEEKLY, 0, "زمان باقی مانده تا اهدای جوایز:", {0, 0, 0}}}) {
        const TheLeaderboard b = LeaderboardManager::convert(replyOf({2, 1}, platform::TimeSpan::fromSeconds(60)), c.type, c.eventId, &gifts, now);
        EXPECT_EQ(b.remainingTimeSentence, c.sentence);
        EXPECT_EQ((std::vector<int>{b.goldPrize, b.silverPrize, b.bronzePrize}), c.prizes);
        ASSERT_TRUE(b.leaderboardDateTimeEnd);
        EXPECT_EQ(*b.leaderboardDateTimeEnd, now + platform::TimeSpan::fromSeconds(60));
    }
    // Shows two things at once: missing gifts are accepted, and zero remaining time gives no end
    // at all rather than an end that equals now.
    EXPECT_FALSE(LeaderboardManager::convert(replyOf({1}, platform::TimeSpan()), LeaderboardType::DAILY, 0, nullptr, now).leaderboardDateTimeEnd);
}

TEST_F(LeaderboardTest, ATabDrawsTheServersBoardAndOnlyTheReplyToItsLatestRequest) {
    connect();
    LeaderboardPanel* panel = showTab();
    LeaderboardManager* daily = tab(*panel, LeaderboardType::DAILY);
    // The tab has sent its request on opening and no reply has been pumped in yet.
    EXPECT_TRUE(panel->loadingImage->activeSelf());
    ASSERT_TRUE(pump([&] { return !rows(*daily).empty(); }));
    EXPECT_FALSE(panel->loadingImage->activeSelf());
    // 3 + 6 + 12 = 21 rows.
    EXPECT_EQ(bands(*daily), "G(1500)3_S(800)6_B(400)12") << "twenty bots and the account";
    EXPECT_TRUE(countDown(*panel).activeSelf()) << "the day's remaining time";
    const auto asked = receivedOf<GetLeaderboardArgs>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Type, LeaderboardType::DAILY);
    // The own row is found by id, since its place depends on the server's data.
    bool ownGreen = false;
    for (platform::GameObject* row : rows(*daily))
        if (row->getComponent<LbItem>()->playerId == props->player->id) ownGreen = textOf(*row, "Rank")->color.r < 0.5f;
    EXPECT_TRUE(ownGreen);

    // Weekly, away and back before any reply: the reply to the first opening is not stacked on the second.
    choose(*panel, LeaderboardType::WEEKLY);
    choose(*panel, LeaderboardType::MONTHLY);
    choose(*panel, LeaderboardType::WEEKLY);
    LeaderboardManager* weekly = tab(*panel, LeaderboardType::WEEKLY);
    // Four requests in all: the daily one from the opening, then weekly, monthly and weekly again.
    ASSERT_TRUE(pump([&] { return receivedOf<GetLeaderboardArgs>().size() == 4 && !rows(*weekly).empty(); }));
    // Ten more frames, one for each call, give a late reply the chance to be drawn before the rows
    // are counted.
    for (int i = 0; i < 10; ++i) pump([] { return true; });
    // 3 + 6 + 32 = 41; a reply stacked on another would double that.
    EXPECT_EQ(rows(*weekly).size(), 41u);
    EXPECT_EQ(bands(*weekly), "G(5000)3_S(2500)6_B(1000)32");
    // The monthly tab was left before its reply came, so that reply must not be drawn into the
    // hidden list.
    EXPECT_EQ(rows(*tab(*panel, LeaderboardType::MONTHLY)).size(), 0u);

    choose(*panel, LeaderboardType::ALLTIME);
    LeaderboardManager* total = tab(*panel, LeaderboardType::ALLTIME);
    ASSERT_TRUE(pump([&] { return !rows(*total).empty(); }));
    // The same limit of 50 as above, 3 + 6 + 41, and no separators because this board has no
    // prizes.
    EXPECT_EQ(bands(*total), "3_6_41_");
    EXPECT_FALSE(countDown(*panel).activeSelf()) << "the all-time board never ends";
}

TEST_F(LeaderboardTest, AMenuOpenedOnTheEventBoardSendsNothingForTheDailyTab) {
    connect();
    auto* common = platform::GameObject::create("Common")->addComponent<MenuAndGameplayCommonThings>();
    engine->step();
    // Set before the tab is built, because the panel decides on opening whether to ask for the
    // daily board.
    common->tabToOpenInMenu = MenuTab::LEADERBOARD_EVENT;
    LeaderboardPanel* panel = showTab();
    // No loading picture is the first sign that the daily request was held back; the single EVENT
    // request below confirms it.
    EXPECT_FALSE(panel->loadingImage->activeSelf());
    choose(*panel, LeaderboardType::EVENT);
    ASSERT_TRUE(pump([&] { return !rows(*tab(*panel, LeaderboardType::EVENT)).empty(); }));
    const auto asked = receivedOf<GetLeaderboardArgs>();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Type, LeaderboardType::EVENT);
    // The fixture leaves the current event id at 0, so the board is that of the previous
    // challenge.
    EXPECT_EQ(textOf(*panel->remainingTimeToGetPrize, "Sentence")->text(), "رتبه های نهایی چالش قبل:");
}

TEST_F(LeaderboardTest, TheBoardIsDrawn) {
    // Ids start at 100, so 102 has rank 3 and the green own rank appears among the gold rows.
    props->player->id = 102;
    LeaderboardPanel* panel = showTab();
    GetLeaderboardRes res = replyOf(ranksUpTo(12));
    // Persian and Latin names alternate, so the picture shows text of both directions in
    // neighbouring rows. There must be twelve, one for each rank.
    const char* names[] = {"سارا", "Kavir", "آرش", "Toofan", "مهسا", "Dena", "پارسا", "Nasim", "یلدا", "Golnar", "بابک", "Shahab"};
    for (std::size_t i = 0; i < 12; ++i) (*res.Leaderboard)[i]->Username = names[i];
    tab(*panel, LeaderboardType::DAILY)->OnGetLeaderboardDataReady(res);
    engine->step();
    engine->step();
    std::filesystem::create_directories(DUNEFORGE_SCREENS_DIR);
    renderer->renderFrame();
    EXPECT_TRUE(renderer->saveScreenshot(std::string(DUNEFORGE_SCREENS_DIR) + "/lead_leaderboard_daily.png"));
    // Scrolled down to the bronze band.
    auto* scroll = tab(*panel, LeaderboardType::DAILY)->viewport->getComponent<platform::ScrollView>();
    ASSERT_TRUE(scroll);
    // 0 is the bottom of the list and 1 would be the top. The frame after it lets the new position
    // take effect before drawing.
    scroll->setVerticalNormalizedPosition(0);
    engine->step();
    renderer->renderFrame();
    EXPECT_TRUE(renderer->saveScreenshot(std::string(DUNEFORGE_SCREENS_DIR) + "/lead_leaderboard_daily_bronze.png"));
}

} // namespace
