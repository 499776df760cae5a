// The authored first-phase steps over the battle's real HUD: what each step shows and locks, the
// pictures of two steps (build/screens/hud_tutorial_<step>.png), and the steps' own rules.
#include "HudFixture.h"
#include "LogCapture.h"
#include "TutorialPanelsRoot.h"

#include "battle/PlayerController.h"
#include "battle_ui/SelectedShellButtonScript.h"
#include "battle_ui/ShellsPanelScript.h"
#include "battle_ui/tutorial/TutorialManager.h"
#include "battle_ui/tutorial/TutorialStepList.h"
#include "battle_ui/tutorial/TutorialStep_AimCorrectly.h"
#include "battle_ui/tutorial/TutorialStep_Shoot.h"
#include "data/StorageKeys.h"

#include "platform/core/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <filesystem>

using namespace common::duneforge;

namespace {

// Adds the tutorial's panels, the loaded configuration and a stored phase of 1 to the HUD fixture.
// Each test builds its own manager before it starts the scene.
class TutorialHudTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        std::filesystem::create_directories(DUNEFORGE_SCREENS_DIR);
        panels.emplace();
        loadConfig();
        // Phase 1 makes the manager run its first-phase list; a later phase would select the other
        // one.
        platform::PreferenceStore::current().setInt(StorageKeys::currentTutorialPhase, 1);
    }
    void TearDown() override {
        // The panels are set up after the base fixture, so they are released before it.
        panels.reset();
        HudFixture::TearDown();
    }
    // The tutorial battle at the player's first turn, with the authored steps; the first step has started.
    void startTutorial() {
        // The manager is built before the scene starts, and the turn event then gives the first
        // turn to team -1, the player's side. The 2.5 s at the end go past the two seconds the
        // manager waits before its first step.
        tutorial = TutorialManager::build();
        startScene(room(1, -1));
        service->OnTurnChanged.raise(turnChanged(-1, 8, {state(playerId, 900, -5), state(21, 900, 5)}));
        manager->fixTanksPosition();
        manager->fixTanksRotation();
        engine->stepSeconds(2.5);
    }
    std::string current() const { return tutorial->current() ? tutorial->current()->stepName : "none"; }
    // Works only while the current step has a panel with an OK button at this path. The second
    // that follows gives the panel time to leave and the next step time to start.
    void pressOk() {
        auto* ok = tutorial->current()->createdPanel->transform().find("Dialogue/OkButton");
        ok->gameObject().getComponent<platform::Button>()->onClick.invoke();
        engine->stepSeconds(1.0);
    }
    // Looks only at the image's own enabled flag, not at whether its object is active. A missing
    // node or image counts as off.
    static bool imageOn(platform::Transform* t) {
        auto* image = t ? t->gameObject().getComponent<platform::Image>() : nullptr;
        return image && image->enabled();
    }
    // What the HUD shows: shoot, the selected-shell button's parts, the move buttons and fuel bar, chat.
    struct Shown {
        bool shoot, shell, shellName, move, fuel, chat;
        // The defaulted comparison lets one EXPECT_EQ check all six flags together.
        bool operator==(const Shown&) const = default;
    };
    // Parts are found by child index, so reordering the children in the HUD layout changes what is
    // read here. A flag made of several images is true only when all of them are on, so a
    // half-hidden control reads as hidden. The shoot flag is different: it reads whether the
    // button's parent object is active.
    Shown shown() const {
        platform::Transform& shell = ui->currentShellButton->transform();
        auto* name = shell.getChild(4)->gameObject().getComponent<platform::Text>();
        return {ui->shootButton->transform().parent()->gameObject().activeSelf(),
                imageOn(&shell) && imageOn(shell.getChild(0)) && imageOn(shell.getChild(2)),
                name->enabled(),
                imageOn(&ui->leftButton->transform()) && imageOn(ui->moveButtonsPanel->transform().getChild(3)),
                imageOn(&ui->fuelBase->transform()) && imageOn(ui->fuelBase->transform().getChild(0)),
                imageOn(&ui->chatButton->transform())};
    }
    // A frame is drawn on each side of an engine step, so the saved picture shows the HUD after
    // that step.
    void save(const char* name) {
        renderer->renderFrame();
        engine->step();
        renderer->renderFrame();
        EXPECT_TRUE(renderer->saveScreenshot(std::string(DUNEFORGE_SCREENS_DIR) + "/" + name));
    }

    std::optional<TutorialPanelsRoot> panels;
    TutorialManager* tutorial = nullptr;
};

