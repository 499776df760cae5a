/*
 * Plays chest rewards on a small screen built from JSON and checks them as time is stepped by
 * hand. A lootbox is first turned into an ordered list of items; the list goes to the fly-out
 * component, which creates an object for each item and moves it from the chest to its marker. The
 * fixture hooks the component's start callback and keeps item index and engine time in a shared
 * list, which the timing tests read. The same component also serves as the host for the watchdog
 * that reports an opening that takes too long.
 */
#include "Lootboxes.h"
#include "../data/PlayerStateFixture.h"

#include "screens/OpeningWatchdog.h"
#include "screens/RewardFlyOut.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Frontend.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace {

using common::duneforge::Lootbox;
using Kind = RewardItem::Kind;

class RewardFlyOutTest : public PlayerStateFixture {
protected:
    void SetUp() override {
        PlayerStateFixture::SetUp();
        // The base fixture has to be set up first, because the frontend is built on its engine.
        frontend.emplace(*engine);
        // A chest screen: the items' container and a row of two markers, 200 units apart.
        screen = platform::UiLayout::build(nlohmann::json::parse(R"({
            "name": "ChestScreen", "canvas": {"referenceResolution": [1280, 720]},
            "children": [
              {"name": "Chest", "rect": {"pos": [0, -200], "size": [200, 200]}},
              {"name": "Items"},
              {"name": "Places", "children": [
                {"name": "P0", "rect": {"pos": [200, 100], "size": [10, 10]}},
                {"name": "P1", "rect": {"pos": [0, 100], "size": [10, 10]}}
              ]}
            ]})"));
        ASSERT_NE(screen, nullptr);
        // This equals the reference resolution, so the layout is tested without any scaling.
        screen->getComponent<platform::Canvas>()->setScreenSize({1280, 720});
        flyOut = screen->addComponent<RewardFlyOut>();
        flyOut->itemsParent = &screen->transform().find("Items")->gameObject();
        flyOut->places = &screen->transform().find("Places")->gameObject();
        // Keeps the order and the engine time of each start, so that tests can compare the gaps
        // between items.
        flyOut->onItem = [this](int k) { started.push_back({k, engine->time()}); };
        engine->step();
    }
    void TearDown() override {
        // Reverse order of SetUp: the frontend was built on the base fixture's engine, so it goes
        // first.
        frontend.reset();
        PlayerStateFixture::TearDown();
    }
    platform::Vector2 place(int i) { return flyOut->places->transform().getChild(i)->position(); }
    platform::Vector2 chestAt() { return screen->transform().find("Chest")->position(); }

    // Optional because the engine it needs exists only once the base SetUp has run.
    std::optional<platform::Frontend> frontend;
    platform::GameObject* screen = nullptr;
    RewardFlyOut* flyOut = nullptr;
    std::vector<std::pair<int, double>> started;
};

TEST_F(RewardFlyOutTest, AChestGivesItsResourcesThenItsShellsInMapOrder) {
    // Amounts of zero give no item, so coins and tickets are absent here. A lootbox pair holds the
    // shell's key and then its count, while an item holds the count first: {12, 2} becomes {Shell,
    // 2, 12}. Shell 12 stays ahead of shell 6, so the given order is kept and not sorted.
    EXPECT_EQ(RewardItem::itemsOf(lootboxOf(0, 3, 0, {{12, 2}, {6, 5}})),
              (std::vector<RewardItem>{{Kind::Gem, 3, 0}, {Kind::Shell, 2, 12}, {Kind::Shell, 5, 6}}));
    EXPECT_EQ(RewardItem::itemsOf(lootboxOf(10, 2, 1, {})),
              (std::vector<RewardItem>{{Kind::Coin, 10, 0}, {Kind::Gem, 2, 0}, {Kind::Ticket, 1, 0}}));
    // With false as the second argument the coins, gem and ticket amounts are left out and just
    // the shells remain.
    EXPECT_EQ(RewardItem::itemsOf(lootboxOf(10, 2, 1, {{6, 1}}), false), (std::vector<RewardItem>{{Kind::Shell, 1, 6}}));
    // A negative amount is treated like zero and gives no item.
    EXPECT_TRUE(RewardItem::itemsOf(lootboxOf(0, -1, 0, {})).empty());
}

