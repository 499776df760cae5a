/*
 * Checks the messages that the battle HUD lays over the scene for a while: the notice about a tank
 * or the end of the turns, an event's description and the low motor hint. Each test starts the
 * real HUD scene, calls the HUD's show methods or starts a battle with event data, then steps the
 * engine's time to see when the panel appears or hides.
 */
#include "HudFixture.h"

#include "battle_ui/LowMotorPanel.h"

#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace {

using namespace common::duneforge;

class HudNoticesTest : public HudFixture {
protected:
    std::string noticeText() const {
        // The text sits two levels below the panel, as the first child of its first child, so a
        // change of that nesting in the layout breaks this helper.
        return ui->enemyResignedPanel->transform().getChild(0)->getChild(0)->gameObject().getComponent<platform::Text>()->text();
    }
    // Press and release get a frame each, so the HUD can see the finger held down before it is
    // lifted.
    void fingerDown() {
        platform::Input::pointerDown({640, 300});
        engine->step();
        platform::Input::pointerUp({640, 300});
        engine->step();
    }
};

TEST_F(HudNoticesTest, ASecondNoticeReplacesTheTextAndThePanelStillHidesSixSecondsAfterTheFirst) {
    startScene(room(1, -1));
    ui->showTankResign("Ali");
    EXPECT_TRUE(ui->enemyResignedPanel->activeSelf());
    EXPECT_EQ(noticeText(), "تانک Ali میدان نبرد را ترک کرد!");
    engine->stepSeconds(3);
    ui->showTankDisconneced("Ali", false);
    EXPECT_EQ(noticeText(), "اتصال تانک Ali قطع شد!");
    // Now 6.1 s have passed since the first notice but 3.1 s since the second, so the panel is
    // hidden only if the second one did not restart the wait.
    engine->stepSeconds(3.1f);
    EXPECT_FALSE(ui->enemyResignedPanel->activeSelf());

    const std::pair<std::function<void()>, const char*> texts[] = {
        {[this] { ui->showTankDisconneced("Ali", true); }, "اتصال شما قطع شد!"},
        {[this] { ui->showTurnsFinished(1); }, "نوبت ها تموم شد. تانکی که آسیب کمتری دیده باشه برنده س!"},
        {[this] { ui->showTurnsFinished(2); }, "نوبت ها تموم شد. تیمی که مجموعا آسیب کمتری دیده باشه برنده س!"}};
    for (const auto& [show, text] : texts) {
        show();
        EXPECT_EQ(noticeText(), text);
    }
}

TEST_F(HudNoticesTest, AnEventsDescriptionShowsInItsFirstTwoBattlesOnADevice) {
    platform::PreferenceStore& store = platform::PreferenceStore::current();
    // The stored count outlives closeScene(), so it reads 1, 2 and 2 over the three battles; the
    // third neither shows the panel nor counts further.
    for (int battle = 1; battle <= 3; ++battle) {
        SCOPED_TRACE(battle);
        RoomData r = room(1, -1);
        GameplayEventData event;
        event.ID = 7;
        event.Description = "Only grenades today";
        r.gameplayEventData = event;
        startScene(r);
        engine->stepSeconds(UIManagerGameplay::eventDescriptionDelay + 0.1f);
        EXPECT_EQ(ui->eventDescriptionPanel->activeSelf(), battle <= 2);
        EXPECT_EQ(store.getInt("OpenEvent7"), std::min(battle, 2));
        closeScene();
    }
    RoomData r = room(1, -1);
    GameplayEventData silent;
    silent.ID = 8;
    r.gameplayEventData = silent;
    startScene(r);
    engine->stepSeconds(UIManagerGameplay::eventDescriptionDelay + 0.1f);
    EXPECT_FALSE(ui->eventDescriptionPanel->activeSelf());
    EXPECT_FALSE(store.hasKey("OpenEvent8")) << "an event without description leaves the count alone";
}

TEST_F(HudNoticesTest, TheLowMotorHintRestsAfterItWasHiddenAndIgnoresAnEarlyTouch) {
    startScene(room(1, -1));
    auto* hint = ui->lowMotorPanel->getComponent<LowMotorPanel>();
    ui->showLowMotorPanel();
    ASSERT_TRUE(ui->lowMotorPanel->activeSelf());
    const double shownAt = hint->timeEnabled;
    engine->step();
    ui->showLowMotorPanel();
    EXPECT_EQ(hint->timeEnabled, shownAt) << "asked again while shown";
    fingerDown(); // within 0.1 s of showing
    EXPECT_TRUE(ui->lowMotorPanel->activeSelf());
    engine->stepSeconds(0.2f);
    fingerDown();
    EXPECT_FALSE(ui->lowMotorPanel->activeSelf());
    engine->stepSeconds(1.0f);
    ui->showLowMotorPanel();
    EXPECT_FALSE(ui->lowMotorPanel->activeSelf()) << "within 1.5 s of hiding";
    // Together with the 1.0 s above this makes 1.6 s since the hint was hidden, just past its rest
    // of 1.5 s.
    engine->stepSeconds(0.6f);
    ui->showLowMotorPanel();
    EXPECT_TRUE(ui->lowMotorPanel->activeSelf());
}

} // namespace
