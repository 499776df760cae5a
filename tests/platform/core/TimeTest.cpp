#include "EngineFixture.h"

#include "platform/core/DateTime.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/GameObject.h"

#include <array>

using namespace platform;

TEST(DateTime, CivilRoundTripAtTheEnds) {
    struct Case {
        CivilTime civil;
        int64_t ticks;
    };
    const Case cases[] = {
        {{1, 1, 1, 0, 0, 0, 0}, 0},
        {{1970, 1, 1, 0, 0, 0, 0}, DateTime::UnixEpochTicks},
        {{2024, 2, 29, 12, 30, 15, 1234567}, 638448066151234567},
        {{9999, 12, 31, 23, 59, 59, 9999999}, DateTime::MaxTicks},
    };
    for (const Case& c : cases) {
        const DateTime d = DateTime::fromCivil(c.civil);
        EXPECT_EQ(d.ticks(), c.ticks);
        const CivilTime back = d.civil();
        EXPECT_EQ(back.year, c.civil.year);
        EXPECT_EQ(back.month, c.civil.month);
        EXPECT_EQ(back.day, c.civil.day);
        EXPECT_EQ(back.second, c.civil.second);
        EXPECT_EQ(back.subSecondTicks, c.civil.subSecondTicks);
    }
    EXPECT_EQ(DateTime::fromUnixSeconds(-1).toUnixSeconds(), -1);
}

TEST(TimeSpan, ComponentsTruncateTowardZero) {
    const TimeSpan span = TimeSpan::fromParts(1, 2, 3, 4);
    EXPECT_EQ(span.days(), 1);
    EXPECT_EQ(span.hours(), 2);
    EXPECT_EQ(span.minutes(), 3);
    EXPECT_EQ(span.seconds(), 4);
    EXPECT_EQ((-span).hours(), -2);
}

TEST(Random, SeededAndInclusive) {
    Random a(42), b(42);
    std::array<int, 3> seen{};
    for (int i = 0; i < 3000; ++i) {
        const int v = a.rangeInclusive(0, 2);
        ASSERT_EQ(v, b.rangeInclusive(0, 2));
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 2);
        ++seen[static_cast<size_t>(v)];
        const float f = a.range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LT(f, 1.0f);
        b.range(-1.0f, 1.0f);
    }
    for (int n : seen) EXPECT_GT(n, 800);
    EXPECT_EQ(a.rangeInclusive(5, 5), 5);
    EXPECT_EQ(a.rangeInclusive(5, 1), 5);
    EXPECT_GE(a.rangeInclusive(INT32_MIN, INT32_MAX), INT32_MIN);
}

class EngineTime : public EngineFixture {};

TEST_F(EngineTime, FrameAndFixedStepsAndInjectedClock) {
    EXPECT_EQ(&Random::shared(), &engine->random());
    engine->stepFrames(60);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::time(), 1.0, 1e-9);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60);

    int fixedSteps = 0;
    engine->addHook(Engine::Phase::FixedStep, [&] { ++fixedSteps; });
    engine->stepSeconds(1.0);
    EXPECT_EQ(fixedSteps, 50); // 0.02 s physics steps

    const DateTime before = Time::utcNow();
    clock->advance(TimeSpan::fromSeconds(90));
    EXPECT_EQ((Time::utcNow() - before).ticks(), 90 * TimeSpan::TicksPerSecond);
    clock->setOffset(TimeSpan::fromParts(0, 3, 30, 0));
    EXPECT_EQ((Time::localNow() - Time::utcNow()).totalMinutes(), 210);
}

TEST_F(EngineTime, PauseFocusAndQuitReachComponents) {
    struct Listener : Component {
        std::vector<std::string> events;
        void onApplicationPause(bool p) override { events.push_back(p ? "pause" : "resume"); }
        void onApplicationFocus(bool f) override { events.push_back(f ? "focus" : "blur"); }
        void onApplicationQuit() override { events.push_back("quit"); }
    };
    auto* l = GameObject::create("l")->addComponent<Listener>();
    engine->setApplicationFocus(false);
    engine->setApplicationPaused(true);
    engine->setApplicationPaused(false);
    engine->quit();
    EXPECT_EQ(l->events, (std::vector<std::string>{"blur", "pause", "resume", "quit"}));
    EXPECT_TRUE(engine->quitRequested());
}
