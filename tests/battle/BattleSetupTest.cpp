/*
 * Checks what the battle sets up from a room record before any turn is played: camera size, tanks,
 * ground, locked buttons and the match details. Tests of a full start go through startBattle() and
 * read the results from the manager and the recording HUD. The camera test uses a bare manager
 * that is never stepped, and the last test works without the fixture, on an engine of its own.
 */
#include "BattleFixture.h"

#include "battle/GroundHelper.h"
#include "battle/TankMirror.h"
#include "battle/TankTemplate.h"
#include "platform/render/SpriteRenderer.h"

#include <gmock/gmock.h>

#include <iostream>

using namespace common::duneforge;
using ::testing::ElementsAreArray;

namespace {

class BattleSetupTest : public BattleFixture {};

TEST_F(BattleSetupTest, TheCameraGrowsInSmallStepsUntilTheMinimumWidthIsVisible) {
    struct Case {
        float ortho;       // initial orthographic size at 16:9
        float screenSizeX; // the server's common width (0: none)
        // The visible width is 2 x size x 16/9, so a size of 4.5 shows 16 units. The upper bounds
        // of the growing cases leave 0.1 x 16/9, about 0.18 units, which is an overshoot of 0.05
        // in orthographic size.
        float minWidth, maxWidth;
    } cases[] = {
        {2.8125f, 0, 14.2f, 14.2f + 0.1f * 16 / 9},  // 10 wide grows to just over 14.2
        {4.5f, 0, 16, 16},                            // 16 wide keeps its size
        {4.5f, 12, 16, 16},                           // a smaller common width changes nothing
        {4.5f, 20, 20, 20 + 0.1f * 16 / 9},           // a larger one grows the camera until reached
    };
    auto* o = platform::GameObject::create("GameplayManager");
    manager = o->addComponent<GameplayManager>();
    manager->battleCamera = camera;
    for (const Case& c : cases) {
        camera->orthographicSize = c.ortho;
        // The minimum is applied before the server's width, and a width of 0 skips the second
        // call. In the last case 16 already meets the minimum, so the growth to 20 comes from
        // setCameraSize() alone.
        manager->setMinimumScreenSize();
        if (c.screenSizeX > 0) manager->setCameraSize(c.screenSizeX);
        EXPECT_GE(manager->visibleWorldWidth(), c.minWidth - 1e-3f) << c.ortho << " " << c.screenSizeX;
        EXPECT_LE(manager->visibleWorldWidth(), c.maxWidth + 1e-3f) << c.ortho << " " << c.screenSizeX;
        // The cached half size has to follow the camera after either call, or code that reads it
        // would work with the old edges of the screen.
        EXPECT_NEAR(manager->halfOfScreenSize.x * 2, manager->visibleWorldWidth(), 1e-4f);
        EXPECT_NEAR(manager->halfOfScreenSize.y, camera->orthographicSize, 1e-4f);
    }
}

TEST_F(BattleSetupTest, TanksTakeTheirNamesTagsSlotsAndFacingFromTheRoom) {
    // The two lists run in different orders. Names go player, enemies, teammates, while avatar
    // holders go through the player's side first. In the 2v2 on side -1, teammate 21 is therefore
    // last by name but second by holder, at -2. Enemy names count from 0, teammate names from 1.
    struct Case {
        int count, side;
        std::vector<std::string> names; // player, enemies, teammates
        std::vector<std::pair<int, int>> holders;
    } cases[] = {
        {1, -1, {"PlayerTank", "EnemyTank0"}, {{-1, 11}, {1, 21}}},
        {1, +1, {"PlayerTank", "EnemyTank0"}, {{1, 11}, {-1, 21}}},
        {2, -1, {"PlayerTank", "EnemyTank0", "EnemyTank1", "TeammateTank1"}, {{-1, 11}, {-2, 21}, {1, 22}, {2, 23}}},
        {2, +1, {"PlayerTank", "EnemyTank0", "EnemyTank1", "TeammateTank1"}, {{1, 11}, {2, 21}, {-1, 22}, {-2, 23}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + "v" + std::to_string(c.count) + " side " + std::to_string(c.side));
        // The HUD is shared by all the cases, so the holders of the previous battle have to be
        // dropped.
        hud.avatarHolders.clear();
        startBattle(room(c.count, c.side));
        std::vector<std::string> names;
        for (TankController* t : manager->getAllTanks()) {
            names.push_back(t->gameObject().name);
            const std::string tag = t->gameObject().tag;
            EXPECT_EQ(t->gameObject().transform().find(TankTemplate::hitColliderName)->gameObject().tag, tag);
            EXPECT_EQ(t->gameObject().transform().find(TankTemplate::criticalHitColliderName)->gameObject().tag, tag);
            // The right team aims to the left.
            EXPECT_FLOAT_EQ(t->shootingAngle, t->tankModel.side > 0 ? 150 : 30);
            EXPECT_EQ(t->shootingPower, 4000);
            // Its tanks are mirrored, so the cannon and the muzzle its shots leave from point that way.
            const bool right = t->tankModel.side > 0;
            EXPECT_EQ(TankMirror::isFlipped(t->gameObject()), right);
            const platform::Transform* cannon = t->getCannon();
            // The vector from the cannon's pivot to its first child gives the direction of the
            // barrel. Mirroring must turn its x and leave it pointing upwards.
            const platform::Vector2 along = cannon->getChild(0)->position() - cannon->position();
            EXPECT_EQ(along.x < 0, right);
            EXPECT_GT(along.y, 0);
            EXPECT_EQ(cannon->gameObject().getComponent<platform::SpriteRenderer>()->flipX, right);
        }
        EXPECT_THAT(names, ElementsAreArray(c.names));
        EXPECT_THAT(hud.avatarHolders, ElementsAreArray(c.holders));
        EXPECT_EQ(manager->player->tag, "Player");
        EXPECT_EQ(manager->player->transform().getChild(0)->gameObject().name, "Cannon");
        EXPECT_EQ(details->player.side, c.side);
        EXPECT_EQ(static_cast<int>(details->teammates.size()), c.count - 1);
        EXPECT_EQ(static_cast<int>(details->enemies.size()), c.count);
        // Each case builds a complete battle in the same engine, so tanks, manager and ground are
        // all removed, and a frame is run, before the next one starts. The holders stay, and
        // startBattle() refills the details.
        for (TankController* t : manager->getAllTanks()) platform::destroy(&t->gameObject());
        platform::destroy(&manager->gameObject());
        platform::destroy(manager->createdGround.get());
        engine->step();
    }
}

TEST_F(BattleSetupTest, TheSceneStartsWithTheGroundTheTurnCounterAndLockedButtons) {
    startBattle(room(1, -1, 99)); // an unknown map falls back to the first
    ASSERT_TRUE(manager->createdGround);
    EXPECT_EQ(manager->createdGround->tag, "Ground");
    EXPECT_EQ(manager->createdGround->transform().getChild(0)->gameObject().tag, "Ground");
    EXPECT_EQ(manager->playingGround, GroundHelper::battleGrounds().front());
    EXPECT_GE(GroundHelper::battleGrounds().size(), 3u);
    EXPECT_EQ(manager->getRemainingTurnsCount(), resources->gameDetails.turnsInRound);
    EXPECT_EQ(hud.turnsNumber, resources->gameDetails.turnsInRound);
    EXPECT_TRUE(hud.locked);
    EXPECT_FALSE(hud.aids);
    EXPECT_GE(manager->visibleWorldWidth(), 14.2f);

    // Connecting after the start releases what the manager queued while the link was closed,
    // including its ready message.
    connect();
    const auto ready = nextSent<GameplayIsReadyArgs>();
    ASSERT_TRUE(ready && ready->screenSize);
    // The size is reported in world units, not pixels: the height is twice the orthographic size.
    EXPECT_NEAR(ready->screenSize->x, manager->visibleWorldWidth(), 1e-3f);
    EXPECT_NEAR(ready->screenSize->y, 2 * camera->orthographicSize, 1e-3f);
}

TEST_F(BattleSetupTest, ARoomStartKeepsNoTurboFlagOrTicketPriceOfThePreviousMatch) {
    // Values of an earlier match are planted first, so the checks below fail if filling from a
    // room leaves either of them untouched.
    details->setTurboMode(true);
    details->setTicketsNeeded(5);
    auto friendly = room(1, +1);
    friendly.GameMode = GameMode::WithFriend;
    // The third number is the ticket price, which is read back as 2 below. The next room has no
    // cost, so the price must return to 0 instead of staying at 2.
    friendly.Cost = Cost{0, 0, 2};
    details->fillFromRoom(friendly, playerId);
    EXPECT_FALSE(details->getTurboMode());
    EXPECT_EQ(details->getTicketsNeeded(), 2);
    EXPECT_EQ(details->getGameMode(), GameMode::WithFriend);
    // The last argument turns turbo mode on; the call above leaves it out and gets false.
    details->fillFromRoom(room(1, -1), playerId, true);
    EXPECT_TRUE(details->getTurboMode());
    EXPECT_EQ(details->getTicketsNeeded(), 0);
}

TEST(BattleDetailsRecord, ASecondCopyNeitherRegistersNorSurvives) {
    // The fixture is avoided because its SetUp() already creates a BattleDetails, which would take
    // the place of `first` as the registered instance.
    platform::Engine engine;
    auto* first = platform::GameObject::create("A")->addComponent<BattleDetails>();
    auto* second = platform::GameObject::create("B")->addComponent<BattleDetails>();
    EXPECT_EQ(BattleDetails::instance.get(), first);
    EXPECT_NE(BattleDetails::instance.get(), second);
}

} // namespace
