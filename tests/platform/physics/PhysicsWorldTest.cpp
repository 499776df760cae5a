/*
 * Lets small scenes run through the stepped physics world and checks where bodies end up, which
 * contacts are reported and what Physics2D queries find. A typical test builds its scene, changes
 * settings before the first step, lets time pass and compares the result with a value worked out
 * from the geometry. The ray and circle cast tests query right after building, with no step in
 * between. A resting body's expected height is the top of its support plus the distance from its
 * own origin down to its lowest point.
 */
#include "PhysicsFixture.h"
#include "LogCapture.h"

#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"

#include <gmock/gmock.h>

#include <limits>

using namespace platform;
using ::testing::ElementsAre;

namespace {

class PhysicsWorldTest : public PhysicsFixture {};

TEST_F(PhysicsWorldTest, AFallingBodyComesToRestOnAStaticBoxAndItsTransformFollows) {
    // The top face is at -1 + 2 / 2 = 0, so a ball of radius 0.25 rests with its middle at 0.25.
    staticBox("floor", {0, -1}, {10, 2});
    GameObject* b = ball("ball", {0, 3});
    // Four seconds: the fall of 2.75 units takes about 0.75 s, the rest is time to settle.
    steps(200);
    auto* rb = b->getComponent<Rigidbody2D>();
    EXPECT_NEAR(b->transform().position().y, 0.25f, 0.02f);
    EXPECT_NEAR(rb->velocity().magnitude(), 0, 1e-3f);
    EXPECT_EQ(b->transform().position(), rb->position());
}

TEST_F(PhysicsWorldTest, AForceActsForOneStepAndGivesForceTimesStepOverMass) {
    GameObject* b = ball("shell", {0, 0});
    auto* rb = b->getComponent<Rigidbody2D>();
    rb->setGravityScale(0);
    rb->setMass(10);
    rb->addForce({4000, 0});
    steps(1);
    // 4000 x 0.02 / 10 = 8: the force counts for a single step, then it is used up.
    EXPECT_NEAR(rb->velocity().x, 4000 * 0.02f / 10, 1e-3f);
    steps(5);
    EXPECT_NEAR(rb->velocity().x, 8.0f, 1e-3f); // no force after the first step
    rb->addForce({0, 50}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().y, 5.0f, 1e-4f); // an impulse acts at once
}

TEST_F(PhysicsWorldTest, GravityScaleConstraintsSimulationAndBodyTypeDecideWhatFalls) {
    struct Case {
        const char* name;
        void (*setUp)(Rigidbody2D&);
        // After one second of free fall: 5 - 4.905 = 0.095 for the plain ball. Updating the speed
        // before the position in 50 steps would give a fall of 9.81 x 0.0004 x 1275 = 5.003, about
        // 0.098 more than the formula, which the tolerance of 0.1 just covers.
        float expectedY;
    } cases[] = {
        {"plain", [](Rigidbody2D&) {}, 5 - 0.5f * 9.81f},
        {"no gravity", [](Rigidbody2D& rb) { rb.setGravityScale(0); }, 5},
        {"tenth of gravity", [](Rigidbody2D& rb) { rb.setGravityScale(0.1f); }, 5 - 0.05f * 9.81f},
        {"frozen", [](Rigidbody2D& rb) { rb.setConstraints(RigidbodyConstraints2D::FreezeAll); }, 5},
        {"not simulated", [](Rigidbody2D& rb) { rb.setSimulated(false); }, 5},
        {"kinematic", [](Rigidbody2D& rb) { rb.setBodyType(RigidbodyType2D::Kinematic); }, 5},
    };
    // Keeps the order of the cases. The checks after the loop pick the frozen ball as index 3, so
    // a row added before it shifts that index and its expected x of 8.
    std::vector<std::pair<const Case*, GameObject*>> bodies;
    float x = 0;
    for (const Case& c : cases) {
        // Two units between balls of radius 0.25 keep them from touching. x grows before use, so
        // the first ball stands at 2 and the fourth at 8.
        GameObject* o = ball(c.name, {x += 2, 5});
        c.setUp(*o->getComponent<Rigidbody2D>());
        bodies.emplace_back(&c, o);
    }
    steps(50); // one second
    for (auto [c, o] : bodies) EXPECT_NEAR(o->transform().position().y, c->expectedY, 0.1f) << c->name;
    // A frozen body keeps its place and its turn even when pushed.
    auto* frozen = bodies[3].second->getComponent<Rigidbody2D>();
    // Applied 0.2 above the middle, so on a free body the push would cause a turn as well as a
    // move. This makes the rotation check meaningful.
    frozen->addForceAtPosition({500, 0}, frozen->position() + Vector2{0, 0.2f});
    steps(5);
    EXPECT_EQ(bodies[3].second->transform().position(), (Vector2{8, 5}));
    EXPECT_EQ(bodies[3].second->transform().rotation(), 0);
}

TEST_F(PhysicsWorldTest, ContactsArriveAfterTheStepOnBothSidesWithThePostStepVelocity) {
    GameObject* floor = staticBox("floor", {0, -1}, {10, 2});
    GameObject* b = ball("ball", {0, 1});
    b->getComponent<CircleCollider2D>()->setBounciness(0.5f);
    b->getComponent<Rigidbody2D>()->setVelocity({0, -6});
    auto* floorLog = floor->addComponent<ReportLog>();
    auto* ballLog = b->addComponent<ReportLog>();
    // Stops at the first report, so the checks below see the state right after the impact. The
    // limit of 50 steps ends the loop if no contact comes.
    for (int i = 0; i < 50 && ballLog->lines.empty(); ++i) steps(1);
    ASSERT_THAT(ballLog->lines, ElementsAre("enter:floor"));
    EXPECT_THAT(floorLog->lines, ElementsAre("enter:ball"));
    // The handler ran after the solver: the ball already bounces upwards.
    ASSERT_EQ(floorLog->velocitiesAtEnter.size(), 1u);
    EXPECT_GT(floorLog->velocitiesAtEnter[0].y, 0);
    EXPECT_GT(ballLog->enterNormal.y, 0.99f); // points from the floor towards the ball
    steps(100); // a few smaller bounces, then it rests
    EXPECT_TRUE(ballLog->stayed);
    const size_t rested = ballLog->lines.size();
    EXPECT_EQ(ballLog->lines.back(), "enter:floor");
    steps(50);
    EXPECT_EQ(ballLog->lines.size(), rested); // resting: no exit and new enter
    // Switching the collider off ends the contact without moving anything. The exits are checked
    // after one more step.
    floor->getComponent<BoxCollider2D>()->setEnabled(false);
    steps(1);
    EXPECT_EQ(ballLog->lines.back(), "exit:floor");
    EXPECT_EQ(floorLog->lines.back(), "exit:ball");
    // Holds over the smaller bounces too: whatever enters and exits they caused were logged on
    // both sides in equal number.
    EXPECT_EQ(ballLog->lines.size(), floorLog->lines.size());
}

TEST_F(PhysicsWorldTest, CollidersOnChildrenJoinTheAncestorBodyAndReportTheChildObject) {
    staticBox("floor", {0, -1}, {10, 2});
    GameObject* tank = GameObject::create("tank");
    tank->transform().setPosition({0, 2});
    tank->addComponent<Rigidbody2D>();
    GameObject* hull = GameObject::create("hull", &tank->transform());
    // The box hangs 0.25 below the tank's origin and is 0.25 high from its middle to its lower
    // face, so the tank's origin comes to rest 0.5 above the floor.
    hull->transform().setLocalPosition({0, -0.25f});
    auto* box = hull->addComponent<BoxCollider2D>();
    box->setSize({1, 0.5f});
    auto* tankLog = tank->addComponent<ReportLog>();
    GameObject* floorObj = GameObject::find("floor");
    auto* floorLog = floorObj->addComponent<ReportLog>();
    steps(100);
    EXPECT_EQ(box->attachedRigidbody(), tank->getComponent<Rigidbody2D>());
    EXPECT_NEAR(tank->transform().position().y, 0.5f, 0.02f); // the child box rests on the floor
    // The other side is named after the object that holds the collider, hull, and not after tank,
    // which holds the body.
    EXPECT_THAT(floorLog->lines, ElementsAre("enter:hull"));
    EXPECT_THAT(tankLog->lines, ElementsAre("enter:floor")); // the body's object hears its child's contacts
}

TEST_F(PhysicsWorldTest, TriggersReportEnterAndExitWithoutStoppingTheBody) {
    GameObject* zone = staticBox("zone", {0, 0}, {1, 1});
    zone->getComponent<BoxCollider2D>()->setTrigger(true);
    auto* zoneLog = zone->addComponent<ReportLog>();
    GameObject* b = ball("shell", {-2, 0}, 0.1f);
    auto* rb = b->getComponent<Rigidbody2D>();
    rb->setGravityScale(0);
    rb->setVelocity({10, 0});
    // At 10 units a second the ball covers 0.2 per step, so 30 steps take it from x = -2 to 4. The
    // zone spans -0.5 to 0.5, which leaves room for both the enter and the exit.
    steps(30);
    EXPECT_THAT(zoneLog->lines, ElementsAre("trigger-enter:shell", "trigger-exit:shell"));
    EXPECT_NEAR(rb->velocity().x, 10, 1e-4f);
}

TEST_F(PhysicsWorldTest, RaysHitTheNearestColliderInTheMaskAndStartInsideAtZero) {
    staticBox("ground", {0, -1}, {10, 2}, LayerMask::Ground);
    staticBox("crate", {0, 1}, {1, 1}, LayerMask::Default);
    struct Case {
        Vector2 origin, dir;
        int mask;
        // Null marks a row that expects a miss; its distance and normal are then not compared.
        const char* hit;
        float distance;
        Vector2 normal;
    } cases[] = {
        {{0, 10}, {0, -1}, -1, "crate", 8.5f, {0, 1}},
        {{0, 10}, {0, -1}, 512, "ground", 10, {0, 1}},        // the mask skips the crate
        {{0, 10}, {0, -1}, LayerMask::maskOf(4), nullptr, 0, {}},
        {{0, -0.5f}, {0, -1}, 512, "ground", 0, {0, 1}},      // inside: distance 0, normal against the ray
        {{0, 1}, {1, 0}, -1, "crate", 0, {-1, 0}},
        {{-8, 0.5f}, {1, 0}, -1, "crate", 7.5f, {-1, 0}},
        {{-8, 0.5f}, {1, 0}, 512, nullptr, 0, {}},
        {{0, 10}, {0, -1}, 512 | 1, "crate", 8.5f, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.origin.x << "," << c.origin.y << " mask " << c.mask);
        RaycastHit2D hit = Physics2D::raycast(c.origin, c.dir, 50, c.mask);
        if (!c.hit) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.gameObject().name, c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f);
    }
}

