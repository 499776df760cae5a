/*
 * Tests the scenery of the battle maps: trees, lamps, and poles with cables strung between them,
 * along with the camera's close-up on a dying tank. Explosions enter through a map's
 * shellExploded, which passes them to the props the map has created; the tests then run frames and
 * look at what broke, fell or vanished. Small cases put props into a map's lists by hand, while
 * the pole tests load a real map asset and have to call initialize before the poles exist. Cables
 * are simulated, so they are given time to settle and are compared within a tolerance.
 */
#include "EngineFixture.h"

#include "battle/CameraAnimation.h"
#include "battle/GroundHelper.h"
#include "battle/ParameterHelper.h"
#include "battle/TankController.h"
#include "battle/TankView.h"
#include "battle/scenery/Cable.h"
#include "battle/scenery/GroundDesert.h"
#include "battle/scenery/GroundTehran.h"
#include "battle/scenery/GroundWithElecPole.h"
#include "battle/scenery/GroundWithTree.h"
#include "battle/scenery/Pole.h"
#include "battle/scenery/SceneryTemplates.h"
#include "battle/scenery/StreetLamp.h"
#include "battle/scenery/Tree.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraShake.h"
#include "platform/ui/Frontend.h"

#include <cmath>

namespace {

class SceneryTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Map data is read from the assets in the source tree, so the root has to be set before a
        // test calls map().
        platform::Resources::setRoot(std::string(DUNEFORGE_SOURCE_DIR) + "/assets");
        SceneryTemplates::registerBuilders();
        frontend.emplace(*engine);
    }
    void TearDown() override {
        // The frontend was built on the engine, so it goes before the base tears down.
        frontend.reset();
        EngineFixture::TearDown();
    }
    std::optional<platform::Frontend> frontend;
    // The simulation pins a cable's ends before its gap passes, which then move the end segments a
    // little: the gaps and the ends settle within this of their rest values.
    static constexpr float settled = 0.06f;

    // Loads a map and casts it to the type the test expects. A missing asset or a wrong type is
    // reported here and the wrong type comes back as null, so callers assert the result before
    // they use it.
    template <class Ground>
    std::shared_ptr<Ground> map(const std::string& asset) {
        auto data = platform::Resources::loadJson("BattleGrounds/" + asset);
        EXPECT_TRUE(data) << asset;
        auto g = std::dynamic_pointer_cast<Ground>(GroundHelper::fromAsset(asset, data ? *data : nlohmann::json{}));
        EXPECT_TRUE(g) << asset;
        return g;
    }

    static Tree* treeAt(platform::Vector2 p) {
        auto* o = platform::GameObject::create("Tree");
        o->transform().setPosition(p);
        return o->addComponent<Tree>();
    }

    // The cable's largest departure from the rest gap between simulated neighbours.
    static float worstGap(const Cable& c) {
        float worst = 0;
        // Bounded by segmentLength, the number of segments in the simulation, and not by the size
        // of the list. With fewer than two segments there is no gap and the result is 0.
        for (int i = 0; i + 1 < c.segmentLength; ++i) {
            const float d = platform::Vector2::distance(c.ropeSegments[static_cast<size_t>(i)].posNow,
                                                        c.ropeSegments[static_cast<size_t>(i + 1)].posNow);
            worst = std::max(worst, std::fabs(d - c.ropeSegLen));
        }
        return worst;
    }

    // Child 0 is where the cable from the left neighbour ends, child 1 where the cable to the
    // right begins.
    static platform::Vector2 attachment(const Pole& p, int child) {
        return p.transform().getChild(child)->position();
    }
};

