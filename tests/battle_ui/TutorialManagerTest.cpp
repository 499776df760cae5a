/*
 * Runs the tutorial manager with steps that only record their calls, and checks the order of
 * steps, the stored phase and the analytics events. start() stores a phase, hands over the step
 * lists and lets the manager start; tests then move the clock past the two-second wait and
 * complete steps with ok(). Steps write to the fixture's log, while the phase lives in a
 * preference store made new for each test. The last test needs no engine and checks how step lists
 * are parsed from JSON.
 */
#include "../data/RecordingAnalytics.h"
#include "EngineFixture.h"

#include "battle_ui/tutorial/TutorialManager.h"
#include "battle_ui/tutorial/TutorialStepList.h"
#include "data/GameAnalyticsScript.h"
#include "data/StorageKeys.h"

#include "platform/core/GameObject.h"
#include "platform/store/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>

#include <memory>

using ::testing::ElementsAre;

namespace {

// A step that writes what happens to it into a shared list and completes on OK.
class RecordingStep : public AbsTutorialStep {
public:
    // The log is held by reference, so it must outlive the step. The fixture owns it and resets
    // the engine, with the managers in it, before its own members go.
    RecordingStep(std::string name, std::vector<std::string>& log) : log_(log) { stepName = std::move(name); }
    void onStepStarted() override {
        log_.push_back("start " + stepName);
        begin(false, false);
    }
    void onPanelOkClicked() override { fadeOutAndAdvance(); }
    void onShootClicked() override { log_.push_back("shoot " + stepName); }

private:
    std::vector<std::string>& log_;
};

// The sequencer on a manual clock, with a stored phase and the analytics it sends.
class TutorialManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A new store keeps a phase written by one test from reaching the next.
        platform::PreferenceStore::setCurrent(std::make_shared<platform::PreferenceStore>());
        analytics = std::make_shared<RecordingAnalytics>();
        GameAnalyticsScript::setService(analytics);
        GameAnalyticsScript::instance = platform::GameObject::create("Analytics")->addComponent<GameAnalyticsScript>();
    }
    void TearDown() override {
        // The static instance and service are cleared while the engine still exists, so neither
        // points at something already gone. The preference store goes after the engine, whose
        // objects read the phase from it.
        GameAnalyticsScript::instance.reset();
        GameAnalyticsScript::setService(nullptr);
        engine.reset();
        platform::PreferenceStore::setCurrent(nullptr);
        EngineFixture::TearDown();
    }
    // A step marked lastOnPhase raises the stored phase when it completes. One marked waits is not
    // started when its turn comes, unless it is first in the list.
    std::shared_ptr<RecordingStep> step(std::string name, bool lastOnPhase = false, bool waits = false) {
        auto s = std::make_shared<RecordingStep>(std::move(name), log);
        s->isLastStepOnPhase = lastOnPhase;
        s->doNotCallOnStepStarted = waits;
        return s;
    }
    TutorialManager* start(int phase, TutorialManager::Steps first, TutorialManager::Steps empty = {}) {
        // The phase is stored before the manager starts, because it decides which list runs. The
        // lists are filled in after the component is added but before the engine step below, in
        // which the manager starts.
        platform::PreferenceStore::current().setInt(StorageKeys::currentTutorialPhase, phase);
        auto* m = platform::GameObject::create("TutorialManager")->addComponent<TutorialManager>();
        m->firstPhaseSteps = std::move(first);
        m->emptySteps = std::move(empty);
        engine->step(0.01); // the manager starts
        return m;
    }
    void ok(TutorialManager& m) {
        // Does nothing to a used-up list, where there is no current step.
        if (AbsTutorialStep* s = m.current()) s->onPanelOkClicked();
        engine->step(0.01);
    }
    static int phase() { return TutorialManager::getTutorialPhase(); }
    std::vector<std::string> tutorialEvents() const {
        std::vector<std::string> out;
        for (const auto& e : analytics->events)
            if (e.starts_with("design Tutorial:")) out.push_back(e.substr(7));
        return out;
    }

    std::vector<std::string> log;
    std::shared_ptr<RecordingAnalytics> analytics;
};

TEST_F(TutorialManagerTest, TheFirstStepStartsTwoSecondsAfterTheSceneEvenWhenItWaitsToBeStarted) {
    start(1, {step("a", false, true), step("b")});
    // With the 0.01 s spent in start() the clock is at 1.91 s, just short of the two seconds; the
    // next 0.2 s take it to 2.11 s.
    engine->step(1.9);
    EXPECT_TRUE(log.empty());
    engine->step(0.2);
    EXPECT_THAT(log, ElementsAre("start a"));
    EXPECT_THAT(tutorialEvents(), ElementsAre("Tutorial:01_TutorialStarted"));
}

TEST_F(TutorialManagerTest, EachStepAdvancesOnceAndTheLastStepOfAPhaseRaisesThePhaseByOne) {
    // Two steps end a phase, so the stored value goes from 1 to 2 after "b" and to 3 after "c".
    TutorialManager* m = start(1, {step("a"), step("b", true), step("c", true), step("nickname", false, true)});
    engine->step(2.1);
    ok(*m);
    ok(*m); // "b" is current now: this one completes it
    EXPECT_THAT(log, ElementsAre("start a", "start b", "start c"));
    EXPECT_EQ(phase(), 2);
    // A second event of the kind a fading step waits for is ignored.
    AbsTutorialStep* c = m->current();
    // Both calls go to the kept pointer with no engine step between them. Asking the manager again
    // could return the next step and hide a double advance.
    c->onPanelOkClicked();
    c->onPanelOkClicked();
    engine->step(0.01);
    EXPECT_EQ(phase(), 3);
    // The index counts from 0, so 3 is the nickname step; a double advance would have given 4.
    EXPECT_EQ(m->currentStep, 3);
    // The nickname step waits to be started from outside.
    EXPECT_THAT(log, ElementsAre("start a", "start b", "start c"));
    EXPECT_THAT(tutorialEvents(), ElementsAre("Tutorial:01_TutorialStarted", "Tutorial:a", "Tutorial:b", "Tutorial:c"));
    m->showChooseNicknameStep();
    EXPECT_THAT(log, ElementsAre("start a", "start b", "start c", "start nickname"));
}