TEST_F(PhysicsWorldTest, LayerCollisionMatrixLetsDeadTanksFallThroughEverythingButTheGround) {
    // The crate's top is at 0.25, so a ball stopped by it would rest at 0.5. Falling through, it
    // lands on the ground's top at -2 and rests at -1.75.
    staticBox("crate", {0, 0}, {4, 0.5f});
    staticBox("ground", {0, -3}, {10, 2}, LayerMask::Ground);
    GameObject* wreck = ball("wreck", {0, 2});
    // Set after the collider exists but before the first step. The test changes no layer pairs: it
    // relies on those in force once the fixture is set up.
    wreck->layer = LayerMask::DeadTank;
    steps(150);
    EXPECT_NEAR(wreck->transform().position().y, -1.75f, 0.02f);
    EXPECT_TRUE(Physics2D::getIgnoreLayerCollision(LayerMask::DeadTank, LayerMask::Default));
    EXPECT_FALSE(Physics2D::getIgnoreLayerCollision(LayerMask::DeadTank, LayerMask::Ground));
}

TEST_F(PhysicsWorldTest, CodeMovesOfKinematicBodiesAndScaleChangesReachTheWorld) {
    GameObject* tank = GameObject::create("tank");
    auto* rb = tank->addComponent<Rigidbody2D>();
    // Kinematic, so gravity does not move the body away from the place the code gives it.
    rb->setBodyType(RigidbodyType2D::Kinematic);
    auto* circle = tank->addComponent<CircleCollider2D>();
    tank->transform().setPosition({5, 5});
    tank->transform().setLocalScale({2, 2});
    // The transform changes are made before this step and the queries come after it.
    steps(1);
    EXPECT_EQ(Physics2D::overlapPoint({5.9f, 5}), circle); // radius 0.5 x scale 2
    // No shape may stay behind at the origin, where the tank was created.
    EXPECT_EQ(Physics2D::overlapPoint({0, 0}), nullptr);
    circle->setEnabled(false);
    // No step lies between the switch and the query, so disabling must take effect at once.
    EXPECT_EQ(Physics2D::overlapPoint({5, 5}), nullptr);
}

