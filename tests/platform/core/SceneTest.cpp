#include "EngineFixture.h"
#include "LogCapture.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Singleton.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

int ticks = 0;

struct Ticker : Component {
    Routine run() {
        for (;;) {
            ++ticks;
            co_await nextFrame();
        }
    }
    void start() override { startRoutine(run()); }
};

// Flavour 1: later copies destroy themselves.
struct Connector : Component {
    static inline Ref<Connector> instance;
    void awake() override { registerLongLived(this, instance); }
};

// Flavour 2: later copies stay unregistered and end with their scene.
struct MatchRecord : Component {
    static inline Ref<MatchRecord> instance;
    void awake() override { registerLongLivedOrStay(this, instance); }
};

// A per-scene manager: each scene's copy takes over.
struct SceneBoss : Component {
    static inline Ref<SceneBoss> instance;
    void awake() override { registerSceneInstance(this, instance); }
};

void buildScene(Scene&) {
    GameObject::create("connector")->addComponent<Connector>();
    GameObject::create("record")->addComponent<MatchRecord>();
    GameObject::create("boss")->addComponent<SceneBoss>();
    GameObject::create("ticker")->addComponent<Ticker>();
}

class Scenes : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ticks = 0;
        SceneManager::registerScene("A", buildScene);
        SceneManager::registerScene("B", buildScene);
    }
};

} // namespace

TEST_F(Scenes, SwitchAtEndOfFrameKeepsPersistentObjectsAndEndsTheOthers) {
    engine->loadFirstScene("A");
    GameObject* kept = GameObject::create("kept");
    kept->addComponent<Ticker>();
    dontDestroyOnLoad(*kept);
    engine->stepFrames(2); // two tickers tick in frames 1 and 2... started in frame 1
    EXPECT_EQ(ticks, 4);

    Ref<GameObject> oldTicker(GameObject::find("ticker"));
    SceneManager::loadScene("B");
    EXPECT_EQ(SceneManager::activeSceneName(), "A"); // not before the frame ends
    engine->step();
    EXPECT_EQ(SceneManager::activeSceneName(), "B");
    EXPECT_FALSE(oldTicker);
    EXPECT_TRUE(GameObject::find("kept"));
    ticks = 0;
    engine->stepFrames(2); // kept ticks twice; B's new ticker starts in the first of them
    EXPECT_EQ(ticks, 4);
}

TEST_F(Scenes, BothSingletonFlavoursAndPerSceneManagers) {
    engine->loadFirstScene("A");
    engine->step();
    Connector* firstConnector = Connector::instance.get();
    MatchRecord* firstRecord = MatchRecord::instance.get();
    SceneBoss* bossA = SceneBoss::instance.get();
    ASSERT_TRUE(firstConnector && firstRecord && bossA);

    SceneManager::loadScene("B");
    engine->step();
    engine->step();
    // The first copies survived and stay registered.
    EXPECT_EQ(Connector::instance.get(), firstConnector);
    EXPECT_EQ(MatchRecord::instance.get(), firstRecord);
    // B's connector destroyed itself; B's record stays, unregistered, in scene B.
    EXPECT_EQ(findObjectsOfType<Connector>(true).size(), 1u); // destroyed, not merely inactive
    auto records = findObjectsOfType<MatchRecord>();
    ASSERT_EQ(records.size(), 2u);
    MatchRecord* second = records[0] == firstRecord ? records[1] : records[0];
    EXPECT_EQ(second->gameObject().scene().name(), "B");
    EXPECT_TRUE(firstRecord->gameObject().scene().isPersistent());
    // The per-scene manager is B's now; A's is gone.
    EXPECT_NE(SceneBoss::instance.get(), nullptr);
    EXPECT_EQ(SceneBoss::instance->gameObject().scene().name(), "B");

    Ref<MatchRecord> secondRef(second);
    SceneManager::loadScene("A");
    engine->step();
    EXPECT_FALSE(secondRef); // ended with its scene
    EXPECT_EQ(MatchRecord::instance.get(), firstRecord);
}

TEST_F(Scenes, UnknownSceneIsAnErrorAndNothingChanges) {
    engine->loadFirstScene("A");
    LogCapture log;
    SceneManager::loadScene("nowhere");
    engine->step();
    EXPECT_EQ(SceneManager::activeSceneName(), "A");
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Cannot load scene 'nowhere': no such scene"}));
}

// The previous scene has already ended when the builder runs: the new scene stays loaded with what
// the builder made before it failed.
TEST_F(Scenes, AFailingBuilderIsLoggedAndItsSceneKeepsWhatWasBuilt) {
    SceneManager::registerScene("Broken", [](Scene&) {
        GameObject::create("built")->addComponent<Ticker>();
        throw std::runtime_error("no map");
    });
    engine->loadFirstScene("A");
    LogCapture log;
    SceneManager::loadScene("Broken");
    EXPECT_NO_THROW(engine->step());
    EXPECT_EQ(SceneManager::activeSceneName(), "Broken");
    EXPECT_TRUE(GameObject::find("built"));
    EXPECT_FALSE(GameObject::find("boss"));
    EXPECT_EQ(log.errors, (std::vector<std::string>{"Error while building scene 'Broken': no map"}));
    ticks = 0;
    engine->step();
    EXPECT_EQ(ticks, 1); // the built part runs
    EXPECT_NO_THROW(engine->loadFirstScene("Broken"));
    EXPECT_EQ(log.errors, (std::vector<std::string>(2, "Error while building scene 'Broken': no map")));
}