TEST_F(TutorialManagerTest, TheNicknameStepStartsOnlyInTheNicknamePhase) {
    TutorialManager* m = start(1, {step("a", true), step("nickname", false, true)});
    engine->step(2.1);
    ok(*m);
    ASSERT_EQ(phase(), 2);
    // The nickname step is already current, but the phase is only 2, so the call leaves it
    // waiting.
    m->showChooseNicknameStep();
    EXPECT_THAT(log, ElementsAre("start a"));
    // The manager reads the stored phase at each call, so changing it here is enough to let the
    // same request through.
    platform::PreferenceStore::current().setInt(StorageKeys::currentTutorialPhase, 3);
    m->showChooseNicknameStep();
    EXPECT_THAT(log, ElementsAre("start a", "start nickname"));
}

TEST_F(TutorialManagerTest, ALaterPhaseRunsTheEmptyListAndSendsNoStart) {
    // With phase 2 stored the manager takes its second list, so "first" never runs and the event
    // that marks the tutorial's start is not sent.
    TutorialManager* m = start(2, {step("first")}, {step("empty")});
    engine->step(2.1);
    EXPECT_THAT(log, ElementsAre("start empty"));
    EXPECT_TRUE(tutorialEvents().empty());
    m->shootClicked();
    EXPECT_THAT(log, ElementsAre("start empty", "shoot empty"));
}

TEST_F(TutorialManagerTest, AUsedUpOrEmptyListIgnoresEveryEventAndLocksNothing) {
    TutorialManager* m = start(1, {step("only", true)});
    engine->step(2.1);
    // The locks are read from the current step, so they vanish together with it once the list is
    // used up.
    m->current()->lockInput = true;
    m->current()->lockShoot = true;
    EXPECT_TRUE(m->getLockInput());
    EXPECT_TRUE(m->isShootLocked());
    ok(*m);
    EXPECT_EQ(m->current(), nullptr);
    EXPECT_FALSE(m->getLockInput());
    EXPECT_FALSE(m->isShootLocked());
    m->shootClicked();
    m->playerTankMoved();
    m->inputsChanged(0.5f, 45);
    m->aimedCorrectly();
    m->playerShotEnded();
    m->enemyShotEnded();
    m->enemyDied();
    m->buttonClicked();
    m->shellSelected();
    m->shellSelectionButtonClicked();
    m->increaseCurrentStep();
    // Phase 3 opens the gate for the nickname step, so what stops this call is the used-up list
    // and not the phase.
    platform::PreferenceStore::current().setInt(StorageKeys::currentTutorialPhase, 3);
    m->showChooseNicknameStep();
    EXPECT_THAT(log, ElementsAre("start only"));
    // The phase is still the 3 written above: no event on the used-up list has raised it.
    EXPECT_EQ(phase(), 3);

    // A second manager with two empty lists has no current step from the beginning, unlike the
    // first, which ran out of steps.
    TutorialManager* none = start(5, {}, {});
    engine->step(2.1);
    EXPECT_EQ(none->current(), nullptr);
    none->shootClicked();
    EXPECT_THAT(log, ElementsAre("start only"));
}

// The step lists as data: the classes by name, the shared flags, and the check of the first phase.
TEST(TutorialStepListTest, TheFirstPhaseNeedsTwoPhaseEndsBeforeItsNicknameStep) {
    // Builds a list with the given number of phase ends followed by the nickname step. Two is the
    // number that fits: the tutorial begins in phase 1, each end adds one, and the nickname step
    // starts in phase 3. One end would stop at 2, and three would go on to 4.
    const auto list = [](int phaseEnds) {
        nlohmann::json steps = nlohmann::json::array();
        for (int i = 0; i < phaseEnds; ++i)
            steps.push_back({{"type", "TutorialStep_ButtonClicked"}, {"stepName", "end"}, {"isLastStepOnPhase", true}});
        steps.push_back({{"type", "TutorialStep_ChooseNickname"}, {"stepName", "name"}, {"doNotCallOnStepStarted", true}});
        return nlohmann::json{{"steps", steps}};
    };
    std::string error;
    EXPECT_TRUE(TutorialStepList::parse(list(2), TutorialStepList::Check::FirstPhase, error)) << error;
    for (int wrong : {0, 1, 3}) {
        // The message is cleared each time, so every wrong count has to produce its own.
        error.clear();
        EXPECT_FALSE(TutorialStepList::parse(list(wrong), TutorialStepList::Check::FirstPhase, error)) << wrong;
        EXPECT_THAT(error, ::testing::HasSubstr("nickname step")) << wrong;
    }
    // The plain check does not count phase ends, so a list the first phase would refuse is
    // accepted.
    EXPECT_TRUE(TutorialStepList::parse(list(0), TutorialStepList::Check::Plain, error));
    // An unknown step type is refused even under the plain check, and the message names the type.
    EXPECT_FALSE(TutorialStepList::parse(nlohmann::json{{"steps", {{{"type", "TutorialStep_Nope"}}}}},
                                         TutorialStepList::Check::Plain, error));
    EXPECT_THAT(error, ::testing::HasSubstr("TutorialStep_Nope"));
}

} // namespace
