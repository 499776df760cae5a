/*
 * Checks when a red dot shows, given the player's coins, level, chests, shells and upgrades. A
 * test puts that state into the player data, makes a dot of some type and steps the engine, which
 * runs the dot's first check; the result is read from whether its Image is enabled. Further tests
 * cover the repeated check, pausing, deactivation and dots declared in JSON layouts. State has to
 * be in place before the step that should see it.
 */
#include "../data/PlayerStateFixture.h"

#include "screens/RedDotNotifScript.h"
#include "screens/RedDotNotif_DailyReward.h"
#include "screens/ScreenComponents.h"

#include "platform/ui/Image.h"
#include "platform/ui/UiLayout.h"

#include <fmt/format.h>

#include <functional>

namespace {

using common::duneforge::MenuLootbox;
using common::duneforge::MenuLootboxState;
using common::duneforge::PlayerTankData;
using common::duneforge::TankPartUpgradeState;
using Type = RedDotNotifType;

constexpr auto NOT_STARTED = MenuLootboxState::NOT_STARTED;
constexpr auto PENDING = MenuLootboxState::PENDING;
constexpr auto READY = MenuLootboxState::READY;

// Every part step costs 100 coins from level 0; the motor's first step needs level 3.
std::string upgradeConfig() {
    std::string steps;
    // The comma goes before every entry but the first, which keeps the JSON array valid. Doubled
    // braces are fmt's way of writing a literal one.
    for (int i = 0; i < 5; ++i) steps += fmt::format("{}{{\"levelNeeded\": 0, \"coins\": 100}}", i ? "," : "");
    // The index in levelXps is the level: 300 XP reaches level 3, which is what the motor's single
    // step asks for.
    return fmt::format(R"({{"levelXps": [0, 100, 200, 300, 400],
        "tankUpgrade": {{"upgradeCosts": [{}], "motorUpgradeCosts": [{{"levelNeeded": 3, "coins": 100}}]}}}})", steps);
}

class RedDotNotifTest : public PlayerStateFixture {
protected:
    void SetUp() override {
        PlayerStateFixture::SetUp();
        configure(upgradeConfig());
        // The tank is both owned and current under id 2, so the upgrade rules find the tank they
        // are asked about.
        PlayerTankData tank;
        tank.TankID = 2;
        player().currentTankId = 2;
        player().playerTanksData = {tank};
    }
    void TearDown() override {
        // The query is static, so it would carry over into later tests.
        RedDotNotif_DailyReward::readyQuery = {};
        PlayerStateFixture::TearDown();
    }

    // A level-0 player with no coins, no chests, nothing unlocked or ready.
    void baseline() {
        // The middle argument is the coins, as the coins helper below uses it. XP is not reset
        // here; the table test does that itself before each case.
        props->syncResources(0, 0, 0);
        player().recentlyUnlockedShell = nullptr;
        player().isFreeChestReady = false;
        player().menuLootboxes.clear();
        player().armorUpgradeState = player().motorUpgradeState = player().fuelUpgradeState = TankPartUpgradeState::NOT_STARTED;
        RedDotNotif_DailyReward::readyQuery = {};
    }
    // Replaces the whole list, so a state's position in the braces is its slot number: {PENDING,
    // READY} has the ready chest in slot 1.
    void chests(std::initializer_list<MenuLootboxState> states) {
        player().menuLootboxes.clear();
        for (MenuLootboxState s : states) {
            MenuLootbox box;
            box.State = s;
            player().menuLootboxes.push_back(box);
        }
    }
    void unlocked(int shellId) {
        // Only the id is filled in, which is what the NEW_SHELL cases compare with the dot's
        // parameter.
        player().recentlyUnlockedShell = std::make_shared<AbsShell>();
        player().recentlyUnlockedShell->id = shellId;
    }
    // The fields are set after the component is added, so they count only if no engine step comes
    // in between.
    RedDotNotifScript* dot(Type type, int parameter = 0, bool once = false) {
        auto* object = platform::GameObject::create("RedDot");
        object->addComponent<platform::Image>();
        auto* script = object->addComponent<RedDotNotifScript>();
        script->type = type;
        script->intParameter = parameter;
        script->doNotCheckInLoop = once;
        return script;
    }
    // A hidden dot keeps its object active and only has its Image disabled. That matters because
    // deactivating the object ends the checks.
    static bool shown(const RedDotNotifScript& d) { return d.getComponent<platform::Image>()->enabled(); }
};