TEST_F(SceneryTest, ExplosionsBreakPropsUpToExactlyTheirRadius) {
    // The edge itself counts as a hit: radius 1 breaks a prop at distance 1 but not at 1.01.
    struct Case {
        float distance;
        int radius;
        bool breaks;
    } cases[] = {
        {0, 1, true}, {1, 1, true}, {1.01f, 1, false}, {1.5f, 1, false}, // a shell
        {1.5f, 2, true}, {2, 2, true}, {2.01f, 2, false},                // a dying tank
    };
    GroundDesert desert;
    GroundTehran city;
    for (const Case& c : cases) {
        // The tree stands along x and the lamp along y at the same distance, so both axes are
        // covered. Setting the lists anew also keeps props from an earlier case out of this one.
        desert.createdTrees = {treeAt({c.distance, 0})};
        auto* lampObject = platform::GameObject::create("Lamp");
        lampObject->transform().setPosition({0, c.distance});
        platform::GameObject::create("Light", &lampObject->transform());
        // A standing lamp is not simulated. Being knocked over is what switches its physics on, so
        // the flag tells whether it was hit.
        lampObject->addComponent<platform::Rigidbody2D>()->setSimulated(false);
        city.createdStreetlamps = {lampObject->addComponent<StreetLamp>()};

        desert.shellExploded({0, 0}, c.radius);
        city.shellExploded({0, 0}, c.radius);
        engine->step();
        // The tree is destroyed outright and its entry in the list turns empty, while the lamp
        // stays as an object and loses its light.
        EXPECT_EQ(!desert.createdTrees.front(), c.breaks) << c.distance << " r " << c.radius;
        EXPECT_EQ(lampObject->getComponent<platform::Rigidbody2D>()->simulated(), c.breaks)
            << c.distance << " r " << c.radius;
        EXPECT_EQ(lampObject->transform().getChild(0)->gameObject().activeSelf(), !c.breaks);
        platform::destroy(lampObject);
        engine->step();
    }
}

TEST_F(SceneryTest, AKnockedLampGoesFiveSecondsAfterItsFirstHit) {
    GroundTehran city;
    auto* lampObject = platform::GameObject::create("Lamp");
    platform::GameObject::create("Light", &lampObject->transform());
    lampObject->addComponent<platform::Rigidbody2D>()->setSimulated(false);
    platform::Ref<StreetLamp> lamp = lampObject->addComponent<StreetLamp>();
    city.createdStreetlamps = {lamp};
    city.shellExploded({0, 0}, 1);
    engine->stepSeconds(2);
    city.shellExploded({0, 0}, 1); // pushed again, still gone on the first schedule
    // This is 4.9 s after the first hit and the next look is at 5.1 s. Had the second hit
    // restarted the wait, the lamp would stand until 7 s.
    engine->stepSeconds(2.9);
    EXPECT_TRUE(lamp);
    engine->stepSeconds(0.2);
    EXPECT_FALSE(lamp);
}

TEST_F(SceneryTest, ATreeLeavesItsOwnBreakEffectOrTheMapsAtItsOffset) {
    Tree* own = treeAt({1, 0});
    own->destroyVfx = "Scenery/DesertTreeBreak";
    own->destroyVfxOffset = {0, 1};
    Tree* plain = treeAt({-3, 0});
    // The radius of 5 takes in both trees, at distances 1 and 3. The effect passed in serves the
    // tree that has none of its own.
    Tree::breakInRange({own, plain}, {0, 0}, 5, "Scenery/TreeBreak");
    engine->step();
    platform::GameObject* ownEffect = platform::GameObject::find("DesertTreeBreak");
    platform::GameObject* mapEffect = platform::GameObject::find("TreeBreak");
    ASSERT_TRUE(ownEffect && mapEffect);
    // The tree's place (1, 0) plus its offset (0, 1). The other tree has no offset set, so its
    // effect appears right where it stood.
    EXPECT_EQ(ownEffect->transform().position(), (platform::Vector2{1, 1}));
    EXPECT_EQ(mapEffect->transform().position(), (platform::Vector2{-3, 0}));
    platform::Ref<platform::GameObject> effect = ownEffect;
    engine->stepSeconds(5.1);
    EXPECT_FALSE(effect);
}

