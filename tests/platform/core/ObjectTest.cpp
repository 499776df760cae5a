/*
 * These tests check the object tree and the services around it: lookups, handles, transforms, the
 * main-thread queue and templates built from JSON files. Destruction and posted work are deferred,
 * so those tests act, step the engine and then check. The template tests write small JSON files
 * into a temporary folder, point the static resource root at it, register a builder, and put the
 * old root back as their last step.
 */
#include "EngineFixture.h"
#include "TempFolder.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/render/ParticleSystem.h"

#include <filesystem>
#include <fstream>
#include <thread>

using namespace platform;

namespace {
// Empty types that exist only to be looked up by type. OtherMarker is never added to anything, so
// asking for it must give null.
struct Marker : Component {};
struct OtherMarker : Component {};
class Objects : public EngineFixture {};
} // namespace

// The tree is root with children a and b, and a1 under a. Depth first puts a1 before b in the
// results although b is nearer to the root.
TEST_F(Objects, HierarchyLookupsAreDepthFirstAndSkipInactive) {
    GameObject* root = GameObject::create("root");
    GameObject* a = GameObject::create("a", &root->transform());
    GameObject* a1 = GameObject::create("a1", &a->transform());
    GameObject* b = GameObject::create("b", &root->transform());
    a1->tag = "Enemy";
    b->tag = "Enemy";
    a1->addComponent<Marker>();
    b->addComponent<Marker>();

    // Children are indexed in the order they were added, and an index past the end gives null
    // instead of failing.
    EXPECT_EQ(root->transform().getChild(1), &b->transform());
    EXPECT_EQ(root->transform().getChild(2), nullptr);
    // The path is relative to the transform it is asked on, so root's own name is not part of it.
    EXPECT_EQ(root->transform().find("a/a1"), &a1->transform());
    EXPECT_EQ(GameObject::findWithTag("Enemy"), a1);
    EXPECT_EQ(GameObject::findGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{a1, b}));
    EXPECT_EQ(root->getComponentsInChildren<Marker>().size(), 2u);
    EXPECT_EQ(a1->getComponentInParent<Marker>(), a1->getComponent<Marker>());

    // Only a is switched off, yet a1 disappears from the lookups through its parent. Of the two
    // markers one remains, and passing true brings the hidden one back.
    a->setActive(false);
    EXPECT_FALSE(a1->activeInHierarchy());
    EXPECT_EQ(GameObject::find("a1"), nullptr);
    EXPECT_EQ(root->getComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root->getComponentsInChildren<Marker>(true).size(), 2u);
    EXPECT_EQ(findObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(root->getComponent<OtherMarker>(), nullptr);
}

TEST_F(Objects, HandlesReadAsNoneOnceTheTreeIsDestroyed) {
    GameObject* root = GameObject::create("root");
    GameObject* child = GameObject::create("child", &root->transform());
    Ref<GameObject> rootRef(root), childRef(child);
    Ref<Marker> marker(child->addComponent<Marker>());
    destroy(root);
    // The request alone changes nothing for holders of handles: all of them stay valid until the
    // step below reaches the end of its frame.
    EXPECT_TRUE(childRef && marker);
    engine->step();
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(marker);
    // Comparison with null has to agree with the bool test, since callers use either form.
    EXPECT_TRUE(marker == nullptr);
    EXPECT_EQ(GameObject::find("child"), nullptr);
    EXPECT_EQ(engine->objectCount(), 0u);
}

// The parent applies scale, then rotation, then position: local (1, 0) becomes (2, 0), turned by
// 90 degrees (0, 2), and moved by (10, 0) it lands at (10, 2).
TEST_F(Objects, TransformKeepsWorldPlacementWhenReparented) {
    GameObject* parent = GameObject::create("parent");
    parent->transform().setPosition({10, 0});
    parent->transform().setLocalRotation(90);
    parent->transform().setLocalScale({2, 2});
    GameObject* child = GameObject::create("child", &parent->transform());
    child->transform().setLocalPosition({1, 0});
    EXPECT_NEAR(child->transform().position().x, 10, 1e-5);
    EXPECT_NEAR(child->transform().position().y, 2, 1e-5);
    EXPECT_NEAR(child->transform().rotation(), 90, 1e-5);

    // Leaving the parent rewrites the local values so that the world placement stays. If the local
    // position (1, 0) were kept instead, y would drop from 2 to 0.
    child->transform().setParent(nullptr);
    EXPECT_NEAR(child->transform().position().y, 2, 1e-5);
    EXPECT_NEAR(child->transform().rotation(), 90, 1e-5);
    EXPECT_EQ(parent->transform().childCount(), 0);
}

TEST_F(Objects, MainThreadQueueRunsOncePerFrameInArrivalOrder) {
    std::vector<int> order;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) engine->mainThread().post([&order, i] { order.push_back(i); });
    });
    // Joining first makes sure that all 100 actions are queued before the step, and that only this
    // thread touches order from here on.
    worker.join();
    // The outer action posts the inner one while the queue is being run. The size check of 100
    // after the first step fails if a run also takes what is added during it.
    engine->mainThread().post([&] { engine->mainThread().post([&] { order.push_back(-1); }); });
    engine->step();
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
    engine->step(); // posted while the queue ran: next frame
    EXPECT_EQ(order.back(), -1);
}