// Walks the authored list from the welcome to the second shot. Each step is completed by the event
// it waits for, and the clock then runs a second before the next name is checked. The order of
// events matters, since an event goes to whichever step is current.
TEST_F(TutorialHudTest, EachAuthoredStepShowsTheControlsItAsksForAndLocksTheRest) {
    startTutorial();
    ASSERT_EQ(current(), "02_Welcome");
    ASSERT_TRUE(tutorial->current()->createdPanel);
    // The flags are in the order of Shown: shoot, shell, shell name, move, fuel, chat. The welcome
    // step hides all six.
    EXPECT_EQ(shown(), (Shown{false, false, false, false, false, false}));
    // The pointer stands on the player's tank.
    platform::Transform* pointer = tutorial->current()->createdPanel->transform().find("Focus/Pointer");
    // The tank stands in world space and the pointer on the canvas, so the tank's position is
    // projected first. One unit of difference is allowed on each axis.
    const platform::Vector2 tankOnCanvas = platform::worldToUISpace(*ui->hudCanvas, manager->player->transform().position());
    EXPECT_NEAR(pointer->position().x, tankOnCanvas.x, 1.0f);
    EXPECT_NEAR(pointer->position().y, tankOnCanvas.y, 1.0f);
    save("hud_tutorial_welcome.png");

    // The shoot press does nothing while the step locks it.
    ui->shootButtonPressed();
    EXPECT_FALSE(manager->player->getComponent<PlayerController>()->shootClicked);

    // Three OK presses lead from 02 to 05, so two more steps with an OK button lie between them.
    pressOk();
    pressOk();
    pressOk();
    ASSERT_EQ(current(), "05_Inputs");
    // The inputs step ends on a change of input, not on a button, so the test reports one
    // directly.
    tutorial->inputsChanged(0.6f, 40);
    engine->stepSeconds(1.0);
    ASSERT_EQ(current(), "06_AimCorrectly");
    // Aiming needs the controls, so this step unlocks input; the shoot step that follows locks it
    // again and leaves only the shoot button.
    EXPECT_FALSE(tutorial->getLockInput());
    tutorial->aimedCorrectly();
    engine->stepSeconds(1.0);
    ASSERT_EQ(current(), "07_Shoot");
    EXPECT_TRUE(tutorial->getLockInput());
    EXPECT_EQ(shown(), (Shown{true, false, false, false, false, false}));
    // The same call was ignored during the welcome step. Now it reaches the player's controller.
    ui->shootButtonPressed();
    EXPECT_TRUE(manager->player->getComponent<PlayerController>()->shootClicked);
    engine->stepSeconds(1.0); // the panel slides out first
    ASSERT_EQ(current(), "08_PlayerShotEnded");

    // The turn passes to the bot and back.
    service->OnTurnChanged.raise(turnChanged(1, 7, {state(playerId, 900, -5), state(21, 700, 5)}));
    engine->stepSeconds(1.0);
    ASSERT_EQ(current(), "09_WaitEnemy");
    service->OnTurnChanged.raise(turnChanged(-1, 6, {state(playerId, 850, -5), state(21, 700, 5)}));
    engine->stepSeconds(1.0);
    ASSERT_EQ(current(), "10_MoveTank");
    EXPECT_EQ(shown(), (Shown{false, false, false, true, true, false}));
    save("hud_tutorial_movetank.png");
    // Movement is reported 30 times, as by a tank driving for 30 frames, before the step is
    // expected to give way.
    for (int frame = 0; frame < 30; ++frame) tutorial->playerTankMoved();
    engine->stepSeconds(1.0);
    ASSERT_EQ(current(), "11_ShellButton");
    // The move buttons and the fuel bar stay on from the previous step, while the shell button and
    // its name are added.
    EXPECT_EQ(shown(), (Shown{false, true, true, true, true, false}));
    ui->currentShellButtonClicked();
    engine->stepSeconds(1.0);
    ASSERT_EQ(current(), "12_ShellSelection");
    ui->shellsPanelScript->shellClicked(resources->getShellById(0));
    engine->stepSeconds(1.0);
    ASSERT_EQ(current(), "13_ShootAgain");
    EXPECT_EQ(shown(), (Shown{true, true, true, true, true, false}));
    EXPECT_FALSE(tutorial->getLockInput());
}

TEST_F(TutorialHudTest, AStepWhosePanelLayoutIsMissingSaysSoAndStillCompletesOnItsEvent) {
    // The capture starts before the scene does, so it also holds what is logged while the step
    // starts.
    LogCapture log;
    tutorial = TutorialManager::build();
    auto shoot = std::make_shared<TutorialStep_Shoot>();
    shoot->stepName = "shoot";
    shoot->panelPrefab = "Screens/Tutorial/NoSuchPanel";
    shoot->showShootButton = true;
    // Replaces the authored list before the scene starts, so this step is the first and the only
    // one. The test keeps its own pointer to the step to inspect it afterwards.
    tutorial->firstPhaseSteps = {shoot};
    startScene(room(1, -1));
    engine->stepSeconds(2.5);
    EXPECT_TRUE(log.contains("the panel layout 'Screens/Tutorial/NoSuchPanel' is missing"));
    EXPECT_FALSE(shoot->createdPanel);
    // No clock step is needed after this event: without a panel there is nothing to slide out, so
    // the list is used up at once.
    tutorial->shootClicked();
    EXPECT_EQ(tutorial->current(), nullptr);
}

// The aim step gives the shared asset's lock back as it found it, in every battle it runs in.
TEST_F(TutorialHudTest, TheAimStepLeavesTheAssetsInputLockAsItFoundIt) {
    for (bool assetLock : {true, false}) {
        auto aim = std::make_shared<TutorialStep_AimCorrectly>();
        aim->lockInput = assetLock;
        // The second run starts from what the first left behind. With an asset lock of true the
        // value goes true, false, true in each run; if the first run left false, the second would
        // take that for the asset's own value. The repeated aim event checks that the lock is
        // given back only once.
        for (int run = 0; run < 2; ++run) {
            aim->onStepStarted();
            EXPECT_FALSE(aim->lockInput);
            aim->onAimedCorrectly();
            aim->onAimedCorrectly();
            EXPECT_TRUE(aim->aimedCorrectly);
            EXPECT_EQ(aim->lockInput, assetLock) << "run " << run;
        }
    }
}

} // namespace