TEST_F(RewardFlyOutTest, ItemsLeaveTheChestOneByOneToTheirPlacesAndExtrasGoOnAlongTheRow) {
    int done = 0;
    const double t0 = engine->time();
    // With these timings the items start at 0.4, 0.8 and 1.2 s, and the last one lands at 1.6 s.
    flyOut->play(RewardItem::itemsOf(lootboxOf(0, 3, 0, {{12, 2}, {6, 5}})), chestAt(),
                 {.startDelay = 0.4f, .interval = 0.4f, .moveDuration = 0.4f, .scaleDuration = 0.4f}, [&] { ++done; });
    EXPECT_TRUE(flyOut->items().empty()) << "nothing before the start delay";
    // 0.45 s lies after the first start and before the second, and the first item is just 0.05 s
    // into its 0.4 s of scaling, so it must still be smaller than full size.
    engine->stepSeconds(0.45);
    ASSERT_EQ(flyOut->items().size(), 1u);
    platform::GameObject& first = *flyOut->items()[0];
    EXPECT_EQ(first.transform().find("Amount")->gameObject().getComponent<platform::Text>()->text(), "3");
    EXPECT_LT(first.transform().localScale().x, 1.f);

    // Brings the total to 1.95 s, past the last landing at 1.6 s, so the finish callback must have
    // run exactly once.
    engine->stepSeconds(1.5);
    ASSERT_EQ(flyOut->items().size(), 3u);
    ASSERT_EQ(started.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(started[k].first, k);
        // The tolerance leaves room for a start that falls on the first frame after its due time.
        EXPECT_NEAR(started[k].second - t0, 0.4 + 0.4 * k, 0.02);
    }
    EXPECT_EQ(done, 1);
    // Items stay in the list after they land, so their final positions can still be read.
    const auto pos = [&](int k) { return flyOut->items()[static_cast<std::size_t>(k)]->transform().position(); };
    for (int k = 0; k < 2; ++k) {
        EXPECT_NEAR(pos(k).x, place(k).x, 0.5) << k;
        EXPECT_NEAR(pos(k).y, place(k).y, 0.5) << k;
    }
    // Beyond the two markers the row goes on by their spacing.
    EXPECT_NEAR(pos(2).x, place(1).x + (place(1).x - place(0).x), 0.5);
    // P0 is at x 200 and P1 at x 0, so the third item belongs at -200 in layout units. Both
    // markers share one height, so y does not change.
    EXPECT_NEAR(pos(2).y, place(1).y, 0.5);
    EXPECT_FLOAT_EQ(flyOut->items()[2]->transform().localScale().x, 1.f);
    // A shell shows its menu picture.
    EXPECT_TRUE(flyOut->items()[1]->transform().find("Icon")->gameObject().getComponent<platform::Image>()->sprite);
}

TEST_F(RewardFlyOutTest, WithoutAnIntervalEveryItemStartsInTheSameFrame) {
    // The gem amount is zero, which leaves three items: coins, ticket and shell. Interval and
    // durations keep their defaults.
    flyOut->play(RewardItem::itemsOf(lootboxOf(5, 0, 1, {{12, 2}})), chestAt(), {.waitFrame = true});
    EXPECT_TRUE(flyOut->items().empty()) << "waits a frame";
    engine->step();
    ASSERT_EQ(started.size(), 3u);
    EXPECT_EQ(started[0].second, started[2].second);
    // Half a second is past the 0.4 s of scaling but short of the 0.8 s of moving. The 0.4 s added
    // below makes 0.9 s, past both.
    engine->stepSeconds(0.5);
    EXPECT_FLOAT_EQ(flyOut->items()[0]->transform().localScale().x, 1.f) << "scaled in 0.4 s";
    EXPECT_GT(std::abs(flyOut->items()[0]->transform().position().y - place(0).y), 0.5f) << "still moving (0.8 s)";
    engine->stepSeconds(0.4);
    EXPECT_NEAR(flyOut->items()[0]->transform().position().y, place(0).y, 0.5);
}

