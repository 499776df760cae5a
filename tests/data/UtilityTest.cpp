/*
 * Checks the shared helpers for countdown texts, comparisons, random picks, object-tree searches,
 * debug output and scene loading. The text tests call plain functions, while the others run on the
 * fixture's engine. There, destroying an object or loading a scene is a request that step()
 * carries out, so the tests step before they look at the result.
 */
#include "AnalyticsFixture.h"

#include "LogCapture.h"

#include "data/DebugTextView.h"
#include "data/Utility.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

#include <gtest/gtest.h>

namespace {

using platform::DateTime;
using platform::GameObject;
using platform::TimeSpan;

// Hours absorb the days when no day text is asked for: 1 day 2 hours is 26 hours. Numbers are not
// zero-filled, and the text with days leaves them out below one day. In the last case the fraction
// of a second is dropped, not rounded up.
TEST(UtilityTextTest, CountdownTexts) {
    const TimeSpan longWait = TimeSpan::fromParts(1, 2, 3, 4);
    const TimeSpan shortWait = TimeSpan::fromParts(0, 0, 5, 6);
    EXPECT_EQ(Utility::timeSpanToString(longWait), "26:3:4");
    EXPECT_EQ(Utility::timeSpanToStringWithDay(longWait), "1 روز و 2:3:4");
    EXPECT_EQ(Utility::timeSpanToStringWithDay(shortWait), "0:5:6");
    EXPECT_EQ(Utility::timeSpanToString(shortWait), "0:5:6");
    EXPECT_EQ(Utility::timeSpanToStringOnlyDay(TimeSpan::fromParts(3, 23, 59, 59)), "3 روز");
    EXPECT_EQ(Utility::timeSpanToStringOnlyDay(shortWait), "0 روز");
    EXPECT_EQ(Utility::timeSpanToString(TimeSpan::fromParts(2, 0, 0, 0) + TimeSpan(9999999)), "48:0:0");
}

// Fractions within the same second are ignored, but the date still counts: the same clock time a
// day later is different. Name lookups are case-sensitive.
TEST(UtilityTextTest, ComparisonsUpToTheSecond) {
    const DateTime ten = DateTime::fromCivil(2026, 5, 1, 10, 0, 0);
    EXPECT_TRUE(Utility::EqualsUpToSeconds(ten + TimeSpan(1000000), ten + TimeSpan(9000000)));
    EXPECT_FALSE(Utility::EqualsUpToSeconds(ten, ten + TimeSpan::fromParts(0, 0, 0, 1)));
    EXPECT_FALSE(Utility::EqualsUpToSeconds(ten, ten + TimeSpan::fromParts(1, 0, 0, 0)));

    const std::vector<std::string> names = {"deema", "tapsell"};
    EXPECT_TRUE(Utility::existsIn("tapsell", names));
    EXPECT_FALSE(Utility::existsIn("Tapsell", names));
    EXPECT_FALSE(Utility::existsIn("x", {}));
}

class UtilityTest : public AnalyticsFixture {};

TEST_F(UtilityTest, RandomPicksDrawFromTheEnginesSource) {
    // A copy, so drawing from it does not advance the engine's own source. Both must draw in step:
    // a helper that drew twice, or skipped the draw when the outcome is certain, would shift
    // everything after it.
    platform::Random predicted = engine->random(); // the same sequence ahead of the engine's
    for (float p : {30.0f, 0.0f, 99.0f, -1.0f, 50.5f}) {
        int trueCount = 0;
        for (int i = 0; i < 200; ++i) {
            // The draw is a whole number from 0 to 99 and the limit is included: 30 is true for 31
            // of the 100 draws, 50.5 for 51, and 0 still for one.
            const bool expected = static_cast<float>(predicted.rangeInclusive(0, 99)) <= p;
            const bool actual = Utility::trueOrFalse(p);
            EXPECT_EQ(actual, expected);
            trueCount += actual;
        }
        if (p >= 99) {
            EXPECT_EQ(trueCount, 200);
        }
        if (p < 0) {
            EXPECT_EQ(trueCount, 0);
        }
    }
    const std::vector<int> items = {4, 8, 15, 16, 23, 42};
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(Utility::getRandomItem(items), items[static_cast<size_t>(predicted.rangeInclusive(0, 5))]);
    }
}

