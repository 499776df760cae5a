// Hooks and routines that create, move, enable or stop things while the engine is iterating or
// destroying: nothing may dangle, and every object that woke up ends with onDestroy.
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

struct Dummy : Component {};

// Lets a test inject code into the end-of-life and pause hooks. Empty functions and a null journal
// are skipped, so an instance with nothing set does nothing.
struct Hooks : Component {
    std::function<void(Hooks&)> onDestroyDo, onDisableDo, onPauseDo;
    std::vector<std::string>* journal = nullptr;
    void note(const char* what) {
        if (journal) journal->push_back(objectName() + "." + what);
    }
    void onEnable() override { note("onEnable"); }
    // Notes first and acts second, so lines caused by the injected code follow the line of the
    // hook that caused them.
    void onDisable() override {
        note("onDisable");
        if (onDisableDo) onDisableDo(*this);
    }
    void onDestroy() override {
        note("onDestroy");
        if (onDestroyDo) onDestroyDo(*this);
    }
    void onApplicationPause(bool) override {
        if (onPauseDo) onPauseDo(*this);
    }
};

class Reentrancy : public EngineFixture {};

} // namespace

// The dying object gains a component in onDisable, then another component and a child in
// onDestroy. All of them must go in the same end of frame, and the search with true would also
// find one left behind inactive.
TEST_F(Reentrancy, ObjectsCreatedOrAddedInEndOfLifeHooksEndWithTheTree) {
    GameObject* o = GameObject::create("o");
    auto* h = o->addComponent<Hooks>();
    h->onDestroyDo = [](Hooks& self) {
        GameObject::create("fx", &self.transform())->addComponent<Dummy>(); // under the dying object
        self.gameObject().addComponent<Dummy>();                            // on the dying object
    };
    h->onDisableDo = [](Hooks& self) { self.gameObject().addComponent<Dummy>(); };
    engine->step();
    destroy(o);
    engine->step();
    EXPECT_EQ(GameObject::find("fx"), nullptr);
    EXPECT_TRUE(findObjectsOfType<Dummy>(true).empty());
    EXPECT_EQ(engine->objectCount(), 0u);
}

// The child belonged to the tree when its end was asked for, so moving it to a living parent from
// onDestroy comes too late. Compare a move made by an ordinary update, before the end of the
// frame, which does save the child.
TEST_F(Reentrancy, AChildMovedOutByAnEndOfLifeHookStillEnds) {
    GameObject* keeper = GameObject::create("keeper");
    GameObject* o = GameObject::create("o");
    Ref<GameObject> trail(GameObject::create("trail", &o->transform()));
    o->addComponent<Hooks>()->onDestroyDo = [keeper](Hooks& self) {
        self.transform().getChild(0)->setParent(&keeper->transform());
    };
    destroy(o);
    engine->step();
    EXPECT_FALSE(trail);
    EXPECT_EQ(keeper->transform().childCount(), 0);
}

TEST_F(Reentrancy, ADyingComponentIsNeverEnabledAgain) {
    std::vector<std::string> journal;
    GameObject* o = GameObject::create("o");
    auto* h = o->addComponent<Hooks>();
    // Set after addComponent, so the first onEnable is not recorded and the expected list begins
    // with onDisable.
    h->journal = &journal;
    h->onDestroyDo = [](Hooks& self) {
        // Toggles the object from inside onDestroy: the component is already disabled, so neither
        // call may run a hook on it.
        self.gameObject().setActive(false);
        self.gameObject().setActive(true);
    };
    destroy(o);
    engine->step();
    EXPECT_EQ(journal, (std::vector<std::string>{"o.onDisable", "o.onDestroy"})); // no onEnable in between
}

// The orphan is created by a hook of A while A is being ended. It is counted to B, survives the
// further step, and goes when B is replaced.
TEST_F(Reentrancy, ObjectsCreatedWhileASceneEndsBelongToTheNextScene) {
    SceneManager::registerScene("A", [](Scene&) {
        GameObject::create("a")->addComponent<Hooks>()->onDestroyDo = [](Hooks&) {
            GameObject::create("orphan")->addComponent<Dummy>();
        };
    });
    SceneManager::registerScene("B", [](Scene&) {});
    engine->loadFirstScene("A");
    SceneManager::loadScene("B");
    engine->step();
    engine->step();
    GameObject* orphan = GameObject::find("orphan");
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->scene().name(), "B");
    SceneManager::loadScene("A");
    engine->step();
    EXPECT_EQ(GameObject::find("orphan"), nullptr); // and it ends with B
}