// The name "TankPrefab/3" leads to that path plus .json under the root. The file's "builder" value
// selects the registered function, which gets the new object and the whole JSON, and the last path
// segment becomes the object's name.
TEST_F(Objects, ResourcesLoadTemplatesAndRefuseEscapingPaths) {
    TempFolder folder;
    const std::filesystem::path dir = folder.path();
    std::filesystem::create_directories(dir / "TankPrefab");
    std::ofstream(dir / "TankPrefab" / "3.json") << R"({"builder": "tank", "speed": 4})";
    std::ofstream(dir / "TankPrefab" / "broken.json") << "{";
    const std::string oldRoot = Resources::root();
    Resources::setRoot(dir.string());
    Resources::registerBuilder("tank", [](GameObject& o, const nlohmann::json& d) {
        o.tag = "Player";
        o.layer = d.at("speed").get<int>();
    });

    GameObject* tank = Resources::instantiate("TankPrefab/3");
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->name, "3");
    EXPECT_EQ(tank->layer, 4);
    EXPECT_EQ(Resources::loadAllJson("TankPrefab").size(), 1u); // the broken one is skipped
    EXPECT_FALSE(Resources::loadJson("TankPrefab/broken"));
    // Parent steps are refused wherever they stand, even in "TankPrefab/../3", which would stay
    // inside the root. Absolute paths, the empty path and empty segments are refused too.
    for (const char* bad : {"../etc/passwd", "/etc/passwd", "TankPrefab/../3", "", "a//b"}) {
        EXPECT_FALSE(Resources::isSafePath(bad)) << bad;
        EXPECT_FALSE(Resources::loadJson(bad)) << bad;
    }
    Resources::setRoot(oldRoot);
}

// A builder sets its components up after adding them; they must wake with that set-up, under the
// given parent or as a root, and a child the builder leaves inactive wakes only when shown.
TEST_F(Objects, TemplateComponentsWakeAfterTheBuilder) {
    TempFolder folder;
    std::ofstream(std::filesystem::path(folder.path()) / "Glow.json") << R"({"builder": "glow"})";
    const std::string oldRoot = Resources::root();
    Resources::setRoot(folder.path());
    Resources::registerBuilder("glow", [](GameObject& o, const nlohmann::json&) {
        // The flag is set after the component exists. If awake ran inside addComponent, as it does
        // for objects created directly on an active tree, it would still see the default value.
        o.addComponent<ParticleSystem>()->playOnAwake = true;
        GameObject* hidden = GameObject::create("Hidden", &o.transform());
        // Switched off before its component is added, so that finishing the template does not wake
        // it along with the rest.
        hidden->setActive(false);
        hidden->addComponent<ParticleSystem>()->playOnAwake = true;
    });

    GameObject* parent = GameObject::create("Parent");
    // The null entry stands for a template made as a root. The cast gives both entries the same
    // type, which the braced list needs.
    for (Transform* under : {static_cast<Transform*>(nullptr), &parent->transform()}) {
        GameObject* glow = Resources::instantiate("Glow", under);
        ASSERT_NE(glow, nullptr);
        EXPECT_EQ(glow->transform().parent(), under);
        EXPECT_TRUE(glow->activeInHierarchy());
        EXPECT_TRUE(glow->getComponent<ParticleSystem>()->isPlaying());
        GameObject& hidden = glow->transform().getChild(0)->gameObject();
        EXPECT_FALSE(hidden.getComponent<ParticleSystem>()->isPlaying());
        // The delayed awake runs inside this call and finds playOnAwake already set, so the system
        // plays without a step in between.
        hidden.setActive(true);
        EXPECT_TRUE(hidden.getComponent<ParticleSystem>()->isPlaying());
    }
    Resources::setRoot(oldRoot);
}

// A template placed as it is made wakes there: a burst played on awake leaves from that point, under
// a moved parent as well as at the root.
TEST_F(Objects, ATemplatePlacedAsItIsMadeBurstsWhereItIsPlaced) {
    TempFolder folder;
    std::ofstream(std::filesystem::path(folder.path()) / "Burst.json") << R"({"builder": "burst"})";
    const std::string oldRoot = Resources::root();
    Resources::setRoot(folder.path());
    // With no steady emission, the particles present are exactly the burst of 6.
    Resources::registerBuilder("burst", [](GameObject& o, const nlohmann::json&) {
        auto* p = o.addComponent<ParticleSystem>();
        p->playOnAwake = true;
        p->burstCount = 6;
        p->emissionRate = 0;
    });
    GameObject* parent = GameObject::create("Parent");
    parent->transform().setPosition({-2, 1});
    const Vector2 at{5, 3};
    // The point is a world position under either parent. Under the one at (-2, 1) the local
    // position has to be (7, 2); taking (5, 3) as local would put the object at (3, 4).
    for (Transform* under : {static_cast<Transform*>(nullptr), &parent->transform()}) {
        GameObject* burst = Resources::instantiate("Burst", at, under);
        ASSERT_NE(burst, nullptr);
        EXPECT_EQ(burst->transform().parent(), under);
        EXPECT_FLOAT_EQ(burst->transform().position().x, at.x);
        EXPECT_FLOAT_EQ(burst->transform().position().y, at.y);
        // Looked at without a step, so the particles are still where awake emitted them. A burst
        // fired before the object was placed would show up here at another point.
        const auto& particles = burst->getComponent<ParticleSystem>()->particles();
        ASSERT_EQ(particles.size(), 6u);
        for (const auto& particle : particles) {
            EXPECT_NEAR(particle.position.x, at.x, 1e-4);
            EXPECT_NEAR(particle.position.y, at.y, 1e-4);
        }
    }
    Resources::setRoot(oldRoot);
}