TEST_F(PhysicsWorldTest, ConcavePolygonsAndEdgesCollide) {
    GameObject* cup = GameObject::create("cup");
    // Outer size 4 x 2 with walls and bottom 0.5 thick. The ball rests inside on y = 0.5, at 0.75;
    // if the hollow were filled up to the rim at 2, it would stop at 2.25.
    cup->addComponent<PolygonCollider2D>()->setPoints({{-2, 0}, {2, 0}, {2, 2}, {1.5f, 2}, {1.5f, 0.5f}, {-1.5f, 0.5f}, {-1.5f, 2}, {-2, 2}});
    EXPECT_TRUE(Physics2D::overlapPoint({-1.75f, 1.5f}));
    EXPECT_FALSE(Physics2D::overlapPoint({0, 1.5f})); // inside the cup's hollow
    GameObject* b = ball("ball", {0, 3});
    steps(150);
    EXPECT_NEAR(b->transform().position().y, 0.75f, 0.02f);

    GameObject* line = GameObject::create("line");
    // Ten units aside, so that the ray below meets the line and not the cup.
    line->transform().setPosition({10, 0});
    line->addComponent<EdgeCollider2D>()->setPoints({{-1, 0}, {1, 0}});
    RaycastHit2D up = Physics2D::raycast({10, -1}, {0, 1}, 5);
    ASSERT_TRUE(up); // edges are two-sided
    EXPECT_NEAR(up.distance, 1, 1e-4f);
}