// Destroying the engine must also end what its hooks create on the way: "late" appears during the
// teardown and still gets its onDestroy.
TEST_F(Reentrancy, TeardownEndsObjectsCreatedDuringTeardown) {
    int awakes = 0, destroys = 0;
    struct Counted : Component {
        int *awakes = nullptr, *destroys = nullptr;
        Routine loop() {
            // Never finishes by itself, so its suspended frame has to be released by the engine.
            for (;;) co_await nextFrame();
        }
        void start() override { startRoutine(loop()); }
        void onDestroy() override { ++*destroys; }
    };
    GameObject::create("o")->addComponent<Hooks>()->onDestroyDo = [&](Hooks&) {
        auto* c = GameObject::create("late")->addComponent<Counted>();
        c->awakes = &awakes;
        c->destroys = &destroys;
        // Counted here by hand, because awake would run inside addComponent, before the two
        // pointers are set.
        ++awakes;
    };
    auto* looping = GameObject::create("looping")->addComponent<Counted>();
    looping->awakes = &awakes;
    looping->destroys = &destroys;
    ++awakes;
    engine->step(); // the looping routine is suspended when the engine goes (LeakSanitizer checks its frame)
    engine.reset();
    EXPECT_EQ(awakes, 2);
    EXPECT_EQ(destroys, 2);
}

// Three handlers run and each adds one object without a handler, which gives 3 calls and 6
// objects. They are counted through "Untagged", the tag an object has until another is set.
TEST_F(Reentrancy, ApplicationEventHandlersMayCreateObjects) {
    int calls = 0;
    for (int i = 0; i < 3; ++i)
        GameObject::create("o")->addComponent<Hooks>()->onPauseDo = [&](Hooks&) {
            ++calls;
            GameObject::create("pauseMenu")->addComponent<Hooks>();
        };
    engine->setApplicationPaused(true);
    EXPECT_EQ(calls, 3); // the new ones are not visited in the same notification
    EXPECT_EQ(GameObject::findGameObjectsWithTag("Untagged").size(), 6u);
}

TEST_F(Reentrancy, AConditionMayStopItsOwnRoutine) {
    struct SelfStopper : Component {
        int resumed = 0;
        Routine r() {
            // Deactivating the object stops its routines, including the one whose condition is
            // being evaluated. The true returned afterwards must not resume it, so resumed stays
            // 0.
            co_await until([this] {
                gameObject().setActive(false);
                return true;
            });
            ++resumed;
        }
    };
    auto* s = GameObject::create("s")->addComponent<SelfStopper>();
    s->startRoutine(s->r());
    engine->stepFrames(3);
    EXPECT_EQ(s->resumed, 0);
}

// Three things must survive the failures: the next queued action, the hook phase and the deferred
// destruction at the end of the frame. The order of the log lines also shows that queued actions
// run before the Input hooks.
TEST_F(Reentrancy, FailuresInQueuedActionsAndHooksAreLoggedAndTheFrameGoesOn) {
    LogCapture log;
    int ran = 0;
    Ref<GameObject> doomed(GameObject::create("doomed"));
    destroy(doomed.get());
    engine->mainThread().post([] { throw std::runtime_error("bad reply"); });
    engine->mainThread().post([&] { ++ran; });
    engine->addHook(Engine::Phase::Input, [] { throw std::runtime_error("bad hook"); });
    engine->step();
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(doomed); // the end of the frame still ran
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Error in a main-thread action: bad reply",
                                               "Error in an engine hook: bad hook"}));
}

TEST_F(Reentrancy, AHookRemovedByAnEarlierHookDoesNotRun) {
    int second = 0, secondId = 0;
    // Captures secondId by reference because the second hook gets its id only on the next line.
    // Hooks of one phase run in the order they were added, so the removal happens first.
    engine->addHook(Engine::Phase::AfterLateUpdate, [&] { engine->removeHook(secondId); });
    secondId = engine->addHook(Engine::Phase::AfterLateUpdate, [&] { ++second; });
    engine->step();
    EXPECT_EQ(second, 0);
}

// The manager sits under a canvas, so the request to keep it is refused with a log line and it
// ends with its scene.
TEST_F(Reentrancy, OnlyRootObjectsAreKeptAcrossLoads) {
    SceneManager::registerScene("A", [](Scene&) {
        GameObject* canvas = GameObject::create("Canvas");
        dontDestroyOnLoad(*GameObject::create("Manager", &canvas->transform()));
    });
    SceneManager::registerScene("B", [](Scene&) {});
    std::vector<std::string> lines;
    {
        // The capture lives only for this block, so the lines of the later load of B do not reach
        // the comparison.
        LogCapture log;
        engine->loadFirstScene("A");
        lines = log.lines;
    }
    SceneManager::loadScene("B");
    engine->step();
    EXPECT_EQ(GameObject::find("Canvas"), nullptr);
    EXPECT_EQ(GameObject::find("Manager"), nullptr);
    EXPECT_EQ(lines, (std::vector<std::string>{"Loading scene A",
                                               "'Manager' is not kept across scene loads: only root objects can be"}));
}