TEST_F(SceneryTest, OnlyTheirOwnMapIdsBringTheLivingScenery) {
    auto poles = map<GroundWithElecPole>("Map5_Poles");
    auto grove = map<GroundWithTree>("Map7_Grove");
    ASSERT_TRUE(poles && grove);
    // These ids replace the ones loaded with the assets and have to be set before initialize,
    // which decides by them whether to create living scenery.
    poles->id = 5;
    grove->id = 6;
    poles->initialize();
    grove->initialize();
    EXPECT_TRUE(poles->createdPoles.empty());
    EXPECT_TRUE(platform::GameObject::find("WatchTowers")); // the static scenery
    EXPECT_TRUE(grove->createdTrees.empty());
    EXPECT_TRUE(platform::GameObject::find("GroveTrees"));
    EXPECT_FALSE(grove->createdLeftTreeBirds);
    platform::GameObject* middle = platform::GameObject::find("GroveTrees")->transform().find("MiddleTree")
                                       ? &platform::GameObject::find("GroveTrees")->transform().find("MiddleTree")->gameObject()
                                       : nullptr;
    ASSERT_TRUE(middle);
    platform::Ref<platform::GameObject> tree = middle;
    // The static tree stands at the very centre of the blast and survives, because explosions
    // reach the trees in createdTrees and that list is empty here.
    grove->shellExploded(middle->transform().position(), 2);
    engine->step();
    EXPECT_TRUE(tree);
}

TEST_F(SceneryTest, CablesSettleAtTheirRestGapWithBothEndsPinned) {
    auto ground = map<GroundWithElecPole>("Map5_Poles");
    ASSERT_TRUE(ground);
    ground->initialize();
    ASSERT_EQ(ground->createdPoles.size(), 5u);
    // The index has to match the place in the list, since a broken pole's neighbours are the
    // entries beside it.
    for (size_t i = 0; i < ground->createdPoles.size(); ++i) EXPECT_EQ(ground->createdPoles[i]->poleIndex, static_cast<int>(i));
    engine->stepSeconds(6);
    for (size_t i = 0; i + 1 < ground->createdPoles.size(); ++i) {
        const Pole& pole = *ground->createdPoles[i];
        ASSERT_TRUE(pole.rightCable);
        const Cable& cable = *pole.rightCable;
        // Two neighbouring poles share one cable: it is the right cable of the first and the left
        // cable of the second.
        EXPECT_EQ(ground->createdPoles[i + 1]->leftCable.get(), &cable);
        EXPECT_LT(worstGap(cable), settled) << "cable " << i;
        // The start sits exactly on its pole, while the far end may be off by the tolerance.
        EXPECT_EQ(cable.ropeSegments.front().posNow, attachment(pole, 1));
        EXPECT_LT(platform::Vector2::distance(cable.getEndPointPosition(), attachment(*ground->createdPoles[i + 1], 0)),
                  settled);
        EXPECT_LT(cable.ropeSegments[17].posNow.y, attachment(pole, 1).y - 1) << "the cable sags";
    }
}

