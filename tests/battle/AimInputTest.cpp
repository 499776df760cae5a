/*
 * Feeds aiming by finger drags, by pointer events through the engine and by direct input values,
 * and checks that the tank, the arrow, the dotted preview and the red line agree on angle and
 * power. The arrow keeps the power as its length, from 0.2 to 1, and the tank turns that into
 * shooting power with 8000 at full length, so 0.5 is 4000. The tests go through ready(), which
 * builds the aids, starts a battle and opens the player's turn.
 */
#include "BattleFixture.h"

#include "battle/AimingAids.h"
#include "battle/BaseInputHandler.h"
#include "battle/MaxPowerHelperCircle.h"
#include "battle/RedLineInputHandler.h"
#include "battle/Trajectory.h"
#include "platform/input/Finger.h"
#include "platform/input/Input.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"

#include <cmath>

using namespace common::duneforge;

namespace {

class AimInputTest : public BattleFixture {
protected:
    // The aids exist before the battle starts, so the initial aim can reach them. The turn and the
    // lock are set by hand because a drag does not count while the HUD is locked.
    TankController* ready(int side = -1) {
        aids = AimingAids::build();
        startBattle(room(1, side));
        manager->currentTurn = Turn::PLAYER;
        hud.locked = false;
        return tank(playerId);
    }
    // A finger that moved by delta within one frame. A zero delta stands for a finger held still.
    static platform::Finger drag(platform::Vector2 delta, bool overGui = false) {
        platform::Finger f;
        f.lastScreenPosition = {600, 300};
        f.screenPosition = f.lastScreenPosition + delta;
        f.startedOverGui = overGui;
        return f;
    }
    // Where a shell leaves the preview: the cannon plus the tank's circle radius along the cannon.
    static platform::Vector2 previewStart(TankController* t) {
        const float r = t->getComponent<platform::CircleCollider2D>()->radius();
        return t->getCannon()->position() + t->getCannon()->right() * r;
    }
    AimingAids aids;
};

// The expected values fit a drag of 100 counting as 0.2 across the arrow: tan 11.3099° = 0.2, and
// sqrt(0.5² + 0.2²) × 8000 = 4308. Along the arrow, -200 would give 0.5 - 0.4 = 0.1, which is held
// at 0.2, hence 1600.
TEST_F(AimInputTest, ADragTurnsAndStretchesTheArrowIntoTheTanksAngleAndPower) {
    struct Case {
        float angle, scale;
        platform::Vector2 delta;
        float angleAfter;
        int power;
    } cases[] = {
        {0, 0.5f, {0, 100}, 11.3099f, 4308},
        {0, 0.5f, {-200, 0}, 0, 1600},      // shrinks no further than 0.2
        {0, 0.9f, {200, 0}, 0, 8000},       // stretches no further than 1
        {90, 0.5f, {-100, 0}, 101.3099f, 4308},
    };
    TankController* t = ready();
    BaseInputHandler* arrow = aids.arrow.get();
    for (const Case& c : cases) {
        // Drags build on the arrow's present state, so each case sets its own start.
        arrow->setInitialState(c.scale, c.angle);
        arrow->fingerDown(drag(c.delta));
        EXPECT_NEAR(t->shootingAngle, c.angleAfter, 1e-3) << c.delta.x << "," << c.delta.y;
        EXPECT_NEAR(arrow->transform().rotation(), c.angleAfter, 1e-3);
        EXPECT_EQ(t->shootingPower, c.power) << c.delta.x << "," << c.delta.y;
        EXPECT_FLOAT_EQ(arrow->power, arrow->transform().localScale().x);
    }
}

TEST_F(AimInputTest, DragsAreIgnoredWhileLockedOrOverTheScreenExceptInRealtime) {
    // A tutorial lifts the block on drags that began over the GUI; realtime mode lifts that block
    // and the lock as well.
    struct Case {
        bool locked, overGui, tutorial, realtime;
        bool counts;
    } cases[] = {
        {false, false, false, false, true}, {true, false, false, false, false},
        {false, true, false, false, false}, {false, true, true, false, true},
        {true, true, false, true, true},
    };
    TankController* t = ready();
    for (const Case& c : cases) {
        hud.locked = c.locked;
        manager->isTutorial = c.tutorial;
        details->gameMode = c.realtime ? GameMode::Realtime : GameMode::WithStranger;
        aids.arrow->setInitialState(0.5f, 0);
        // Puts the tank back to half power, 4000, so an ignored drag cannot leave the 4308 of an
        // earlier case. With true as the last argument the power is a fraction of 8000; the dots
        // test passes false with the full value.
        t->setInputs(0.5f, 0, true);
        aids.arrow->fingerDown(drag({0, 100}, c.overGui));
        EXPECT_EQ(t->shootingPower == 4308, c.counts) << c.locked << c.overGui << c.tutorial << c.realtime;
    }
    // A finger held still changes nothing.
    hud.locked = false;
    aids.arrow->setInitialState(0.7f, 20);
    t->setInputs(0.7f, 20, true);
    aids.arrow->fingerDown(drag({0, 0}));
    EXPECT_FLOAT_EQ(aids.arrow->transform().rotation(), 20);
    EXPECT_EQ(t->shootingPower, 5600);
}

TEST_F(AimInputTest, TheMouseDraggedInTheWindowAims) {
    TankController* t = ready();
    aids.arrow->setInitialState(0.5f, 0);
    platform::Input::pointerDown({600, 300});
    // A frame after each pointer event makes the move a drag of its own, (0, 100), which must give
    // the same result as the first case of the drag test.
    engine->step();
    platform::Input::pointerMove({600, 400});
    engine->step();
    platform::Input::pointerUp({600, 400});
    engine->step();
    EXPECT_NEAR(t->shootingAngle, 11.3099f, 1e-3);
    EXPECT_EQ(t->shootingPower, 4308);
}

TEST_F(AimInputTest, TheInitialAimIsHalfPowerAtThirtyDegreesTowardsTheOtherSide) {
    for (const int side : {-1, 1}) {
        TankController* t = ready(side);
        const float angle = side < 0 ? 30 : 150;
        EXPECT_EQ(t->shootingPower, 4000);
        EXPECT_FLOAT_EQ(t->shootingAngle, angle);
        EXPECT_FLOAT_EQ(aids.arrow->transform().rotation(), angle);
        EXPECT_FLOAT_EQ(aids.arrow->transform().localScale().x, 0.5f);
        // For the right side the aim is mirrored, 180 - 30 = 150, and the cannon's own rotation is
        // half a turn further on, 330.
        EXPECT_NEAR(t->getCannon()->rotation(), side < 0 ? angle : angle + 180, 1e-4);
        // The second round builds a whole new battle and new aids, so everything of the first is
        // destroyed and a frame is run before it.
        for (TankController* any : manager->getAllTanks()) platform::destroy(&any->gameObject());
        platform::destroy(&manager->gameObject());
        platform::destroy(&aids.arrow->gameObject());
        platform::destroy(&aids.trajectory->gameObject());
        platform::destroy(&aids.redLine->gameObject());
        platform::destroy(&aids.maxPowerCircle->gameObject());
        engine->step();
    }
}

TEST_F(AimInputTest, TheDotsFollowTheFirstPartOfTheFlight) {
    TankController* t = ready();
    Trajectory* dots = aids.trajectory.get();
    ASSERT_EQ(dots->dotsList.size(), 14u);
    t->setSelectedShell(std::make_shared<AbsShell>());
    t->setInputs(4000, 45, false);
    engine->step();
    // Read after the frame, because the start point depends on where the cannon is and which way
    // it points.
    const platform::Vector2 s = previewStart(t);
    const float speed = 4000 * 0.02f / 10; // the launch speed of a shell of mass 10
    // 45° in radians; the speed is 4000 × 0.02 / 10 = 8, so each component is about 5.66.
    const platform::Vector2 v{speed * std::cos(0.785398f), speed * std::sin(0.785398f)};
    // Asking for 20 dots shows 14, since the list holds no more.
    struct Case {
        int number;
        float spacing;
        bool straight;
        int shown;
    } cases[] = {{14, 0.03f, false, 14}, {5, 0.05f, false, 5}, {20, 0.03f, false, 14}, {14, 0.03f, true, 14}};
    for (const Case& c : cases) {
        dots->setDotsNumber(c.number, c.spacing);
        t->selectedShell->shootsStraight = c.straight;
        dots->UpdateInputs(45, 4000);
        int active = 0;
        for (const auto& d : dots->dotsList) active += d->activeSelf();
        EXPECT_EQ(active, c.shown) << c.number;
        // Dot n sits n spacings into the flight, the first already one spacing out. With 14 dots
        // at 0.03 s the last has dropped 0.5 × 9.81 × 0.42² ≈ 0.87 below the straight line, while
        // a straight shot has no drop.
        const float last = c.spacing * static_cast<float>(c.shown); // 0.42 s with the defaults
        const platform::Vector2 end = dots->dotsList[static_cast<size_t>(c.shown - 1)]->transform().position();
        const float drop = c.straight ? 0 : 0.5f * 9.81f * last * last;
        EXPECT_NEAR(end.x, s.x + v.x * last, 1e-4) << c.number;
        EXPECT_NEAR(end.y, s.y + v.y * last - drop, 1e-4) << c.number;
        // Each dot points at the next one.
        const platform::Vector2 a = dots->dotsList[0]->transform().position();
        const platform::Vector2 b = dots->dotsList[1]->transform().position();
        EXPECT_NEAR(dots->dotsList[0]->transform().rotation(), std::atan2(b.y - a.y, b.x - a.x) * 57.29578f, 1e-3);
    }
    // The dots shrink from the largest to the smallest.
    EXPECT_GT(dots->dotsList.front()->transform().localScale().x, dots->dotsList.back()->transform().localScale().x);
}

TEST_F(AimInputTest, TheRedLineGrowsAndReddensWithThePower) {
    TankController* t = ready();
    RedLineInputHandler* line = aids.redLine.get();
    line->UpdateInputs(30, 4000);
    EXPECT_EQ(line->transform().position(), t->getCannon()->position());
    EXPECT_FLOAT_EQ(line->transform().rotation(), 30);
    EXPECT_FLOAT_EQ(line->transform().localScale().x, 0.5f);
    const platform::Color color = line->getComponent<platform::SpriteRenderer>()->color;
    // At half power green and blue are down to 0.5, while red stays at 1.
    EXPECT_EQ(color, (platform::Color{1, 0.5f, 0.5f, 1}));
}

} // namespace