namespace {
// The first copy claims the static handle in awake, and a later one is told that it is a
// duplicate. Start and update add 1 only for a duplicate, so any count above 0 means that a
// rejected copy was still run.
struct Manager : Component {
    static inline Ref<Manager> instance;
    bool duplicate = false;
    int* runs = nullptr;
    void awake() override { duplicate = !registerLongLived(this, instance); }
    void start() override { *runs += duplicate; }
    void update() override { *runs += duplicate; }
};
} // namespace

TEST_F(Reentrancy, ALaterLongLivedCopyNeverStartsOrUpdates) {
    // Static so that the scene builder, which captures nothing, can take its address. It is reset
    // below because a static keeps its value if the test is run again in the same process.
    static int runs = 0;
    runs = 0;
    SceneManager::registerScene("A", [](Scene&) { GameObject::create("m")->addComponent<Manager>()->runs = &runs; });
    engine->loadFirstScene("A");
    engine->step();
    // The first manager outlives this load, and the builder makes a second copy beside it. After
    // the steps only one may be left.
    SceneManager::loadScene("A");
    engine->stepFrames(3);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(findObjectsOfType<Manager>(true).size(), 1u);
}

// A hook of the ending scene sets free a child of a later root of the same scene: the freed object
// is a root of the ending scene now, and ends with it.
TEST_F(Reentrancy, AnObjectSetFreeDuringASceneTeardownEndsWithTheScene) {
    SceneManager::registerScene("A", [](Scene&) {
        auto* first = GameObject::create("first")->addComponent<Hooks>();
        GameObject* second = GameObject::create("second");
        Ref<GameObject> escapee(GameObject::create("escapee", &second->transform()));
        escapee->addComponent<Dummy>();
        // The handle is copied into the hook, and the test inside it covers the case that the
        // object has already ended. Made a root in the middle of the teardown, the object must
        // still be reached by it.
        first->onDestroyDo = [escapee](Hooks&) {
            if (escapee) escapee->transform().setParent(nullptr);
        };
    });
    SceneManager::registerScene("B", [](Scene&) { GameObject::create("b"); });
    engine->loadFirstScene("A");
    engine->step();
    Ref<GameObject> escapee(GameObject::find("escapee"));
    ASSERT_TRUE(escapee);
    SceneManager::loadScene("B");
    engine->step();
    EXPECT_FALSE(escapee);
    EXPECT_EQ(engine->objectCount(), 1u);
    // Loading B once more shows that no root of an ended scene stayed in the list: there is again
    // exactly one object, and it belongs to B.
    SceneManager::loadScene("B");
    engine->step();
    for (GameObject* root : SceneManager::activeScene().rootObjects()) EXPECT_EQ(root->scene().name(), "B");
    EXPECT_EQ(engine->objectCount(), 1u);
}

namespace {
// Its destructor looks objects up and creates one, as a cleanup in a destructor may.
struct CallsBackWhenFreed : Component {
    ~CallsBackWhenFreed() override {
        GameObject::find("anything");
        GameObject::create("made by a destructor");
    }
};
} // namespace

TEST_F(Reentrancy, DestructorsMayCallBackIntoTheEngineWhileItFreesObjects) {
    GameObject* doomed = GameObject::create("doomed");
    doomed->addComponent<CallsBackWhenFreed>();
    GameObject* keeper = GameObject::create("keeper");
    Ref<CallsBackWhenFreed> lone(keeper->addComponent<CallsBackWhenFreed>());
    // Puts more objects after the doomed one, so that freeing it does not happen at the end of the
    // creation order.
    for (int i = 0; i < 8; ++i) GameObject::create("after");
    destroy(doomed);
    // One component is freed together with its object and one alone, since keeper lives on. Each
    // destructor creates one object, hence the 2 in the count below.
    destroy(lone.get());
    engine->step();
    EXPECT_EQ(GameObject::findGameObjectsWithTag("Untagged").size(), 11u); // keeper, 8 after, 2 made
    EXPECT_NE(GameObject::find("made by a destructor"), nullptr);

    // Runs the same destructor once more, this time during the engine's teardown, when the object
    // it creates has to be ended as well.
    keeper->addComponent<CallsBackWhenFreed>(); // freed when the engine goes
    engine.reset();
}
