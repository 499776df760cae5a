/*
 * Works the battle's on-screen controls with synthetic pointer events and checks the effect on the
 * tank, the controls and the queue of messages for the server. SetUp() takes the scene of the base
 * fixture to the player's turn by raising the turn event on the service object itself, so no
 * socket connection is made. The first test is one continuous sequence: driving, aiming, firing
 * and a refused second drive, each starting from the state the step before it left. The engine is
 * stepped after pointer input and before its result is read.
 */
#include "BattleSceneFixture.h"

#include "battle/PlayerController.h"
#include "battle/RedLineInputHandler.h"
#include "battle/Trajectory.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <SDL.h>

#include <cstdlib>

using namespace common::duneforge;

namespace {

// The battle as the window shows it, at the player's first turn, played with the mouse.
class BattleControlsTest : public BattleSceneFixture {
protected:
    void SetUp() override {
        BattleSceneFixture::SetUp();
        // The turn value -1 is a side, and the base fixture seats the local player on side -1, so
        // this is the player's own turn.
        service->OnTurnChanged.raise(turnChanged(-1, 20, {state(playerId, 100, -4), state(21, 100, 4)}));
        manager->fixTanksPosition();
        manager->fixTanksRotation();
        engine->stepSeconds(0.5);
    }
    static platform::Vector2 pointOf(const platform::Component& widget) {
        auto* canvas = widget.gameObject().getComponentInParent<platform::Canvas>();
        // The layout runs before the point is read, because a test can ask for a widget's place
        // before any frame has been rendered.
        canvas->layout();
        return canvas->screenPointOf(*widget.getComponent<platform::RectTransform>());
    }
};

TEST_F(BattleControlsTest, AtThePlayersTurnTheMouseDrivesAimsAndFires) {
    TankController* t = tank(playerId);
    t->setSelectedShell(1);
    ASSERT_TRUE(t->selectedShell);
    ASSERT_TRUE(controls->shootButton && controls->rightButton);
    EXPECT_TRUE(controls->shootButton->interactable());
    // Which of the two aids is shown depends on the account's aiming style, so either one will do.
    EXPECT_TRUE(controls->aids.trajectory->gameObject().activeSelf() ||
                controls->aids.redLine->gameObject().activeSelf());

    // Holding the right button drives; letting go stops.
    const float x = t->transform().position().x;
    const platform::Vector2 right = pointOf(*controls->rightButton);
    platform::Input::pointerDown(right);
    engine->stepSeconds(0.5);
    platform::Input::pointerUp(right);
    // The release gets its own step before `driven` is read; otherwise the last bit of motion
    // would look like a tank that failed to stop.
    engine->step();
    const float driven = t->transform().position().x;
    EXPECT_GT(driven, x + 0.1f);
    engine->stepSeconds(0.3);
    EXPECT_FLOAT_EQ(t->transform().position().x, driven);

    // A drag over the battle aims.
    const int power = t->shootingPower;
    platform::Input::pointerDown({640, 400});
    engine->step();
    platform::Input::pointerMove({760, 460});
    engine->step();
    platform::Input::pointerUp({760, 460});
    engine->step();
    EXPECT_NE(t->shootingPower, power);

    renderer->renderFrame();
    if (const char* dir = std::getenv("DUNEFORGE_SCREENSHOT_DIR"))
        renderer->saveScreenshot(std::string(dir) + "/battle_controls.png");

    // Fire sends the shot and locks the controls until the next turn.
    const size_t waiting = link.waiting.size();
    const platform::Vector2 fire = pointOf(*controls->shootButton);
    platform::Input::pointerDown(fire);
    platform::Input::pointerUp(fire);
    engine->step();
    EXPECT_TRUE(t->getComponent<PlayerController>()->shootClicked);
    EXPECT_EQ(link.waiting.size(), waiting + 1);
    EXPECT_TRUE(controls->areMoveAndShootButtonsLocked());
    EXPECT_FALSE(controls->aids.trajectory->gameObject().activeSelf());
    const float still = t->transform().position().x;
    platform::Input::pointerDown(right);
    engine->stepSeconds(0.3);
    platform::Input::pointerUp(right);
    engine->step();
    EXPECT_FLOAT_EQ(t->transform().position().x, still);
}

TEST_F(BattleControlsTest, TheResultIsDrawnOverTheBattleAndLocksTheControls) {
    GameplayHud::ResultPanelData data;
    data.result = ::GameResult::WON;
    controls->openMatchResultPanel(data);
    EXPECT_TRUE(controls->isMatchResultPanelActive());
    EXPECT_TRUE(controls->areMoveAndShootButtonsLocked());
    ASSERT_TRUE(controls->resultText);
    EXPECT_EQ(controls->resultText->text(), "پیروزی");
    renderer->renderFrame();
    // Drawn, and in the middle of the screen.
    EXPECT_GT(controls->resultText->preferredWidth(), 0);
    // The frame is 1280 x 720, so its centre is (640, 360).
    EXPECT_NEAR(pointOf(*controls->resultText).x, 640, 1);
    EXPECT_NEAR(pointOf(*controls->resultText).y, 360, 1);
}

} // namespace