TEST_F(RewardFlyOutTest, ItemsCanBeCopiesOfTheScreensOwnTemplates) {
    // A shell template: an image then a label; a gem template: a label only. Both hidden.
    auto* shellTemplate = platform::GameObject::create("ShellCount", &screen->transform());
    platform::GameObject::create("Picture", &shellTemplate->transform())->addComponent<platform::Image>();
    platform::GameObject::create("Count", &shellTemplate->transform())->addComponent<platform::Text>();
    shellTemplate->setActive(false);
    auto* gemTemplate = platform::GameObject::create("GemCount", &screen->transform());
    platform::GameObject::create("Amount", &gemTemplate->transform())->addComponent<platform::Text>();
    gemTemplate->setActive(false);
    // The coin template is left unset on purpose, so the 7 coins in the lootbox below must produce
    // no object.
    flyOut->makeItem = RewardFlyOut::copiesOf({.gem = gemTemplate, .shell = shellTemplate});

    flyOut->play(RewardItem::itemsOf(lootboxOf(7, 3, 0, {{12, 2}})), chestAt(), {});
    engine->step();
    ASSERT_EQ(flyOut->items().size(), 2u) << "no coin template: the coins are skipped";
    platform::GameObject& gem = *flyOut->items()[0];
    // A copy of a hidden template has to be switched on, and it hangs under the items' container
    // although the template itself sits directly under the screen.
    EXPECT_TRUE(gem.activeSelf());
    EXPECT_EQ(gem.transform().parent(), &flyOut->itemsParent->transform());
    EXPECT_EQ(gem.getComponentInChildren<platform::Text>()->text(), "3");
    platform::GameObject& shell = *flyOut->items()[1];
    EXPECT_EQ(shell.getComponentInChildren<platform::Text>()->text(), "2");
    EXPECT_TRUE(shell.getComponentInChildren<platform::Image>()->sprite);
    EXPECT_FALSE(shellTemplate->activeSelf()) << "the template stays as it was";
}

TEST_F(RewardFlyOutTest, TheWatchdogReportsOnlyAStallFromItsLastRestart) {
    // The limit is not passed in, so the default of 15 seconds fills the {0} in the message.
    OpeningWatchdog watchdog("Opening WinLootbox took more than {0} seconds.");
    EXPECT_EQ(watchdog.message(), "Opening WinLootbox took more than 15 seconds.");
    watchdog.restart(*flyOut);
    engine->stepSeconds(10);
    watchdog.restart(*flyOut); // a second tap
    // 20 s have passed since the first restart but 10 s since the second. A report here would mean
    // that the earlier wait had not been replaced.
    engine->stepSeconds(10);
    EXPECT_TRUE(analytics->events.empty());
    // Now 15.1 s after the second restart, just over the limit, so a single report is due.
    engine->stepSeconds(5.1);
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_NE(analytics->events[0].find("Opening WinLootbox took more than 15 seconds."), std::string::npos)
        << analytics->events[0];

    watchdog.restart(*flyOut);
    // Stopping cancels the wait; 16 s would otherwise be enough for a second report.
    watchdog.stop();
    engine->stepSeconds(16);
    EXPECT_EQ(analytics->events.size(), 1u);

    watchdog.restart(*flyOut);
    // The wait was started with a component of this screen, so hiding the screen must end it
    // without a call to stop.
    screen->setActive(false); // the screen closes
    engine->stepSeconds(16);
    EXPECT_EQ(analytics->events.size(), 1u);
}

} // namespace
