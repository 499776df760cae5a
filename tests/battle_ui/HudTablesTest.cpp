/*
 * Checks the numbers and labels that the battle HUD derives, in two groups. The first calls static
 * functions with tables of inputs and needs no scene: timer text, bar fractions, mirrored angles,
 * screen shifts and weapon sink names. The second starts the real HUD and reads its widgets after
 * a turn count or a team size is given, as the turn counter, the turbo look and the top panel
 * depend on the built scene.
 */
#include "HudFixture.h"

#include "battle_ui/GameplayUpPanel.h"
#include "battle_ui/TankUiController.h"
#include "services/MusicManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using namespace common::duneforge;

// Fractions of a second are dropped and not rounded, so 119.99 still reads 1:59 and 75.9 is 75
// seconds, or 1:15. Negative time reads as zero.
TEST(HudTables, TheTimerShowsWholeMinutesAndSecondsNeverBelowZero) {
    const std::pair<float, const char*> cases[] = {{0.4f, "0:00"}, {60, "1:00"},  {119.99f, "1:59"}, {75.9f, "1:15"},
                                                   {9.5f, "0:09"}, {-3, "0:00"}, {600, "10:00"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(UIManagerGameplay::turnTimerLabel(seconds), text) << seconds;
}

TEST(HudTables, TheBarsShowASliverForALivingTankAndTheArmourBackingLeads) {
    // A living tank never falls below 0.05 of the bar: 4.9 of 100 would be 0.049 and is raised to
    // 0.05. Health of 0 or less gives an empty bar, so the sliver tells a living tank from a dead
    // one.
    const std::tuple<float, float, float> health[] = {{4.9f, 100, 0.05f}, {5, 100, 0.05f}, {0, 100, 0},
                                                      {-2, 100, 0},       {50, 100, 0.5f}, {100, 100, 1}};
    for (auto [h, max, fraction] : health) EXPECT_FLOAT_EQ(TankUiController::healthFraction(h, max), fraction) << h;
    EXPECT_FLOAT_EQ(TankUiController::healthFraction(50, 0), 1) << "a kind without max health shows full, not infinity";
    // The backing runs 0.02 ahead of the armour, so 0.5 becomes 0.52. A fraction as small as 0.02
    // gets no lead, and an empty bar stays empty.
    EXPECT_FLOAT_EQ(TankUiController::armorBackingFraction(0.5f), 0.52f);
    EXPECT_FLOAT_EQ(TankUiController::armorBackingFraction(0.02f), 0.02f);
    EXPECT_FLOAT_EQ(TankUiController::armorBackingFraction(0), 0);
}

// On side 1 the angle is taken from 180 with its sign kept: 30 becomes 150 and -30 becomes -150.
// The fraction is dropped before mirroring, so 30.9 gives 180 - 30 = 150, where mirroring first
// would give 149. The other sides show the whole degrees unchanged.
TEST(HudTables, ARightSideTankReadsItsAngleMirrored) {
    const std::tuple<float, int, int> cases[] = {{30, 1, 150}, {-30, 1, -150}, {0, 1, 180}, {30.9f, 1, 150},
                                                 {30, -1, 30}, {30, 0, 30},    {-30, -1, -30}};
    for (auto [angle, side, shown] : cases) EXPECT_EQ(TankUiController::shownAngle(angle, side), shown) << angle;
    EXPECT_EQ(TankUiController::degreeAndPowerLabel(80, 45, -1), "45°\n80");
    EXPECT_EQ(TankUiController::degreeAndPowerLabel(80, 45, 1), "135°\n80");
}

TEST(HudTables, TheFloatingBarsShiftInsideTheScreen) {
    // Half a screen of 7 world units, a HUD of half width 1.
    EXPECT_FLOAT_EQ(TankUiController::keepOnScreenShift(0, 1, 7), 0);
    // The right end would be at 6.5 + 1 = 7.5, so the bars move by -0.8: 0.5 to get back inside
    // and 0.3 of extra margin. The left edge has no such margin and moves by exactly 0.5.
    EXPECT_FLOAT_EQ(TankUiController::keepOnScreenShift(6.5f, 1, 7), 7 - 1 - 6.5f - 0.3f);
    EXPECT_FLOAT_EQ(TankUiController::keepOnScreenShift(5, 1, 7), 0);
    EXPECT_FLOAT_EQ(TankUiController::keepOnScreenShift(-6.5f, 1, 7), 0.5f);
    EXPECT_FLOAT_EQ(TankUiController::keepOnScreenShift(-5, 1, 7), 0);
}

// The team size picks the name in battles with strangers and in training, where a size such as 3
// has no name of its own and gives "None". Event and realtime battles use the free currency.
TEST(HudTables, TheWeaponSinkNamesTheModeAndTheCurrency) {
    const std::tuple<GameMode, int, const char*, const char*> cases[] = {
        {GameMode::WithStranger, 1, "1vs1", "WeaponCard"},
        {GameMode::WithStranger, 2, "2vs2", "WeaponCard"},
        {GameMode::WithStranger, 3, "None", "WeaponCard"},
        {GameMode::Training, 1, "1vs1", "WeaponCard"},
        {GameMode::WithFriend, 2, "Friendly_Battle", "WeaponCard"},
        {GameMode::Event, 1, "Weekend_Event_Battle", "FreeWeapon"},
        {GameMode::Realtime, 1, "Real_Time_Battle", "FreeWeapon"}};
    for (auto [mode, count, item, currency] : cases) {
        EXPECT_EQ(UIManagerGameplay::weaponSinkItem(mode, count), item) << static_cast<int>(mode);
        EXPECT_EQ(UIManagerGameplay::weaponSinkCurrency(mode), currency) << static_cast<int>(mode);
    }
}

class HudTurnsTest : public HudFixture {};

TEST_F(HudTurnsTest, TheCounterShowsEachSidesTurnsAndTheLastShotEffect) {
    loadConfig();
    startScene(room(1, -1));
    // The number given counts the turns of both sides, so each side has half of it, rounded up: 7
    // gives 4 and 3 gives 2. From 2 down each side has at most one shot left and the effect is on.
    const std::tuple<int, const char*, bool> cases[] = {{7, "4", false}, {6, "3", false}, {3, "2", false},
                                                        {2, "1", true},  {1, "1", true},  {0, "0", true}};
    for (auto [r, shown, lastShot] : cases) {
        ui->setTurnsNumber(r);
        EXPECT_EQ(ui->turnsCountText->text(), shown) << r;
        EXPECT_EQ(ui->lastShootVfx->activeSelf(), lastShot) << r;
    }
    EXPECT_FALSE(ui->isTurboMode()) << "not a turbo match";
}

TEST_F(HudTurnsTest, TheTurboLookStartsAtItsTurnAndStaysUntilTheBattleEnds) {
    loadConfig(); // turboModeTurn 6
    auto* music = platform::GameObject::create("Music")->addComponent<MusicManager>();
    startScene(room(1, -1));
    // Set after the scene has started, because startScene() fills the details from the room first.
    // The counts 8 and 7 are still above the configured turn 6, so nothing may change yet.
    details->isTurboMode = true;
    ui->setTurnsNumber(8);
    ui->setTurnsNumber(7);
    EXPECT_FALSE(ui->isTurboMode());
    EXPECT_FALSE(ui->turboModeVfx->activeSelf());
    ui->setTurnsNumber(6);
    EXPECT_TRUE(ui->isTurboMode());
    EXPECT_TRUE(ui->turboModeVfx->activeSelf());
    // The music is part of the turbo look: its pitch rises with the effect and has to return to 1
    // when the mode ends.
    EXPECT_FLOAT_EQ(music->audioSource()->pitch(), MusicManager::turboPitch);
    ui->setTurnsNumber(7); // a late count never turns it off
    EXPECT_TRUE(ui->isTurboMode());
    ui->EndTurboMode();
    EXPECT_FALSE(ui->isTurboMode());
    EXPECT_FALSE(ui->turboModeVfx->activeSelf());
    EXPECT_FLOAT_EQ(music->audioSource()->pitch(), 1);
}

// Left slots mirror the right ones, with the same height and the opposite x. With two tanks a side
// the slots shrink from 0.8 to 0.6 and the first pair moves inwards from 438 to 290, which makes
// room for the second pair at 681.
TEST_F(HudTurnsTest, TheTopPanelIsLaidOutForOneOrTwoTanksASide) {
    struct Case {
        int count;
        float turnScale, slotScale;
        platform::Vector2 turn, right1, left1, right2, left2;
        bool second;
    } cases[] = {{1, 1, 0.8f, {0, 0}, {438, 15}, {-438, 15}, {}, {}, false},
                 {2, 0.8f, 0.6f, {0, -28}, {290, 31}, {-290, 31}, {681, 31}, {-681, 31}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        startScene(room(c.count, -1));
        auto* panel = ui->upPanel->getComponent<GameplayUpPanel>();
        ASSERT_TRUE(panel);
        EXPECT_FLOAT_EQ(panel->turn->transform().localScale().x, c.turnScale);
        EXPECT_EQ(panel->turn->anchoredPosition, c.turn);
        EXPECT_FLOAT_EQ(panel->right1->transform().localScale().x, c.slotScale);
        EXPECT_EQ(panel->right1->anchoredPosition, c.right1);
        EXPECT_EQ(panel->left1->anchoredPosition, c.left1);
        EXPECT_TRUE(panel->right1->gameObject().activeSelf());
        EXPECT_EQ(panel->right2->gameObject().activeSelf(), c.second);
        EXPECT_EQ(panel->left2->gameObject().activeSelf(), c.second);
        if (c.second) {
            EXPECT_EQ(panel->right2->anchoredPosition, c.right2);
            EXPECT_EQ(panel->left2->anchoredPosition, c.left2);
        }
        // Each team size needs a freshly built panel, so the scene is closed before the next one
        // starts.
        closeScene();
    }
    EXPECT_FALSE(GameplayUpPanel::layoutFor(3)) << "another team size changes nothing";
}

} // namespace
