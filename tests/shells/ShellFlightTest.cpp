/*
 * Follows one shell at a time from its start-up to its removal: leaving the screen, touching the
 * ground from inside, coming to rest, and the report that ends the shot. A test drops a shell
 * through the fixture, steps the engine, then reads the shell, the recorded cuts and the
 * ShotIsFinishedArgs that were sent. Set-up starts the battle and gives the "Simple" kind a
 * turnChangeTime of 1 second, which is the wait before a report. That kind object is shared, so a
 * setting changed on it reaches the shells already flying as well as those dropped later.
 */
#include "ShellFixture.h"

#include "shells/Shell_Default.h"

#include <gmock/gmock.h>

#include "platform/physics/Collider2D.h"

using namespace common::duneforge;

namespace {

class ShellFlightTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        startShellBattle();
        simple = kind("Simple");
        simple->turnChangeTime = 1;
    }
    // Steps until the shell is gone, then until the player's shot is reported finished: the time
    // between the two.
    double reportDelayAfterRemoval(const platform::Ref<ShellScript>& shell) {
        // Cleared first, so that the second wait below can only end on a report made after this
        // point.
        tank(playerId)->tankShotIsFinished = false;
        // EXPECT instead of ASSERT, because a fatal gtest assertion returns without a value and
        // this function returns a double. After a timeout the test is marked failed, but a number
        // still comes back.
        EXPECT_TRUE(stepUntil([&] { return !shell; }, 5));
        const double removed = engine->time();
        EXPECT_TRUE(stepUntil([&] { return tank(playerId)->tankShotIsFinished; }, 5));
        return engine->time() - removed;
    }
    std::shared_ptr<ShellKind> simple;
};

TEST_F(ShellFlightTest, EveryFiredKindHasTheMassTheAimDotsAssume) {
    // The dots show the speed a shell of mass 10 gets from the shot's force.
    constexpr float previewMass = 10;
    // Counted so that the test can't pass on an empty loop, for example when no prefab has a
    // dynamic body.
    int checked = 0;
    for (const auto& shell : resources->shells) {
        if (shell->id > GameResourcesHolder::maxCatalogueShellId || shell->prefab.empty()) continue;
        platform::GameObject* made = platform::Resources::instantiate(shell->prefab);
        ASSERT_TRUE(made) << shell->assetName;
        const auto* body = made->getComponent<platform::Rigidbody2D>();
        // A force accelerates only a dynamic body, so mass matters only here.
        if (body && body->bodyType() == platform::RigidbodyType2D::Dynamic) {
            EXPECT_FLOAT_EQ(body->mass(), previewMass) << shell->assetName;
            ++checked;
        }
        platform::destroy(made);
    }
    engine->step();
    EXPECT_GT(checked, 0);
}

TEST_F(ShellFlightTest, AShellOffScreenIsRemovedInItsFirstFrameWithoutACraterAndReportsOnce) {
    const platform::Vector2 half = manager->halfOfScreenSize;
    ASSERT_GT(half.x, 0);
    // The side limit becomes half.x + 1. With a half width of 10 that is 11: a shell at 11.05 is
    // removed and one at 10.95 flies on. The places below and above the screen use no such margin.
    simple->xOffsetForOutOfScreenDestroy = 1;
    struct Place {
        const char* what;
        platform::Vector2 at;
    };
    const std::vector<Place> outside{
        {"right of the margin", {half.x + 1.05f, 0}},
        {"left of the margin", {-half.x - 1.05f, 0}},
        {"below the screen", {0, -half.y - 0.05f}},
        {"far above the screen", {0, 8 * half.y + 0.05f}},
    };
    for (const auto& p : outside) {
        platform::Ref<ShellScript> shell = drop("Simple", p.at);
        engine->step(); // the start-up runs the watcher's first test; the removal ends the frame
        EXPECT_FALSE(shell) << p.what;
    }
    // Just inside the margin it flies on.
    platform::Ref<ShellScript> inside = drop("Simple", {half.x + 0.95f, 0}, {0, 5});
    engine->stepFrames(2);
    EXPECT_TRUE(inside);
    platform::destroy(&inside->gameObject());
    // Longer than the 1 second wait from the set-up, so the last report is out before the count.
    engine->stepSeconds(1.5);
    EXPECT_TRUE(cuts().empty());
    // Four shells removed off screen and one destroyed by hand, each with a single report.
    EXPECT_EQ(countSent<ShotIsFinishedArgs>(), 5);
}

