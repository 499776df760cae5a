#include "StartupFixture.h"
#include "TutorialPanelsRoot.h"

#include "battle/GameplayManager.h"
#include "battle/TankController.h"
#include "battle/Trajectory.h"
#include "battle_ui/MatchResultPanel.h"
#include "battle_ui/MenuTutorialManager.h"
#include "battle_ui/SelectedShellButtonScript.h"
#include "battle_ui/ShellButtonScript.h"
#include "battle_ui/ShellsPanelScript.h"
#include "battle_ui/UIManagerGameplay.h"
#include "battle_ui/tutorial/TutorialManager.h"
#include "data/DataPersistanceUtility.h"
#include "data/PlayerPropsManager.h"
#include "data/StorageKeys.h"
#include "protocol/game/AccountMessages.h"
#include "tools/testserver/BotAim.h"

#include "platform/sdk/JsonLinesAnalyticsService.h"

#include "platform/input/Input.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

using namespace common::duneforge;

namespace {

// A new install's whole first run against the test server: the guest account of level 0, the menu's
// redirect into the Training battle, the tutorial's steps driven as a player drives them, the result
// screen's chest, the name step, and the menu after it.
class FirstRunTest : public StartupFixture {
protected:
    TestServerOptions serverOptions() override {
        auto details = nlohmann::json::parse(fixture("GameDetails.json"));
        details["turnsInRound"] = 8;
        auto start = nlohmann::json::parse(fixture("NewPlayerInitialData.json"));
        return {.gameDetails = details.dump(), .initialData = start.dump(), .seed = 3, .manualClock = true};
    }
    void TearDown() override {
        GameAnalyticsScript::setService(nullptr);
        TankController::shellLaunched = nullptr;
        StartupFixture::TearDown();
    }
    static TutorialManager& tutorial() { return *TutorialManager::instance; }
    static std::string currentStep() {
        const AbsTutorialStep* s = TutorialManager::instance ? TutorialManager::instance->current() : nullptr;
        return s ? s->stepName : "none";
    }
    // Waits (game time) until the named step is current and its panel, if it has one, is up.
    bool reach(const std::string& name, double seconds = 20) {
        return play([&] {
            const AbsTutorialStep* s = TutorialManager::instance ? TutorialManager::instance->current() : nullptr;
            return s && s->stepName == name && (s->panelPrefab.empty() || s->createdPanel);
        }, seconds);
    }
    // The OK button of the current step's panel, pressed as a finger presses it.
    void pressOk() {
        AbsTutorialStep* s = tutorial().current();
        ASSERT_TRUE(s && s->createdPanel) << currentStep();
        platform::Transform* ok = s->createdPanel->transform().find("Dialogue/OkButton");
        ASSERT_NE(ok, nullptr);
        ok->gameObject().getComponent<platform::Button>()->onClick.invoke();
    }
    TankController* own() const { return GameplayManager::instance->player->getComponent<TankController>(); }
    TankController* bot() const { return GameplayManager::instance->enemies.front()->getComponent<TankController>(); }
    // Aims the player's tank as a drag ends up aiming it, so that the shell passes `target`.
    void aimAt(platform::Vector2 target) {
        TankController* tank = own();
        const bool right = target.x > tank->transform().position().x;
        const float angle = right ? 45.0f : 135.0f;
        tank->setInputs(0.5f, angle, true); // the cannon turns; the muzzle follows
        const platform::Transform* cannon = tank->getCannon();
        const auto* circle = tank->getComponent<platform::CircleCollider2D>();
        const float r = circle ? circle->radius() : 0;
        const platform::Vector2 axis = cannon->right();
        const platform::Vector2 muzzle = tank->tankModel.side <= 0 ? cannon->position() + axis * r : cannon->position() - axis * r;
        const auto power = BotAim{muzzle.x, muzzle.y}.powerTo(target.x, target.y, angle);
        ASSERT_TRUE(power);
        tank->setInputs(*power, angle, false);
    }
    platform::Vector2 criticalSpotOf(TankController* tank) const {
        return tank->transform().find("CriticalHitCollider")->position();
    }
    void fire() { UIManagerGameplay::instance->shootButton->onClick.invoke(); }
    static bool drawn(const platform::GameObject* o) {
        auto* image = o ? o->getComponent<platform::Image>() : nullptr;
        return image && image->enabled();
    }
    static bool drawn(const platform::Component* c) { return c && drawn(&c->gameObject()); }