TEST_F(RedDotNotifTest, EveryTypeShowsExactlyWhenItsRuleHolds) {
    struct Case {
        const char* what;
        Type type;
        int parameter;
        // Runs after baseline, so it sets only what differs from a player with nothing.
        std::function<void()> state;
        bool shows;
    };
    // Returns a function to be run later. The amount is captured by value because the parameter is
    // gone by then.
    const auto coins = [this](int c) { return [this, c] { props->syncResources(0, c, 0); }; };
    // The table pairs cases that lie close together: 150 coins buy a step of 100 while 99 do not,
    // and the same 150 do not help the motor until 300 XP give level 3. An unstarted chest shows a
    // dot only while no other is pending. Slots -1 and 2 of 2 lie outside the list and must be
    // refused, and type 42 matches no rule.
    const std::vector<Case> cases = {
        {"battle tab, whatever the account", Type::BATTLE_BUTTON, 0, [this] { unlocked(3); player().isFreeChestReady = true; }, false},
        {"armoury with a new shell", Type::ARMORY_BUTTON, 0, [this] { unlocked(3); }, true},
        {"armoury with none", Type::ARMORY_BUTTON, 0, [] {}, false},
        {"garage, a part affordable", Type::GARAGE_BUTTON, 0, coins(150), true},
        {"garage, nothing affordable", Type::GARAGE_BUTTON, 0, [] {}, false},
        {"garage, an upgrade ready", Type::GARAGE_BUTTON, 0, [this] { player().fuelUpgradeState = TankPartUpgradeState::READY; }, true},
        {"garage, every part upgrading", Type::GARAGE_BUTTON, 0,
         [this] {
             // 500 coins would pay for a step, so the hidden dot can only come from all three
             // parts being busy.
             props->syncResources(0, 500, 0);
             player().armorUpgradeState = player().motorUpgradeState = player().fuelUpgradeState = TankPartUpgradeState::PENDING;
         },
         false},
        {"shop, free chest ready", Type::SHOP_BUTTON, 0, [this] { player().isFreeChestReady = true; }, true},
        {"shop, no free chest", Type::SHOP_BUTTON, 0, [] {}, false},
        {"daily reward ready", Type::DAILY_REWARD, 0, [] { RedDotNotif_DailyReward::readyQuery = [] { return true; }; }, true},
        {"daily reward not ready", Type::DAILY_REWARD, 0, [] { RedDotNotif_DailyReward::readyQuery = [] { return false; }; }, false},
        {"daily reward before its manager", Type::DAILY_REWARD, 0, [] {}, false},
        {"slot 2 of 2 chests", Type::MENU_LOOTBOX, 2, [this] { chests({READY, READY}); }, false},
        {"slot -1", Type::MENU_LOOTBOX, -1, [this] { chests({READY}); }, false},
        {"no chests", Type::MENU_LOOTBOX, 0, [] {}, false},
        {"ready slot beside a pending one", Type::MENU_LOOTBOX, 1, [this] { chests({PENDING, READY}); }, true},
        {"unstarted slot beside a pending one", Type::MENU_LOOTBOX, 1, [this] { chests({PENDING, NOT_STARTED}); }, false},
        {"unstarted slot, nothing pending", Type::MENU_LOOTBOX, 0, [this] { chests({NOT_STARTED, READY}); }, true},
        {"pending slot", Type::MENU_LOOTBOX, 0, [this] { chests({PENDING}); }, false},
        {"new shell 12 is the unlocked one", Type::NEW_SHELL, 12, [this] { unlocked(12); }, true},
        {"new shell 12, shell 13 unlocked", Type::NEW_SHELL, 12, [this] { unlocked(13); }, false},
        {"new shell 12, none unlocked", Type::NEW_SHELL, 12, [] {}, false},
        {"armour affordable", Type::TANK_ARMOR_UPGRADE, 0, coins(150), true},
        {"armour upgrading", Type::TANK_ARMOR_UPGRADE, 0, [&] { coins(150)(); player().armorUpgradeState = TankPartUpgradeState::PENDING; }, false},
        {"fuel affordable", Type::TANK_FUEL_UPGRADE, 0, coins(150), true},
        {"fuel too dear", Type::TANK_FUEL_UPGRADE, 0, coins(99), false},
        {"motor below its level", Type::TANK_MOTOR_UPGRADE, 0, coins(150), false},
        {"motor at its level", Type::TANK_MOTOR_UPGRADE, 0, [this] { props->syncResources(0, 150, 0); player().playerXp = 300; }, true},
        {"a type with no rule", static_cast<Type>(42), 0, [this] { unlocked(3); }, false},
    };
    for (const Case& c : cases) {
        baseline();
        player().playerXp = 0;
        c.state();
        // The first check has to give the same answer whether or not the dot goes on checking
        // afterwards.
        for (bool once : {true, false}) {
            RedDotNotifScript* d = dot(c.type, c.parameter, once);
            d->getComponent<platform::Image>()->setEnabled(!c.shows); // the first check must set it
            engine->step();
            EXPECT_EQ(shown(*d), c.shows) << c.what << (once ? " (once)" : " (loop)");
            // Asked directly, the check returns its result as well as applying it to the image.
            EXPECT_EQ(d->checkToShowRedDotNotif(), c.shows) << c.what;
            // The step completes the destruction, so no dot of this case is still checking when
            // the next one changes the player.
            platform::destroy(&d->gameObject());
            engine->step();
        }
    }
}