TEST_F(ShellFlightTest, AnOffScreenRemovalReportsAtOnceOnlyWhenEveryShotOfTheTurnIsFinished) {
    const platform::Vector2 half = manager->halfOfScreenSize;
    manager->thisTurnShootsCount = 1; // the player's one shot is already reported
    platform::Ref<ShellScript> shell = drop("Simple", {half.x + 2, 0});
    engine->step();
    ASSERT_FALSE(shell);
    // With every expected shot finished there is nothing to wait for, so the wait is zeroed and
    // the report is out by the next frame.
    EXPECT_FLOAT_EQ(simple->turnChangeTimeTemp, 0);
    engine->step();
    EXPECT_EQ(countSent<ShotIsFinishedArgs>(), 1);

    manager->thisTurnShootsCount = 2; // another shot is still flying
    shell = drop("Simple", {half.x + 2, 0});
    // One of two shots is still open, so the full turnChangeTime of 1 second passes between
    // removal and report.
    EXPECT_NEAR(reportDelayAfterRemoval(shell), 1, 0.05);
    EXPECT_FLOAT_EQ(simple->turnChangeTimeTemp, 1);
}

TEST_F(ShellFlightTest, TheInsideGroundTestNeedsAllThreeRaysToMeetTheGround) {
    const float ground = surfaceY(0);
    ShellScript* shell = drop("Simple", {0, ground - 1.5f});
    EXPECT_TRUE(shell->hasShellPassedGroundCollider());
    shell->transform().setPosition({0, ground + 0.5f});
    EXPECT_FALSE(shell->hasShellPassedGroundCollider());
    // Half a ray-spread short of the map's right end: the outer ray finds no ground.
    const float right = manager->halfOfScreenSize.x * 4;
    // Same depth as in the passing case above, so only the move to the side can change the answer.
    shell->transform().setPosition({right, ground - 1.5f});
    EXPECT_FALSE(shell->hasShellPassedGroundCollider());
}

TEST_F(ShellFlightTest, AContactInsideTheGroundRemovesTheShellWithoutExplosionButStillReports) {
    const float ground = surfaceY(0);
    platform::Ref<ShellScript> shell = drop("Simple", {0, ground - 1.5f});
    // With simulation off, the physics can neither push the shell out of the ground nor report a
    // contact before the one built by hand below.
    if (auto* b = shell->body()) b->setSimulated(false);
    engine->step(); // started
    platform::GameObject* groundObject = platform::GameObject::findWithTag("Ground");
    ASSERT_TRUE(groundObject);
    auto colliders = groundObject->getComponentsInChildren<platform::Collider2D>();
    ASSERT_FALSE(colliders.empty());
    platform::Collision2D contact;
    contact.collider = colliders.front();
    contact.otherCollider = shell->getComponent<platform::Collider2D>();
    // The log entry and the unset hitSomething show that the contact took the branch for a shell
    // inside the ground and was not treated as a hit.
    shell->onCollisionEnter2D(contact);
    EXPECT_TRUE(log.contains(ShellKind::didNotDestroyedLog));
    EXPECT_FALSE(shell->hitSomething);
    engine->step();
    EXPECT_FALSE(shell);
    engine->stepSeconds(2);
    EXPECT_TRUE(cuts().empty());
    EXPECT_EQ(countSent<ShotIsFinishedArgs>(), 1);
}

