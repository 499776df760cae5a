/*
 * Plays a small controller, parsed from JSON, on a tank with a cannon child and checks poses,
 * events and state changes. Two tests move the animation by hand with advance, so that sampled
 * values can be compared closely; the last one lets the engine's frames drive it. Events are
 * recorded by the Bells component on the animated object and, in one test, by an added listener
 * too.
 */
#include "EngineFixture.h"

#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"

#include <gmock/gmock.h>

using namespace platform;
using ::testing::ElementsAre;

namespace {

// Keys are pairs of time and value. Idle holds the cannon at x = 0 and Open holds it at 1, so
// during a fade between them the cannon's x is the blend weight itself.
const char* ShotAnimations = R"({
  "defaultState": "Idle",
  "parameters": {"isReady": false},
  "states": [
    {"name": "Idle", "clip": {"length": 1, "loop": true,
      "tracks": [{"path": "Cannon", "property": "localPosition.x", "keys": [[0, 0], [1, 0]]}],
      "events": [{"time": 0.5, "name": "tick"}]}},
    {"name": "Tank1_Shot_Animation", "clip": {"length": 0.4,
      "tracks": [{"path": "Cannon", "property": "localPosition.x", "keys": [[0, 0], [0.2, -0.4], [0.4, 0]]},
                 {"path": "", "property": "localScale", "keys": [[0, 1], [0.4, 2]]}],
      "events": [{"time": 0.2, "name": "playFirstBell"}]}},
    {"name": "Open", "clip": {"length": 1, "tracks": [{"path": "Cannon", "property": "localPosition.x", "keys": [[0, 1], [1, 1]]}]}}
  ],
  "transitions": [
    {"from": "", "to": "Open", "conditions": {"isReady": true}, "duration": 0.5},
    {"from": "Tank1_Shot_Animation", "to": "Idle", "exitTime": 1}
  ]})";

struct Bells : Component, AnimationEventReceiver {
    std::vector<std::string> heard;
    void onAnimationEvent(const std::string& name) override { heard.push_back(name); }
};

class AnimatorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        tank = GameObject::create("Tank");
        cannon = GameObject::create("Cannon", &tank->transform());
        bells = tank->addComponent<Bells>();
        animator = tank->addComponent<Animator>();
        controller = AnimatorController::fromJson(nlohmann::json::parse(ShotAnimations));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // null controller.
        ASSERT_TRUE(controller);
        animator->setController(controller);
    }
    GameObject* tank = nullptr;
    GameObject* cannon = nullptr;
    Bells* bells = nullptr;
    Animator* animator = nullptr;
    std::shared_ptr<const AnimatorController> controller;
};

TEST_F(AnimatorTest, PlayedStatesMoveTheirTargetsFireEventsAndReturnThroughExitTime) {
    EXPECT_EQ(animator->currentState(), "Idle");
    std::vector<std::string> listened;
    animator->addEventListener([&](const std::string& n) { listened.push_back(n); });
    animator->play("Tank1_Shot_Animation");
    animator->advance(0.1f);
    // Halfway to the key at 0.2 s: -0.4 / 2 = -0.2. The scale is a quarter through its 0.4 s: 1 +
    // 0.25 = 1.25.
    EXPECT_NEAR(cannon->transform().localPosition().x, -0.2f, 1e-5f);
    EXPECT_NEAR(tank->transform().localScale().x, 1.25f, 1e-5f);
    EXPECT_TRUE(bells->heard.empty());
    animator->advance(0.1f);
    EXPECT_THAT(bells->heard, ElementsAre("playFirstBell"));
    EXPECT_THAT(listened, ElementsAre("playFirstBell"));
    // 0.2 + 0.25 = 0.45 s, beyond the clip's 0.4 s.
    animator->advance(0.25f); // past the end: back to Idle by its exit time
    EXPECT_EQ(animator->currentState(), "Idle");
    animator->advance(1.0f); // Idle loops: its event once a cycle
    animator->advance(1.0f);
    EXPECT_THAT(bells->heard, ElementsAre("playFirstBell", "tick", "tick"));
}

TEST_F(AnimatorTest, ABoolParameterStartsACrossFadeThatBlendsTheTwoStates) {
    animator->setBool("isReady", true);
    EXPECT_TRUE(animator->getBool("isReady"));
    // Starts the fade but uses up none of it: the next 0.25 s gives exactly half, whereas counting
    // this 0.01 s would give 0.26 / 0.5 = 0.52.
    animator->advance(0.01f);
    // The target already counts as the current state while the fade runs.
    EXPECT_EQ(animator->currentState(), "Open");
    EXPECT_TRUE(animator->isInTransition());
    animator->advance(0.25f); // half of the 0.5 s fade
    EXPECT_NEAR(cannon->transform().localPosition().x, 0.5f, 1e-5f);
    animator->advance(0.3f);
    EXPECT_FALSE(animator->isInTransition());
    EXPECT_NEAR(cannon->transform().localPosition().x, 1.0f, 1e-5f);
    animator->crossFade("Idle", 0); // fade time 0 switches at once
    // Read without an advance, so the switch must write the new pose itself.
    EXPECT_NEAR(cannon->transform().localPosition().x, 0.0f, 1e-5f);
    // An unknown name leaves the current state as it is. isReady is still true, so these checks
    // avoid a further advance.
    animator->play("NoSuchState");
    EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorTest, TheEngineDrivesItEveryFrameWhileEnabled) {
    animator->play("Tank1_Shot_Animation");
    engine->stepSeconds(0.1);
    // The exact value at 0.1 s would be -0.2; the loose bound leaves room for how the frames fall.
    EXPECT_LT(cannon->transform().localPosition().x, -0.1f);
    animator->setEnabled(false);
    const float x = cannon->transform().localPosition().x;
    engine->stepSeconds(0.1);
    EXPECT_EQ(cannon->transform().localPosition().x, x);
    // A state without a name makes the whole controller fail to load, with a null result.
    EXPECT_FALSE(AnimatorController::fromJson(nlohmann::json::parse(R"({"states": [{"clip": {}}]})")));
}

} // namespace