TEST_F(UtilityTest, ARandomItemOfAnEmptyListIsTheDefaultAndACriticalEvent) {
    EXPECT_EQ(Utility::getRandomItem(std::vector<int>{}), 0);
    EXPECT_EQ(Utility::getRandomItem(std::vector<std::string>{}), "");
    ASSERT_EQ(analytics->events.size(), 2u);
    EXPECT_EQ(analytics->events[0], "error critical PlayerId: 7\nUtility.getRandomItem: empty list");
}

TEST_F(UtilityTest, TreeSearchesAreDepthFirstWithTheRootFirst) {
    GameObject* root = GameObject::create("Shell");
    GameObject* a = GameObject::create("A", &root->transform());
    GameObject* smokeDeep = GameObject::create("Smoke", &a->transform());
    GameObject* smokeLater = GameObject::create("Smoke", &root->transform());
    a->setActive(false); // inactive objects are searched too
    root->tag = a->tag = smokeLater->tag = "DestroyOnExplode";

    // Depth-first order is Shell, A, the Smoke under A, then the Smoke under Shell; a
    // breadth-first search would return the later one.
    EXPECT_EQ(Utility::FindChildWithName(*root, "Smoke"), smokeDeep);
    EXPECT_EQ(Utility::FindChildWithName(*root, "Shell"), root);
    EXPECT_EQ(Utility::FindChildWithName(*root, "None"), nullptr);
    EXPECT_EQ(Utility::FindChildrenWithTag(*root, "DestroyOnExplode"), (std::vector<GameObject*>{root, a, smokeLater}));

    Utility::ChangeLayersRecursively(*root, 9);
    EXPECT_EQ(smokeDeep->layer, 9);
    EXPECT_EQ(root->layer, 9);

    // Destruction waits for the engine step, so the count is read after it; the root itself stays.
    Utility::destroyChildren(root->transform());
    engine->step();
    EXPECT_EQ(root->transform().childCount(), 0);
    EXPECT_EQ(GameObject::find("Shell"), root);
}

struct ShownDebugText : DebugTextView {
    int redraws = 0;
    void textChanged() override { ++redraws; }
};

TEST_F(UtilityTest, DebugLinesGoToTheLogAndToTheScenesDebugText) {
    LogCapture log;
    Utility::printInDebugText("before any debug text");
    auto* view = GameObject::create("DebugText")->addComponent<ShownDebugText>();
    engine->step();
    Utility::printInDebugText("OnTurnChanged 12");
    Utility::printInDebugText("Breaker 3");
    EXPECT_EQ(view->text(), "OnTurnChanged 12\nBreaker 3\n");
    // This text is a command that empties the view, and it causes the third redraw. The line
    // printed before the view existed reached just the log.
    Utility::printInDebugText("clear()");
    EXPECT_EQ(view->text(), "");
    EXPECT_EQ(view->redraws, 3);
    EXPECT_TRUE(log.contains("before any debug text"));
    EXPECT_TRUE(log.contains("Breaker 3"));

    // The component goes while its object stays; the helper must then not use the old view.
    platform::destroy(view->gameObject().getComponent<ShownDebugText>());
    engine->step();
    EXPECT_NO_THROW(Utility::printInDebugText("after the debug text is gone"));
}

TEST_F(UtilityTest, ScenesLoadByNameOrIndex) {
    // Indexes follow the order of registration from 0, so loadScene(1) below means the menu.
    for (const char* name : {Utility::loadingSceneName, Utility::menuSceneName, Utility::gameplaySceneName}) {
        platform::SceneManager::registerScene(name, [](platform::Scene&) {});
    }
    Utility::loadScene(Utility::gameplaySceneName);
    engine->step();
    EXPECT_TRUE(Utility::isGameplaySceneActive());
    Utility::loadScene(1);
    engine->step();
    EXPECT_EQ(platform::SceneManager::activeSceneName(), "01_Menu");
    EXPECT_FALSE(Utility::isGameplaySceneActive());
}

} // namespace
