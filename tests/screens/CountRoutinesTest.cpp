/*
 * Checks the number animations against engine time: a stepped count towards an owned amount, a
 * timed count that adds to the figure on screen, and a countdown that reports whole seconds.
 * Routines are started on a bare host component or act on a label, and the tests step frames and
 * compare texts or recorded calls with the expected moments.
 */
#include "EngineFixture.h"

#include "screens/CountDown.h"
#include "screens/CountUp.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Frontend.h"
#include "platform/ui/Text.h"

#include <vector>

namespace {

// An empty component, there only so that routines have something to run on.
class Host : public platform::Component {};

class CountRoutinesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        frontend.emplace(*engine);
        host = platform::GameObject::create("Host")->addComponent<Host>();
        label = platform::GameObject::create("Label")->addComponent<platform::Text>();
    }
    // The label's text at each frame that changed it, with the time since `t0`.
    std::vector<std::pair<double, std::string>> record(double t0, double seconds) {
        std::vector<std::pair<double, std::string>> out;
        std::string last = label->text();
        while (engine->time() < t0 + seconds) {
            engine->step();
            // Compared after the step, so the time stored is that of the frame that showed the new
            // text. Frames without a change add nothing.
            if (label->text() != last) out.push_back({engine->time() - t0, last = label->text()});
        }
        return out;
    }
    Host* host = nullptr;
    platform::Text* label = nullptr;
    void TearDown() override {
        frontend.reset();
        EngineFixture::TearDown();
    }
    std::optional<platform::Frontend> frontend;
};

TEST_F(CountRoutinesTest, TheStatusBarCountsInTenthsAfterAWaitAndEndsOnTheExactValue) {
    // The step is a tenth of the gap, rounded down but at least 1: a gap of 5 gives 1, 1000 gives
    // 100, 19 gives 1 and 25 gives 2.
    EXPECT_EQ(CountUp::stepOf(95, 100), 1);
    EXPECT_EQ(CountUp::stepOf(100, 1100), 100);
    EXPECT_EQ(CountUp::stepOf(0, 19), 1);
    EXPECT_EQ(CountUp::stepOf(0, 25), 2);

    label->setText("95");
    long long owned = 100;
    int finished = 0;
    const double t0 = engine->time();
    // The amount is passed as a function, so the routine asks for it instead of being given a
    // number. It refers to locals, which stay alive while record runs the frames.
    host->startRoutine(CountUp::stepped(label, [&] { return owned; }, [&] { ++finished; }));
    const auto changes = record(t0, 3);
    ASSERT_EQ(changes.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(changes[i].second, std::to_string(96 + i));
        // The first change comes 0.9 s after the start and the next ones 0.1 s apart, so 100 is
        // reached at 1.3 s.
        EXPECT_NEAR(changes[i].first, 0.9 + 0.1 * i, 0.02);
    }
    EXPECT_EQ(finished, 1);

    // A gap that a tenth does not divide ends on the exact amount, after the ten steps.
    label->setText("100");
    owned = 1105;
    const double t1 = engine->time();
    host->startRoutine(CountUp::stepped(label, [&] { return owned; }));
    const auto big = record(t1, 3);
    // The gap of 1005 gives a step of 100: ten steps lead from 200 to 1100, and an eleventh change
    // adds the last 5 at 0.9 + 10 x 0.1 = 1.9 s.
    ASSERT_EQ(big.size(), 11u);
    EXPECT_EQ(big[0].second, "200");
    EXPECT_EQ(big[9].second, "1100");
    EXPECT_EQ(big[10].second, "1105");
    EXPECT_NEAR(big[10].first, 1.9, 0.02);
}

TEST_F(CountRoutinesTest, TheResultScreenCountUpGoesOnFromTheShownFigure) {
    // A leading plus is accepted, and text without a number counts as 0.
    EXPECT_EQ(CountUp::shownValue("+25"), 25);
    EXPECT_EQ(CountUp::shownValue("250"), 250);
    EXPECT_EQ(CountUp::shownValue(""), 0);
    EXPECT_EQ(CountUp::shownValue("x"), 0);

    label->setText("+0");
    // Waits 2.5 s, then counts for 1 s. At 2.4 s nothing has moved; at 3.6 s, just past the end at
    // 3.5 s, the full 40 is shown. The second call has no wait and starts from the shown 40, so
    // adding 60 gives 100.
    CountUp::by(*label, 40, 2.5f, 1, true);
    engine->stepSeconds(2.4);
    EXPECT_EQ(label->text(), "+0");
    engine->stepSeconds(1.2);
    EXPECT_EQ(label->text(), "+40");
    CountUp::by(*label, 60, 0, 1, true);
    engine->stepSeconds(1.1);
    EXPECT_EQ(label->text(), "+100");
}

TEST_F(CountRoutinesTest, TheCountDownCallsEachSecondDownToZero) {
    std::vector<std::pair<int, double>> calls;
    const double t0 = engine->time();
    auto handle = host->startRoutine(CountDown::run(3, [&](int v) { calls.push_back({v, engine->time() - t0}); }));
    EXPECT_TRUE(handle);
    // Runs well past zero, so the count of four calls (3, 2, 1, 0) also shows that nothing follows
    // the zero.
    engine->stepSeconds(5);
    ASSERT_EQ(calls.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(calls[i].first, 3 - i);
        EXPECT_NEAR(calls[i].second, i, 0.02);
    }

    calls.clear();
    // A negative start makes no call, not even one for zero.
    host->startRoutine(CountDown::run(-1, [&](int v) { calls.push_back({v, 0}); }));
    engine->stepSeconds(2);
    EXPECT_TRUE(calls.empty());
}

} // namespace