TEST_F(SceneryTest, AMiddlePoleBreaksOnceAndBothItsCablesHangFromTheNeighbours) {
    auto ground = map<GroundWithElecPole>("Map5_Poles");
    ASSERT_TRUE(ground);
    ground->initialize();
    engine->stepSeconds(1);
    auto& poles = ground->createdPoles;
    Pole& middle = *poles[2];
    // Held apart from the pole, so the cables can still be checked whatever the break does to the
    // pole's own links.
    platform::Ref<Cable> left = middle.leftCable;
    platform::Ref<Cable> right = middle.rightCable;
    // Read before the blast, because the broken pole falls and its position changes.
    const platform::Vector2 at = middle.transform().position();
    ground->shellExploded(at, 1);
    ground->shellExploded(at, 1); // within range of a second explosion: no second break
    EXPECT_TRUE(middle.isDestroyed);
    EXPECT_FALSE(poles[1]->isDestroyed);
    EXPECT_TRUE(poles[1]->shakeTween && poles[1]->shakeTween->isPlaying()) << "the others shake";
    ASSERT_TRUE(left && right);
    // A broken cable is cut to 11 segments, so each half that hangs down is shorter than the span
    // it came from.
    EXPECT_EQ(left->segmentLength, 11);
    EXPECT_EQ(right->segmentLength, 11);
    EXPECT_FALSE(left->endPoint);
    EXPECT_FALSE(right->endPoint);
    // The right cable began at the broken pole, so it is turned round: it now starts at pole 3 and
    // hangs from that pole's left attachment. The left cable already starts at pole 1 and just
    // loses its end.
    EXPECT_EQ(right->startPoint.get(), &poles[3]->gameObject());
    EXPECT_TRUE(right->useLeftStartPosInsteadOfRight);
    engine->stepSeconds(4);
    EXPECT_EQ(left->ropeSegments.front().posNow, attachment(*poles[1], 1));
    EXPECT_EQ(right->ropeSegments.front().posNow, attachment(*poles[3], 0));
    EXPECT_LT(worstGap(*left), settled);
    EXPECT_LT(worstGap(*right), settled);
    // The free ends hang below their poles.
    EXPECT_LT(left->getEndPointPosition().y, attachment(*poles[1], 1).y - 2);
    EXPECT_LT(right->getEndPointPosition().y, attachment(*poles[3], 0).y - 2);
    auto* body = middle.getComponent<platform::Rigidbody2D>();
    // At 4 s after the blast the pole is still a moving body; the look 1.1 s later finds it
    // frozen.
    EXPECT_TRUE(body->simulated());
    engine->stepSeconds(1.1);
    EXPECT_FALSE(body->simulated()) << "it freezes where it fell";
}

TEST_F(SceneryTest, BreakingTheLastPoleRemovesTheCableLeavingIt) {
    auto ground = map<GroundWithElecPole>("Map5_Poles");
    ASSERT_TRUE(ground);
    ground->initialize();
    Pole& last = *ground->createdPoles.back();
    // A cable that leaves the row at its right end.
    auto* out = platform::GameObject::create("OutgoingCable");
    auto* cable = out->addComponent<Cable>();
    cable->startPoint = &last.gameObject();
    platform::Ref<Cable> outgoing = cable;
    last.rightCable = cable;
    ground->shellExploded(last.transform().position(), 1);
    engine->step();
    // No pole stands to the right to take this cable over, so it is removed whole. The left cable
    // still has its neighbour and hangs from it, shortened.
    EXPECT_FALSE(outgoing);
    EXPECT_FALSE(last.rightCable);
    EXPECT_EQ(last.leftCable->segmentLength, 11);
}

TEST_F(SceneryTest, AFreeEndReadsAsFarAwayWhenThereAreTooFewSegments) {
    auto* o = platform::GameObject::create("Cable");
    auto* cable = o->addComponent<Cable>();
    cable->segmentLength = 4;
    // Four segments laid out downwards 0.25 apart put the last one three gaps below the start, at
    // -0.75.
    cable->layOut({0, 0});
    EXPECT_EQ(cable->getEndPointPosition(), (platform::Vector2{0, -0.75f}));
    // The length is raised without laying out again, so the fifth segment does not exist. The
    // fixed far-away value comes back instead of a read past the end of the list.
    cable->segmentLength = 5;
    EXPECT_EQ(cable->getEndPointPosition(), Cable::noEndPoint);
    cable->segmentLength = 0;
    EXPECT_EQ(cable->getEndPointPosition(), Cable::noEndPoint);
}