    // The tutorial's analytics events of the run, in order.
    std::vector<std::string> tutorialEvents() const {
        std::vector<std::string> out;
        std::istringstream in(TempFolder::read(data.file(platform::JsonLinesAnalyticsService::FileName)));
        for (std::string line; std::getline(in, line);) {
            const auto pos = line.find("\"Tutorial:");
            if (pos == std::string::npos) continue;
            const auto end = line.find('"', pos + 1);
            const std::string name = line.substr(pos + 1, end - pos - 1);
            out.push_back(name);
        }
        return out;
    }
    void SetUp() override {
        StartupFixture::SetUp();
        GameAnalyticsScript::setService(std::make_shared<platform::JsonLinesAnalyticsService>(data.path()));
    }

    TutorialPanelsRoot panels;
};

TEST_F(FirstRunTest, ANewPlayerIsTaughtTheBattleOpensTheChestAndChoosesANameThatIsStored) {
    startClient();
    // The menu sends the new guest straight into a Training match under the tutorial cover.
    ASSERT_TRUE(reachMenu());
    ASSERT_TRUE(pump([this] { return scene() == SceneTable::Gameplay && GameplayManager::instance && TutorialManager::instance; }));
    GameplayManager* m = GameplayManager::instance.get();
    EXPECT_TRUE(m->isTutorial);
    ASSERT_TRUE(play([m] { return m->isFirstTurnChange; }, 10));
    ASSERT_EQ(m->currentTurn, Turn::PLAYER);
    UIManagerGameplay* hud = UIManagerGameplay::instance.get();

    // The greetings, each ended by its OK; the controls stay hidden and the shot locked.
    for (const char* greeting : {"02_Welcome", "03_WelcomeEnemy", "04_WelcomeTurns"}) {
        ASSERT_TRUE(reach(greeting)) << currentStep();
        EXPECT_FALSE(hud->shootButton->transform().parent()->gameObject().activeSelf());
        EXPECT_FALSE(drawn(hud->leftButton.get()));
        EXPECT_FALSE(drawn(hud->chatButton.get()));
        EXPECT_TRUE(tutorial().isShootLocked());
        pressOk();
    }

    // A drag changes the aim.
    ASSERT_TRUE(reach("05_Inputs"));
    EXPECT_FALSE(tutorial().getLockInput());
    const platform::Vector2 finger{640, 400};
    platform::Input::pointerDown(finger);
    step(1.0 / 60);
    platform::Input::pointerMove(finger + platform::Vector2{-40, 30});
    step(1.0 / 60);
    platform::Input::pointerUp(finger + platform::Vector2{-40, 30});
    step(1.0 / 60);

    // The dots laid on the enemy's weak spot turn green and lock the aim again.
    ASSERT_TRUE(reach("06_AimCorrectly"));
    EXPECT_FALSE(tutorial().getLockInput());
    aimAt(criticalSpotOf(bot()));
    ASSERT_TRUE(reach("07_Shoot", 3));
    EXPECT_TRUE(tutorial().getLockInput());
    const auto* firstDot = Trajectory::instance->dotsList.front()->getComponent<platform::SpriteRenderer>();
    EXPECT_EQ(firstDot->color.g, 1);
    EXPECT_EQ(firstDot->color.r, 0);
    // Off the spot the dots are white again; back on it, green.
    aimAt(criticalSpotOf(bot()) + platform::Vector2{0, 3});
    advance(0.2);
    EXPECT_EQ(firstDot->color.r, 1);
    aimAt(criticalSpotOf(bot()));
    advance(0.2);
    EXPECT_EQ(firstDot->color.r, 0);

    // Fire; the shot ends when the turn passes; the bot's turn ends when it comes back.
    EXPECT_FALSE(tutorial().isShootLocked());
    EXPECT_TRUE(hud->shootButton->transform().parent()->gameObject().activeSelf());
    fire();
    ASSERT_TRUE(reach("08_PlayerShotEnded", 1));
    ASSERT_TRUE(reach("09_WaitEnemy", 20));
    ASSERT_TRUE(reach("10_MoveTank", 30));

    // Driving for many frames is one step.
    EXPECT_TRUE(drawn(hud->leftButton.get()));
    hud->rightButton->onPressed.invoke();
    advance(0.5);
    hud->rightButton->onReleased.invoke();
    ASSERT_TRUE(reach("11_ShellButton", 2));
    advance(1);
    EXPECT_EQ(currentStep(), "11_ShellButton");

    // The selected-shell button opens the picker; a shell is picked.
    EXPECT_TRUE(drawn(hud->currentShellButton.get()));
    hud->currentShellButton->getComponent<platform::Button>()->onClick.invoke();
    ASSERT_TRUE(reach("12_ShellSelection", 2));
    ShellButtonScript* pick = hud->shellsPanelScript->buttonOf(0);
    ASSERT_NE(pick, nullptr);
    pick->getComponent<platform::Button>()->onClick.invoke();
    ASSERT_TRUE(reach("13_ShootAgain", 2));
    EXPECT_EQ(own()->selectedShell->id, 0);

    // The next shots at the bot until the battle is won.
    const float botHealth = bot()->health;
    while (!m->battleEnded) {
        if (m->currentTurn == Turn::PLAYER && !hud->areMoveAndShootButtonsLocked() && own()->tankShotIsFinished) {
            aimAt(bot()->transform().position());
            fire();
        }
        ASSERT_TRUE(play([&] { return m->battleEnded || (m->currentTurn == Turn::PLAYER && !hud->areMoveAndShootButtonsLocked()); }, 60));
    }
    EXPECT_LT(bot()->health, botHealth);
    ASSERT_TRUE(reach("15_LevelUpChestOpened", 5));
    EXPECT_EQ(TutorialManager::getTutorialPhase(), 2);

    // The result screen's level-up chest, tapped: the phase ends and, after its rewards, the name step.
    ASSERT_TRUE(play([] { return MatchResultPanel::inScene() && MatchResultPanel::inScene()->lootboxPanel &&
                                 MatchResultPanel::inScene()->lootboxPanel->activeSelf(); }, 30));
    MatchResultPanel* result = MatchResultPanel::inScene();
    std::vector<platform::Button*> chestButtons;
    for (platform::Button* b : result->lootboxPanel->getComponentsInChildren<platform::Button>(true))
        if (b->objectName() == "TapButton") chestButtons.push_back(b);
    ASSERT_EQ(chestButtons.size(), 1u);
    chestButtons.front()->onClick.invoke(); // the chest's own button, as the layout binds it
    EXPECT_EQ(TutorialManager::getTutorialPhase(), 3);
    ASSERT_TRUE(play([] { return TutorialManager::instance->current() && TutorialManager::instance->current()->createdPanel; }, 10));
    EXPECT_EQ(currentStep(), "16_NicknameChosen");

    // The typed name goes to the server and is stored when it accepts it.
    auto* input = tutorial().current()->createdPanel->transform().find("Focus/NameInput")->gameObject().getComponent<platform::InputField>();
    input->setText("rider_77");
    pressOk();
    ASSERT_TRUE(pump([] { return PlayerPropsManager::getUsername() == std::optional<std::string>("rider_77"); }));
    EXPECT_EQ(receivedAll<ChangeUsernameArgs>().back().Username, std::optional<std::string>("rider_77"));
    EXPECT_EQ(server->accountOf(PlayerPropsManager::instance->getPlayer().id)->Username, std::optional<std::string>("rider_77"));
    EXPECT_TRUE(DataPersistanceUtility::loadDataFromPlayerPrefs<bool>(StorageKeys::changedUsername));
    EXPECT_EQ(currentStep(), "none");
    EXPECT_THAT(tutorialEvents(),
                ::testing::ElementsAre("Tutorial:00_GameStarted", "Tutorial:01_TutorialStarted", "Tutorial:02_Welcome",
                                       "Tutorial:03_WelcomeEnemy", "Tutorial:04_WelcomeTurns", "Tutorial:05_Inputs",
                                       "Tutorial:06_AimCorrectly", "Tutorial:07_Shoot", "Tutorial:08_PlayerShotEnded",
                                       "Tutorial:09_WaitEnemy", "Tutorial:10_MoveTank", "Tutorial:11_ShellButton",
                                       "Tutorial:12_ShellSelection", "Tutorial:13_ShootAgain", "Tutorial:14_EnemyDied",
                                       "Tutorial:15_LevelUpChestOpened", "Tutorial:16_NicknameChosen"));

    // Back in the menu the tutorial is over: no redirect, and the one-versus-one hint shows.
    result->menuButton->onClick.invoke();
    ASSERT_TRUE(pump([this] { return scene() == SceneTable::Menu; }));
    advance(0.5);
    EXPECT_EQ(TutorialManager::getTutorialPhase(), 3);
    ASSERT_TRUE(MenuTutorialManager::instance && MenuTutorialManager::instance->playOneVsOne);
    EXPECT_TRUE(MenuTutorialManager::instance->playOneVsOne->createdPanel);
}

} // namespace
