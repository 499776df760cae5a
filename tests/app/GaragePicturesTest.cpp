// Draws the garage, the armory and the battle tab's carousel in their main states and writes each as a
// PNG into build/screens/, to be looked at.
#include "GarageFixture.h"

#include "menu/ArmoryPanel.h"
#include "menu/BattlePanel.h"
#include "screens/GarageTank.h"
#include "screens/PrivacyPolicy.h"

#include "platform/core/Time.h"
#include "platform/ui/ScrollView.h"

namespace {

using namespace common::duneforge;

// Brings the garage, the armory and the battle carousel into their main states and saves a picture
// of each, without comparing it to anything. Layouts open through open(), which also clears the
// privacy panel away, and settleAndDraw() lets animations finish before drawing. Some states come
// from the server's replies, while upgrade rows are fed straight into the panel, because waiting
// for real upgrades would be slow.
class GaragePicturesTest : public GarageFixture {
protected:
    // The client at the menu with the first-start privacy panel closed.
    platform::GameObject* open(const char* path) {
        // The layout may be null when the menu was not reached; it is passed on for the caller to
        // assert. The step afterwards lets the destroyed panels disappear before the first
        // picture.
        platform::GameObject* layout = openLayout(path);
        for (PrivacyPolicy* p : platform::findObjectsOfType<PrivacyPolicy>(true)) platform::destroy(&p->gameObject());
        step(1.0 / 60);
        return layout;
    }
    // Lets the tweens end and draws.
    void settleAndDraw(const std::string& file) {
        // 40 frames at 1/60 s are about two thirds of a second.
        for (int i = 0; i < 40; ++i) step(1.0 / 60);
        picture(file);
    }
    GarageTank* model() { return panel->createdTank ? panel->createdTank->getComponent<GarageTank>() : nullptr; }
};

TEST_F(GaragePicturesTest, TheGarageInItsStates) {
    tab = open("Screens/Menu/GarageTab");
    ASSERT_NE(tab, nullptr);
    panel = tab->getComponent<GaragePanel>();
    ASSERT_TRUE(pump([this] { return panel->tankStateQueue().empty(); }));
    for (int i = 0; i < 40; ++i) step(1.0 / 60);
    for (float angle : {0.0f, 60.0f}) {
        ASSERT_NE(model(), nullptr);
        // The model turns by itself, so it is stopped before the angle is set. The picture is then
        // taken without further steps, which keeps the view the same in every run.
        model()->rotationSpeed = 0;
        model()->setAngle(angle);
        picture(fmt::format("garage_garage_model_{}.png", static_cast<int>(angle)));
    }

    // One row of each button: a running upgrade with its timer, a claim, and a level gate.
    const platform::DateTime now = platform::Time::utcNow();
    panel->setFiller(TankPartState{TankPart::FUEL, 5, TankPartUpgradeState::PENDING, now + platform::TimeSpan::fromParts(0, 1, 12, 40)});
    panel->setFiller(TankPartState{TankPart::ARMOR, 6, TankPartUpgradeState::READY, now});
    settleAndDraw("garage_garage_pending.png");
    // The player's record is raised along with the row's state so that the two agree on motor
    // level 12.
    record(0)->MotorLevel = 12;
    panel->setFiller(TankPartState{TankPart::MOTOR, 12, TankPartUpgradeState::NOT_STARTED, now});
    panel->setFiller(TankPartState{TankPart::ARMOR, 6, TankPartUpgradeState::NOT_STARTED, now});
    settleAndDraw("garage_garage_upgrade_and_gate.png");

    // The callback is empty because nobody confirms here; the panel is closed by hand after the
    // picture.
    panel->showAreYouSurePanel(12, GameResource::GEM, "همین حالا تحویل بگیر!", "", [] {});
    settleAndDraw("garage_garage_confirm.png");
    panel->areYouSurePanel->setActive(false);

    panel->ShowTank(2); // not owned, priced in gems
    // The rows depend on the server's tank state, so drawing waits until no request for it is
    // outstanding.
    ASSERT_TRUE(pump([this] { return panel->tankStateQueue().empty(); }));
    settleAndDraw("garage_garage_purchase.png");
    panel->ShowTank(4); // level-locked
    ASSERT_TRUE(pump([this] { return panel->tankStateQueue().empty(); }));
    settleAndDraw("garage_garage_level_lock.png");
}

TEST_F(GaragePicturesTest, TheArmoryAndTheBattleCarousel) {
    platform::GameObject* armory = open("Screens/Menu/ArmoryTab");
    ASSERT_NE(armory, nullptr);
    settleAndDraw("garage_armory_list.png");
    armory->getComponent<ArmoryPanel>()->scrollRect->setVerticalNormalizedPosition(0.5f);
    settleAndDraw("garage_armory_scrolled.png");
    // The parent is the canvas that loadLayout made for this copy. Destroying only the tab would
    // leave an empty canvas at the same sorting order as the carousel's.
    platform::destroy(&armory->transform().parent()->gameObject());
    step(1.0 / 60);
    ASSERT_TRUE(pump([this] { return !hub.loadingShown(); }));

    platform::GameObject* carousel = loadLayout("Screens/Menu/BattleCarousel");
    ASSERT_NE(carousel, nullptr);
    auto* battle = carousel->getComponent<BattlePanel>();
    if (GarageTank* t = battle->createdTank ? battle->createdTank->getComponent<GarageTank>() : nullptr) t->rotationSpeed = 0;
    settleAndDraw("garage_battle_carousel.png");
    // The account owns two tanks, so the first call shows the second tank and the next one the
    // garage slot.
    battle->NextTank();
    battle->NextTank();
    settleAndDraw("garage_battle_garage_slot.png");
}

} // namespace