// A tank presentation that notes when its death sequence starts.
class DeathRecorder : public platform::Component, public TankView {
public:
    // Stays negative until the death starts, which lets the test tell "not yet" from any real
    // time.
    double deathAt = -1;
    void afterTankDeath() override { deathAt = platform::Engine::current().time(); }
};

TEST_F(SceneryTest, TheCloseUpMovesInShakesPlaysTheDeathAndComesBack) {
    auto* holder = platform::GameObject::create("ParameterHelper")->addComponent<ParameterHelper>();
    holder->a = 0.4f;
    holder->b = 0.3f;
    holder->c = 0.8f;
    holder->d = 0.6f;
    holder->e = 0.2f;
    holder->angle = 0.7f;
    auto* camObject = platform::GameObject::create("Main Camera");
    auto* cam = camObject->addComponent<platform::Camera>();
    cam->orthographicSize = 6;
    auto* shake = camObject->addComponent<platform::CameraShake>();
    auto* animation = camObject->addComponent<CameraAnimation>();
    auto* tankObject = platform::GameObject::create("EnemyTank0");
    tankObject->transform().setPosition({4, -1});
    auto* tank = tankObject->addComponent<TankController>();
    auto* view = tankObject->addComponent<DeathRecorder>();
    engine->step();

    // The times below count from here: the camera is close and the shake starts at 0.5 s, the
    // death follows at 0.7 s, the view holds until about 1.4 s and is back before 1.95 s. Each
    // pair of looks falls on both sides of one of these moments.
    const double t0 = platform::Engine::current().time();
    animation->animateCamera(tank);
    EXPECT_TRUE(animation->isAnimating);
    EXPECT_FLOAT_EQ(animation->targetLocation.x, 4);
    // The camera aims 0.9 above the tank's own position, not at its origin.
    EXPECT_FLOAT_EQ(animation->targetLocation.y, -1 + 0.9f);
    EXPECT_FLOAT_EQ(animation->camOriginalOrthoSize, 6);
    animation->animateCamera(tank); // ignored while it runs

    // Runs the frames up to `t` seconds after the start, never past it.
    auto stepTo = [&](double t) {
        while (platform::Engine::current().time() + 1.0 / 60 <= t0 + t + 1e-9) engine->step();
    };
    stepTo(0.49);
    EXPECT_EQ(shake->activeShakes(), 0);
    stepTo(0.52);
    EXPECT_NEAR(cam->orthographicSize, 2.75f, 1e-4);
    EXPECT_EQ(shake->activeShakes(), 1);
    stepTo(0.69);
    EXPECT_LT(view->deathAt, 0);
    stepTo(0.72);
    // The tolerance is a little more than one frame of 1/60 s, since the death can start no sooner
    // than the first frame after its time.
    EXPECT_NEAR(view->deathAt - t0, 0.7, 0.02);
    EXPECT_TRUE(platform::GameObject::find("TankExplosion"));
    stepTo(1.39);
    EXPECT_NEAR(cam->orthographicSize, 2.75f, 1e-4);
    stepTo(1.65);
    EXPECT_GT(cam->orthographicSize, 2.75f) << "on its way back";
    EXPECT_TRUE(animation->isAnimating);
    stepTo(1.95);
    EXPECT_FALSE(animation->isAnimating);
    // Back to the size the camera had before the close-up, the one stored in camOriginalOrthoSize.
    EXPECT_FLOAT_EQ(cam->orthographicSize, 6);
}

TEST_F(SceneryTest, TheFirstParameterHolderStaysAndLaterOnesGo) {
    auto* first = platform::GameObject::create("A")->addComponent<ParameterHelper>();
    // Refers to the object and not to the component, because a later holder takes its whole object
    // with it.
    platform::Ref<platform::GameObject> second = platform::GameObject::create("B");
    second->addComponent<ParameterHelper>();
    engine->step();
    EXPECT_EQ(ParameterHelper::instance.get(), first);
    EXPECT_FALSE(second);
}

} // namespace
