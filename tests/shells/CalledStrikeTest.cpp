// The called strikes: air strike, kamikaze fighter, helicopter and UFO.
#include "KindBattleFixture.h"

#include "shells/Shell_AirStrike.h"
#include "shells/Shell_FighterStrike.h"
#include "shells/Shell_Helicopter.h"
#include "shells/Shell_UfoStrike.h"
#include "shells/SubShell_Kamikaze.h"

#include <gmock/gmock.h>

#include <set>

namespace {

using platform::Vector2;

// Strikes that begin when a marker shell touches something and then run on a timetable. Most tests
// look just before and just after a due time, 0.05 s to either side, so a changed delay shows up
// on one of the two checks.
class CalledStrikeTest : public KindBattleFixture {
protected:
    // A marker of the kind made at `at` and touched by the ground after its start-up.
    ShellScript* marker(const std::string& assetName, Vector2 at) {
        ShellScript* m = drop(assetName, at);
        engine->step();
        // The contact is reported by hand, so the timetable starts at a known moment instead of
        // whenever the marker would have fallen to the ground.
        m->shell->onHitAnything(*m, groundPiece(), nullptr);
        return m;
    }
};

TEST_F(CalledStrikeTest, AirStrikeDropsItsRowOfBombs2Point7SecondsAfterTheContactAndRemovesTheMarkerAt6Point7) {
    struct Case {
        int bombs;
        std::vector<float> offsets;
    };
    // The bombs stand one unit apart and bomb i is at i - n / 2 with whole-number division. For
    // four bombs n / 2 is 2, giving -2, -1, 0, 1, so an even row leans to the left; five bombs are
    // centred.
    const Case cases[] = {{0, {}}, {1, {0}}, {2, {-1, 0}}, {4, {-2, -1, 0, 1}}, {5, {-2, -1, 0, 1, 2}}};
    startShellBattle();
    auto strike = kindOf<Shell_AirStrike>("AirStrike");
    ASSERT_NE(strike, nullptr);
    // One unit above the upper edge of the screen, so the bombs enter from out of sight.
    const float top = ShellBattle::instance->halfOfScreenSize().y + 1;
    for (const Case& c : cases) {
        strike->shellsCount = c.bombs;
        const platform::Ref<ShellScript> m = marker("AirStrike", {0.5f, 1.0f});
        // Copied now, because the marker is gone by the end of the round.
        const Vector2 p = m->transform().position();
        m->shell->onHitAnything(*m, groundPiece(), nullptr); // a second contact starts nothing
        engine->stepSeconds(2.65);
        EXPECT_TRUE(projectiles("SubShell_Bomb").empty()) << c.bombs;
        engine->stepSeconds(0.1);
        std::vector<float> offsets;
        for (ShellScript* bomb : projectiles("SubShell_Bomb")) {
            offsets.push_back(bomb->transform().position().x - p.x);
            EXPECT_NEAR(bomb->transform().position().y, top, 0.1f);
            EXPECT_THAT(bomb->gameObject().name, ::testing::StartsWith(bomb->shell->shellName));
        }
        EXPECT_THAT(offsets, ::testing::Pointwise(::testing::FloatNear(1e-4f), c.offsets)) << c.bombs;
        // 2.75 s have been stepped so far, so this stops at 6.65 s, just before the marker is due
        // to go.
        engine->stepSeconds(6.65 - 2.75);
        EXPECT_TRUE(m) << c.bombs;
        engine->stepSeconds(0.1);
        EXPECT_FALSE(m) << c.bombs;
        // Bombs still in the air would be counted among those of the next round.
        engine->stepSeconds(4); // the bombs land
    }
}

TEST_F(CalledStrikeTest, FighterStrikeMarkerGoesAt2Point5AndTheKamikazeRemainsAt7Point5) {
    startShellBattle();
    const platform::Ref<ShellScript> m = marker("FighterStrike", {0, 1.5f});
    // Looked up without a step in between: the fighter has to exist as soon as the contact is
    // handled.
    platform::Ref<platform::GameObject> root = platform::GameObject::find("SubShell_Kamikaze");
    ASSERT_TRUE(root);
    EXPECT_NEAR(Vector2::distance(root->transform().position(), m->transform().position()), 0, 1e-3f);
    engine->stepSeconds(2.45);
    EXPECT_TRUE(m);
    engine->stepSeconds(0.1);
    EXPECT_FALSE(m);
    // The clock stands at 2.55 s after the contact, so the two checks fall at 7.45 s and 7.55 s.
    // The fighter outlives its marker by five seconds.
    engine->stepSeconds(7.45 - 2.55);
    EXPECT_TRUE(root);
    engine->stepSeconds(0.1);
    EXPECT_FALSE(root);
    auto kamikaze = kindOf<SubShell_Kamikaze>("SubShell_Kamikaze");
    ASSERT_NE(kamikaze, nullptr);
    EXPECT_FLOAT_EQ(kamikaze->xOffsetForOutOfScreenDestroy, SubShell_Kamikaze::offScreenMargin);
}

TEST_F(CalledStrikeTest, HelicopterComesFromTheEdgeAwayFromTheMarkersHalfAndAimsBesideIt) {
    const Vector2 half{9, 6};
    struct Case {
        float target;
        float startX, stopX, exitX, direction, yaw;
    };
    // With a half screen of 9 by 6 the flight starts 2 beyond the side edge (11) and 2 below the
    // top (4), and leaves at three half widths (27) on the far side. It stops 5 short of the
    // target on the side it came from: target -3 from the right gives -3 + 5 = 2, and 0.5 from the
    // left gives 0.5 - 5 = -4.5. A target of exactly 0 counts as the left half, so the helicopter
    // comes from the right.
    const Case cases[] = {{0, 11, 5, -27, -1, 180}, {-3, 11, 2, -27, -1, 180}, {0.5f, -11, -4.5f, 27, 1, 0}};
    for (const Case& c : cases) {
        const auto f = Shell_Helicopter::flightFor(c.target, half);
        EXPECT_FLOAT_EQ(f.start.x, c.startX) << c.target;
        EXPECT_FLOAT_EQ(f.start.y, 4) << c.target;
        EXPECT_FLOAT_EQ(f.stopX, c.stopX) << c.target;
        EXPECT_FLOAT_EQ(f.exitX, c.exitX) << c.target;
        EXPECT_FLOAT_EQ(f.direction, c.direction) << c.target;
        EXPECT_FLOAT_EQ(f.yaw, c.yaw) << c.target;
    }
    Shell_Helicopter heli;
    heli.subShellsForceValues = {0.5f, 1.5f};
    // The distance beside the marker is 2 plus the force value, on the side of the flight
    // direction: 2 + 0.5 = 2.5, then 2 + 1.5 = 3.5. The third shot has no value of its own and
    // starts the list again at 2.5.
    const std::vector<float> left{-2.5f, -3.5f, -2.5f}, right{2.5f, 3.5f, 2.5f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(heli.aimPoint({1, 2}, -1, i).x, 1 + left[static_cast<size_t>(i)]);
        EXPECT_FLOAT_EQ(heli.aimPoint({1, 2}, 1, i).x, 1 + right[static_cast<size_t>(i)]);
        EXPECT_FLOAT_EQ(heli.aimPoint({1, 2}, 1, i).y, 2);
    }
}

TEST_F(CalledStrikeTest, HelicopterFiresEveryShotAndTheMarkerGoesAfterTheFirst) {
    startShellBattle();
    auto heli = kindOf<Shell_Helicopter>("Helicopter");
    ASSERT_NE(heli, nullptr);
    heli->shellsCount = 3;
    const platform::Ref<ShellScript> m = marker("Helicopter", {0, 1.5f});
    std::set<std::string> rockets;
    bool markerGoneBeforeSecond = false;
    stepUntil(
        [&] {
            for (ShellScript* r : projectiles("SubShell_Rocket"))
                if (!r->id.empty()) rockets.insert(r->id);
            // Exactly one rocket seen and no marker left: the marker went after the first shot and
            // before the second.
            if (rockets.size() == 1 && !m) markerGoneBeforeSecond = true;
            return rockets.size() == 3;
        },
        12);
    EXPECT_EQ(rockets.size(), 3u);
    EXPECT_TRUE(markerGoneBeforeSecond);
    EXPECT_TRUE(stepUntil([] { return !platform::GameObject::find("HelicopterVehicle"); }, 12)) << "it flies off";
}

TEST_F(CalledStrikeTest, AHelicopterWithoutShotsStillRemovesItsMarkerSoTheShotEnds) {
    startShellBattle();
    // The marker normally goes after the first shot, so with no shots it needs another way to end;
    // if it stayed, the shot would never finish.
    kindOf<Shell_Helicopter>("Helicopter")->shellsCount = 0;
    const platform::Ref<ShellScript> m = marker("Helicopter", {0, 1.5f});
    EXPECT_TRUE(stepUntil([&] { return !m; }, 8));
    EXPECT_TRUE(projectiles("SubShell_Rocket").empty());
}

TEST_F(CalledStrikeTest, UfoWaitsFarLeftThenFiresItsFanOfBeamsAndTheMarkerGoesAt4Point5) {
    startShellBattle();
    auto ufoStrike = kindOf<Shell_UfoStrike>("UfoStrike");
    ASSERT_NE(ufoStrike, nullptr);
    ufoStrike->shellsCount = 3;
    const platform::Ref<ShellScript> m = marker("UfoStrike", {1, 1.5f});
    const Vector2 p = m->transform().position();
    // Kept because the wait for the beams takes a number of frames not known beforehand, while the
    // marker's end is counted from the contact.
    const double contact = engine->time();
    const platform::Ref<platform::GameObject> ufo = platform::GameObject::find("Ufo");
    ASSERT_TRUE(ufo);
    engine->stepSeconds(1.45);
    // Still parked far to the left at 1.45 s, already at its working height of 3 above the marker.
    EXPECT_FLOAT_EQ(ufo->transform().position().x, -20.0f);
    EXPECT_FLOAT_EQ(ufo->transform().position().y, p.y + 3);
    std::vector<float> angles;
    std::vector<double> times;
    std::vector<platform::Ref<ShellScript>> seen;
    bool markerAtFirstBeam = false;
    stepUntil(
        [&] {
            for (ShellScript* b : newOnes("SubShell_UfoBeam", seen)) {
                // newOnes() adds what it returns to the seen list, so a size of 1 means that this
                // is the first beam.
                if (seen.size() == 1) markerAtFirstBeam = static_cast<bool>(m);
                angles.push_back(b->transform().rotation());
                times.push_back(engine->time());
            }
            return angles.size() == 3;
        },
        5);
    // The fan starts at 110 degrees and turns 5 degrees less for each further beam.
    EXPECT_THAT(angles, ::testing::Pointwise(::testing::FloatNear(1e-3f), std::vector<float>{110, 105, 100}));
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[1] - times[0], 0.3, 0.02);
    EXPECT_TRUE(markerAtFirstBeam);
    // The beams fly the opposite way of their angle at 15 a second.
    engine->step();
    for (ShellScript* b : projectiles("SubShell_UfoBeam")) {
        const Vector2 v = b->body()->velocity();
        EXPECT_NEAR(v.magnitude(), 15.0f, 0.3f);
        // An angle between 100 and 110 degrees points up and to the left, so the opposite way is
        // to the right and down.
        EXPECT_GT(v.x, 0);
        EXPECT_LT(v.y, 0);
    }
    // Steps the rest of the way to 4.45 s after the contact, however long the beams took.
    engine->stepSeconds(contact + 4.45 - engine->time());
    EXPECT_TRUE(m);
    engine->stepSeconds(0.1);
    EXPECT_FALSE(m) << "1.5 s after the UFO arrived, 3 s after the contact";
}

} // namespace