TEST_F(ShellFlightTest, ASecondShellOfTheKindResetsTheWaitThatARemovalZeroed) {
    // Puts the kind in the state a removal leaves when no wait is needed. The next shell's
    // start-up has to restore the full wait, or its own report would come too early.
    simple->zeroTurnChangeTimeTemp();
    drop("Simple", {0, 3});
    engine->step();
    EXPECT_FLOAT_EQ(simple->turnChangeTimeTemp, simple->turnChangeTime);
}

TEST_F(ShellFlightTest, AShellWhoseFlagIsSetReportsNothing) {
    ShellScript* shell = drop("Simple", {0, 3});
    engine->step();
    shell->doNotChangeTurnOnDestroy = true;
    platform::destroy(&shell->gameObject());
    // Twice the report wait, so a report that was merely late would still be counted.
    engine->stepSeconds(2);
    EXPECT_EQ(countSent<ShotIsFinishedArgs>(), 0);
}

TEST_F(ShellFlightTest, TheStartUpStampsTheTurnAndMakesABulletIdOfTurnKindShooterAndANumber) {
    ShellScript* shell = drop("Simple", {0, 3}, {0, 0}, enemyId);
    EXPECT_TRUE(shell->id.empty());
    engine->step();
    EXPECT_EQ(shell->turnThatShotHappened, 20);
    // The parts are turn 20, kind id 0 and shooter 21, then a number without a leading zero.
    // MatchesRegex has to match the whole id, so a further part would fail.
    EXPECT_THAT(shell->id, ::testing::MatchesRegex("20_0_21_[1-9][0-9]*"));
    EXPECT_EQ(shell->damageFactor, 1);
}

// A kind that never explodes, to watch it settle.
class RestingKind : public Shell_Default {
public:
    int stops = 0;
    // Does nothing on purpose: the contact with the ground must not end the shell before it comes
    // to rest.
    void onHitAnything(ShellScript&, platform::GameObject*, platform::Collider2D*) override {}
    void onStoped(ShellScript&, platform::GameObject*) override { ++stops; }
};

TEST_F(ShellFlightTest, AShellAtRestOnTheGroundIsHeldStillAndStopsOnce) {
    auto resting = std::make_shared<RestingKind>();
    // Assigns only the AbsShell part, so the object takes over the settings of "Simple" but keeps
    // its own overrides and its counter.
    static_cast<AbsShell&>(*resting) = *simple;
    ShellScript* shell = ShellScript::create(resting, {0, surfaceY(0) + 0.5f}, 0, shellTank(playerId));
    platform::Ref<ShellScript> held = shell;
    ASSERT_TRUE(stepUntil([&] { return held && held->stoped; }, 5));
    // A further second at rest, in which a repeated onStoped call would raise the counter above 1.
    engine->stepSeconds(1);
    ASSERT_TRUE(held);
    EXPECT_TRUE(held->isOnGround);
    EXPECT_EQ(resting->stops, 1);
    EXPECT_FLOAT_EQ(held->body()->velocity().x, 0);
    EXPECT_FLOAT_EQ(held->body()->velocity().y, 0);
}

TEST_F(ShellFlightTest, AShellFacesItsVelocityUnlessItsKindKeepsItsRotation) {
    ShellScript* shell = drop("Simple", {0, 6}, {3, -3});
    engine->stepFrames(2);
    const platform::Vector2 v = shell->body()->velocity();
    // The shell starts at -45 degrees and gravity steepens the fall: a velocity of (3, -3.3), for
    // instance, points to about -47.7 degrees.
    EXPECT_LT(shell->transform().rotation(), -45);
    EXPECT_NEAR(shell->transform().rotation(), std::atan2(v.y, v.x) * 180 / 3.14159265f, 3);
    simple->noNeedToSetRotation = true;
    ShellScript* kept = drop("Simple", {2, 6}, {3, -3});
    // Far from the -45 degrees of the velocity, so any turn towards the flight direction would
    // show.
    kept->transform().setRotation(10);
    engine->stepFrames(2);
    EXPECT_NEAR(kept->transform().rotation(), 10, 1e-3);
}

} // namespace
