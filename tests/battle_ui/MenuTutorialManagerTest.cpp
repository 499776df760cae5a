/*
 * Starts the menu scene's hints for players of various levels and checks which hint panel appears.
 * A case sets the level, gets a new canvas and manager from menuStarts and receives the names of
 * the hints shown. Pressing OK stores a flag in the preference store, which outlives the manager,
 * so later starts within the same test no longer show that hint. The hub decides whether
 * matchmaking is visible, which holds the one-against-one hint back.
 */
#include "../data/RecordingAnalytics.h"
#include "TutorialPanelsRoot.h"
#include "UiFixture.h"

#include "battle_ui/MenuTutorialManager.h"
#include "battle_ui/tutorial/AbsTutorialStep.h"
#include "data/DataPersistanceUtility.h"
#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "data/PlayerPropsManager.h"
#include "screens/MenuHub.h"

#include "platform/core/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

#include <gmock/gmock.h>

namespace {

// The menu as the hints see it: whether its matchmaking panel is shown.
class HintsMenuHub : public MenuHub {
public:
    // Set by a test before the menu starts, to act out a visible matchmaking panel.
    bool searching = false;
    void showOrHideLoading(bool) override {}
    void showSuccessOrFailurePanel(bool, const std::string&) override {}
    void OkInPurchaseSuccededPanel() override {}
    bool isMatchMakingPanelShown() const override { return searching; }
};

// The menu scene's hint manager over a menu canvas, for a player of a chosen level.
class MenuTutorialManagerTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // A new store for each test, so a hint confirmed in one is not already done in the next.
        platform::PreferenceStore::setCurrent(std::make_shared<platform::PreferenceStore>());
        analytics = std::make_shared<RecordingAnalytics>();
        GameAnalyticsScript::setService(analytics);
        auto* holders = platform::GameObject::create("Holders");
        GameAnalyticsScript::instance = holders->addComponent<GameAnalyticsScript>();
        resources = holders->addComponent<GameResourcesHolder>();
        props = holders->addComponent<PlayerPropsManager>();
        GameResourcesHolder::instance = resources;
        PlayerPropsManager::instance = props;
        // One step of 100 XP per level, which lets menuStarts turn a level into XP by multiplying:
        // level 3 is 300.
        resources->levelXpArray = {0, 100, 200, 300, 400, 500, 600, 700};
        MenuHub::setCurrent(&hub);
    }
    void TearDown() override {
        // The hub and the services are static registrations that would outlive the fixture, so
        // they are taken back. The store goes last, after the base has torn down its objects.
        MenuHub::clearCurrent(&hub);
        GameAnalyticsScript::instance.reset();
        GameAnalyticsScript::setService(nullptr);
        UiFixture::TearDown();
        platform::PreferenceStore::setCurrent(nullptr);
    }
    // A menu scene start: a fresh canvas and manager; the hints that show.
    std::vector<std::string> menuStarts(int level) {
        props->getPlayer().playerXp = level * 100;
        if (canvas) platform::destroy(canvas);
        if (hints) platform::destroy(&hints->gameObject());
        // Lets the destroyed canvas and manager go before their successors are made, as both
        // canvases bear the same name.
        engine->step();
        // The canvas is made before the manager is built and takes its name from the manager's own
        // constant.
        canvas = platform::GameObject::create(MenuTutorialManager::menuCanvasName);
        canvas->addComponent<platform::Canvas>();
        hints = MenuTutorialManager::build();
        engine->step();
        hints->showMenuTutorials();
        engine->step();
        std::vector<std::string> shown;
        // The order is fixed, so results compare as plain lists. A hint counts when its panel
        // hangs on the new canvas, which rules out one left from an earlier start.
        for (auto* step : {hints->playOneVsOne.get(), hints->useArmory.get()})
            if (step && step->createdPanel && step->createdPanel->transform().parent() == &canvas->transform())
                shown.push_back(step->stepName);
        return shown;
    }
    // OK pressed, and pressed again while the hint fades.
    void pressOkTwice(AbsTutorialStep& step) {
        tap(child(*step.createdPanel, "Dialogue/OkButton"));
        // The second press calls the handler directly while the panel is still fading, since the
        // button may no longer accept a tap.
        step.onPanelOkClicked();
        // One second covers the fade, and the extra frame lets the panel's destruction take
        // effect.
        engine->step(1.0); // the fade
        engine->step();
    }

    TutorialPanelsRoot panels;
    HintsMenuHub hub;
    std::shared_ptr<RecordingAnalytics> analytics;
    GameResourcesHolder* resources = nullptr;
    PlayerPropsManager* props = nullptr;
    platform::GameObject* canvas = nullptr;
    MenuTutorialManager* hints = nullptr;
};

TEST_F(MenuTutorialManagerTest, TheOneVersusOneHintShowsAtTheFirstLevelsAndTheArmoryHintAtThreeToFive) {
    const std::vector<std::pair<int, std::vector<std::string>>> cases = {
        {0, {"17_PlayOneVsOneHint"}}, {2, {"17_PlayOneVsOneHint"}}, {3, {"18_UseArmoryHint"}},
        {5, {"18_UseArmoryHint"}},    {6, {}},
    };
    // All levels share one store. Level 2 still shows the hint seen at level 0, because showing it
    // does not mark it as done; pressing OK does.
    for (const auto& [level, expected] : cases) EXPECT_EQ(menuStarts(level), expected) << "level " << level;
}

TEST_F(MenuTutorialManagerTest, TheOneVersusOneHintWaitsWhileTheMatchmakingShows) {
    hub.searching = true;
    EXPECT_TRUE(menuStarts(1).empty());
    // The same level starts again without the search. That the hint now appears shows that being
    // held back did not use it up.
    hub.searching = false;
    EXPECT_EQ(menuStarts(1), std::vector<std::string>{"17_PlayOneVsOneHint"});
}

TEST_F(MenuTutorialManagerTest, EachHintShowsUntilItsOkIsPressedOnce) {
    ASSERT_EQ(menuStarts(1), std::vector<std::string>{"17_PlayOneVsOneHint"});
    AbsTutorialStep& hint = *hints->playOneVsOne;
    // A separate reference to the panel, to tell a destroyed object from a field that was merely
    // cleared.
    const platform::Ref<platform::GameObject> panel = hint.createdPanel;
    pressOkTwice(hint);
    EXPECT_FALSE(hint.createdPanel);
    EXPECT_FALSE(panel);
    EXPECT_TRUE(DataPersistanceUtility::loadDataFromPlayerPrefs<bool>(hint.stepNameForSaving));
    // OK was pressed twice, yet the event is reported once.
    EXPECT_EQ(std::count(analytics->events.begin(), analytics->events.end(), "design Tutorial:17_PlayOneVsOneHint"), 1);
    // A new manager reads the stored flag, so the hint stays away at both of its levels.
    EXPECT_TRUE(menuStarts(1).empty());
    EXPECT_TRUE(menuStarts(2).empty());
    // The armory hint is its own.
    ASSERT_EQ(menuStarts(4), std::vector<std::string>{"18_UseArmoryHint"});
    // Confirmed through the manager's handler instead of the button, followed by the same wait for
    // the fade.
    hints->useArmoryOkClicked();
    engine->step(1.0);
    engine->step();
    EXPECT_TRUE(menuStarts(4).empty());
}

} // namespace