TEST_F(RedDotNotifTest, TheLoopChecksEveryRateAndPauseHoldsTheLastState) {
    baseline();
    RedDotNotifScript* d = dot(Type::SHOP_BUTTON);
    engine->step();
    ASSERT_FALSE(shown(*d));

    player().isFreeChestReady = true;
    // The first check ran in the step above, so the next is due one full rate later. This stops
    // 0.1 seconds before it, and the next 0.2 pass it.
    engine->stepSeconds(RedDotNotifScript::DefaultLoopRate - 0.1);
    EXPECT_FALSE(shown(*d)) << "checked before its rate";
    engine->stepSeconds(0.2);
    EXPECT_TRUE(shown(*d));

    d->setPauseCheck(true);
    player().isFreeChestReady = false;
    // Long enough for several checks, so a dot that ignored the pause would have hidden by now.
    engine->stepSeconds(3 * RedDotNotifScript::DefaultLoopRate);
    EXPECT_TRUE(shown(*d)) << "a paused dot keeps its last state";
    d->setPauseCheck(false);
    engine->step();
    EXPECT_FALSE(shown(*d)) << "checks in the frame after the pause ends";

    // A dot that checks once follows its data only when its owner asks.
    RedDotNotifScript* once = dot(Type::SHOP_BUTTON, 0, true);
    // Uses up the single automatic check while the free chest is still counted as ready or not
    // from above; the data changes only afterwards.
    engine->step();
    player().isFreeChestReady = true;
    engine->stepSeconds(3 * RedDotNotifScript::DefaultLoopRate);
    EXPECT_FALSE(shown(*once));
    EXPECT_TRUE(once->checkToShowRedDotNotif());
    EXPECT_TRUE(shown(*once));
}

TEST_F(RedDotNotifTest, HidingTheDotEndsItsLoopForGood) {
    baseline();
    RedDotNotifScript* d = dot(Type::SHOP_BUTTON);
    engine->step();
    // Deactivation stops the loop and activation does not start it again, so an owner that hides a
    // dot this way gets no more automatic updates from it.
    d->gameObject().setActive(false);
    engine->step();
    d->gameObject().setActive(true);
    player().isFreeChestReady = true;
    engine->stepSeconds(3 * RedDotNotifScript::DefaultLoopRate);
    EXPECT_FALSE(shown(*d));
}

TEST_F(RedDotNotifTest, LayoutsDeclareDotsWithTheirTypeAndParameter) {
    // The layout below names "RedDotNotifScript" as a string, which the builder can resolve only
    // after registration.
    ScreenComponents::registerAll();
    baseline();
    unlocked(12);
    // Takes the settings by value and adds the component type, so each caller writes only the
    // fields it wants to test.
    auto node = [](nlohmann::json dot) {
        dot["type"] = "RedDotNotifScript";
        return nlohmann::json{{"name", "Card"}, {"image", {{"sprite", "UI/Kit/RedDot"}}}, {"components", {dot}}};
    };
    // The type is given by name, and parameter 12 matches the shell unlocked above, so the dot has
    // to show after one step.
    platform::GameObject* card = platform::UiLayout::build(node({{"notifType", "NEW_SHELL"}, {"intParameter", 12}, {"loopRate", 5}}));
    ASSERT_NE(card, nullptr);
    auto* d = card->getComponent<RedDotNotifScript>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->type, Type::NEW_SHELL);
    EXPECT_FLOAT_EQ(d->loopRate, 5);
    engine->step();
    EXPECT_TRUE(shown(*d));

    // The type may also be given as a number: 3 is SHOP_BUTTON.
    platform::GameObject* byNumber = platform::UiLayout::build(node({{"notifType", 3}, {"doNotCheckInLoop", true}}));
    ASSERT_NE(byNumber, nullptr);
    EXPECT_EQ(byNumber->getComponent<RedDotNotifScript>()->type, Type::SHOP_BUTTON);
    EXPECT_TRUE(byNumber->getComponent<RedDotNotifScript>()->doNotCheckInLoop);

    // "SHOP" is not a type name. The whole layout is refused with null instead of building a card
    // whose dot has some default type.
    EXPECT_EQ(platform::UiLayout::build(node({{"notifType", "SHOP"}})), nullptr);
    log.errors.clear();
}

} // namespace