TEST_F(PhysicsWorldTest, CircleCastAndOverlapCircleFindTheNearestShape) {
    staticBox("wall", {3, 0}, {1, 4});
    RaycastHit2D hit = Physics2D::circleCast({0, 0}, 0.5f, {1, 0}, 10);
    ASSERT_TRUE(hit);
    // The distance is how far the circle's middle travels: the wall's face is at 2.5, less the
    // radius of 0.5 gives 2. The hit point lies on the face itself.
    EXPECT_NEAR(hit.distance, 2.0f, 0.02f);
    EXPECT_NEAR(hit.point.x, 2.5f, 0.02f);
    EXPECT_FALSE(Physics2D::circleCast({0, 0}, 0.5f, {-1, 0}, 10));
    // 2.2 + 0.5 reaches past the face at 2.5, so the result is 0 even though the cast leads away
    // from the wall.
    EXPECT_EQ(Physics2D::circleCast({2.2f, 0}, 0.5f, {-1, 0}, 10).distance, 0); // starts overlapping
    // 2.2 + 0.4 = 2.6 reaches into the wall, 1.9 + 0.4 = 2.3 falls short of it.
    EXPECT_NE(Physics2D::overlapCircle({2.2f, 0}, 0.4f), nullptr);
    EXPECT_EQ(Physics2D::overlapCircle({1.9f, 0}, 0.4f), nullptr);
}

// A query with a value that is not a number (as a broken wire value would give) finds nothing and says so,
// instead of aborting inside the physics library.
TEST_F(PhysicsWorldTest, QueriesWithNonFiniteValuesFindNothing) {
    staticBox("wall", {0, 0}, {4, 4});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Created before the queries so that it can catch their message.
    LogCapture log;
    for (float bad : {nan, inf, -inf}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Physics2D::raycast({bad, 0}, {0, -1}, 10));
        EXPECT_FALSE(Physics2D::raycast({0, 5}, {bad, -1}, 10));
        EXPECT_FALSE(Physics2D::circleCast({0, bad}, 0.5f, {1, 0}, 10));
        EXPECT_FALSE(Physics2D::circleCast({0, 0}, bad, {1, 0}, 10));
        EXPECT_EQ(Physics2D::overlapPoint({bad, bad}), nullptr);
        EXPECT_EQ(Physics2D::overlapCircle({0, 0}, bad), nullptr);
    }
    EXPECT_FALSE(Physics2D::raycast({0, 5}, {0, -1}, nan));
    EXPECT_TRUE(log.contains("A physics query with a value that is not a finite number finds nothing"));
    // The same ray as above with a finite length: it hits the wall's top at y = 2, which shows
    // that the misses came from the bad values and not from an empty path.
    EXPECT_TRUE(Physics2D::raycast({0, 5}, {0, -1}, 10)); // the world is unharmed
}

} // namespace
