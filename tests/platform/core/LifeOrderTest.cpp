/*
 * Each test steps the engine by hand and compares the exact sequence of component hooks with an
 * expected list. Recorder components append a line per hook to one shared journal, stamped with
 * the frame count, so a hook that runs in the wrong frame fails just like one in the wrong order.
 * The journal outlives the engine, so it has to be cleared before the part a test looks at.
 * Creation, deferred destruction, activation and throwing hooks are covered, and two table tests
 * build a new engine for each case.
 */
#include "EngineFixture.h"
#include "LogCapture.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

#include <string>
#include <vector>

using namespace platform;

namespace {

// Kept outside the components because the last lines are written by hooks of objects that are
// being destroyed, and the tests read them afterwards.
std::vector<std::string> journal;

// The stamp is the count at the moment of the call: work done before the first step reads 0, and
// work done between two steps still carries the number of the frame that ended.
void note(const std::string& what) { journal.push_back(std::to_string(Time::frameCount()) + " " + what); }

// The label belongs to the component, not its object, so two recorders on one object can be told
// apart in the journal.
struct Recorder : Component {
    std::string label;
    explicit Recorder(std::string l) : label(std::move(l)) {}
    void awake() override { note(label + ".awake"); }
    void onEnable() override { note(label + ".onEnable"); }
    void start() override { note(label + ".start"); }
    void update() override { note(label + ".update"); }
    void lateUpdate() override { note(label + ".lateUpdate"); }
    void onDisable() override { note(label + ".onDisable"); }
    void onDestroy() override { note(label + ".onDestroy"); }
};

// Creates a child recorder during its own update in frame 1 and destroys it in frame 3.
struct Spawner : Component {
    // A handle and not a raw pointer: it is tested again in frame 4, after the object has ended,
    // when a raw pointer would dangle.
    Ref<GameObject> child;
    void update() override {
        if (Time::frameCount() == 1) {
            child = GameObject::create("child");
            // Awake and onEnable run inside this call, which is why their two lines come before
            // the "created" line noted next.
            child->addComponent<Recorder>("c");
            note(std::string("created, present=") + (child ? "yes" : "no"));
        }
        if (Time::frameCount() == 3) {
            // This only asks for the end. The child still gets its update and lateUpdate of frame
            // 3, and the handle still reads as present on the next line.
            destroy(child.get());
            note(std::string("destroy asked, present=") + (child ? "yes" : "no"));
        }
        if (Time::frameCount() == 4) note(std::string("present=") + (child ? "yes" : "no"));
    }
};

class LifeOrder : public EngineFixture {
protected:
    // The base set-up goes first, then the journal is emptied so that lines from an earlier test
    // cannot show up in this one.
    void SetUp() override {
        EngineFixture::SetUp();
        journal.clear();
    }
};

} // namespace

TEST_F(LifeOrder, CreationStartUpdateDestroyByFrame) {
    GameObject::create("spawner")->addComponent<Spawner>();
    // The spawner exists before the first step, so it updates in frame 1. Four steps cover its
    // whole script: create in 1, child starts in 2, destroy asked in 3, absence checked in 4.
    engine->stepFrames(4);

    const std::vector<std::string> expected = {
        "1 c.awake",      "1 c.onEnable", "1 created, present=yes", // creation hooks at once
        "2 c.start",      "2 c.update",   "2 c.lateUpdate",         // start one frame later, before update
        "3 destroy asked, present=yes", "3 c.update",               // still present until the frame ends
        "3 c.lateUpdate", "3 c.onDisable", "3 c.onDestroy",         // end of frame
        "4 present=no",                                             // gone in every presence test
    };
    EXPECT_EQ(journal, expected);
}

// Deactivating and reactivating runs onDisable and onEnable at once, while a delayed destroy lets
// the object live through normal frames until its time is reached.
TEST_F(LifeOrder, DelayedDestroyAndDeactivation) {
    GameObject* o = GameObject::create("o");
    auto* r = o->addComponent<Recorder>("r");
    Ref<Recorder> handle(r);
    engine->step(); // start + first update
    journal.clear();

    // Both calls happen between steps, so their lines carry frame 1, the frame that has just
    // ended.
    o->setActive(false);
    o->setActive(true);
    destroy(o, 0.05f); // three frames of 1/60 s
    // After two steps 2/60 s, about 0.033 s, has passed, less than the 0.05 s asked for. The third
    // step reaches 3/60 = 0.05 s, so the object ends with frame 4.
    engine->stepFrames(2);
    EXPECT_TRUE(handle);
    engine->step();
    EXPECT_FALSE(handle);

    const std::vector<std::string> expected = {
        "1 r.onDisable", "1 r.onEnable", // toggling does not repeat awake or start
        "2 r.update", "2 r.lateUpdate", "3 r.update", "3 r.lateUpdate",
        "4 r.update", "4 r.lateUpdate", "4 r.onDisable", "4 r.onDestroy",
    };
    EXPECT_EQ(journal, expected);
}

// A component added under an inactive parent runs no hook, not even awake, although its own object
// was never switched off. Activating the parent wakes it on the spot (still stamped 2), and start
// waits for the next step, frame 3.
TEST_F(LifeOrder, InactiveObjectAwakesWhenFirstActivated) {
    GameObject* parent = GameObject::create("parent");
    parent->setActive(false);
    GameObject* child = GameObject::create("child", &parent->transform());
    child->addComponent<Recorder>("k");
    engine->stepFrames(2);
    EXPECT_TRUE(journal.empty());

    parent->setActive(true);
    engine->step();
    const std::vector<std::string> expected = {"2 k.awake", "2 k.onEnable", "3 k.start", "3 k.update", "3 k.lateUpdate"};
    EXPECT_EQ(journal, expected);
}

// Destroying a component is deferred like destroying an object: "a" still updates in frame 2 and
// ends after the late updates. The list also shows that the updates of both components run before
// either lateUpdate.
TEST_F(LifeOrder, DestroyingAComponentLeavesItsObject) {
    GameObject* o = GameObject::create("o");
    auto* a = o->addComponent<Recorder>("a");
    o->addComponent<Recorder>("b");
    engine->step();
    journal.clear();
    destroy(a);
    engine->step();
    EXPECT_EQ(o->getComponents<Recorder>().size(), 1u);
    EXPECT_EQ(o->getComponent<Recorder>()->label, "b");
    EXPECT_EQ(journal, (std::vector<std::string>{"2 a.update", "2 b.update", "2 a.lateUpdate", "2 b.lateUpdate",
                                                 "2 a.onDisable", "2 a.onDestroy"}));
}

// The throwing object is created before the recorder, so the check on "g" shows that a failure in
// one component's update does not keep a later one from running.
TEST_F(LifeOrder, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void update() override { throw std::runtime_error("boom"); }
    };
    LogCapture log;
    GameObject::create("bad")->addComponent<Thrower>();
    GameObject::create("good")->addComponent<Recorder>("g");
    engine->stepFrames(2);
    ASSERT_FALSE(log.lines.empty());
    // The message names the hook, the object and the exception text. Only the first line is
    // compared, so the same error in the second frame does not matter.
    EXPECT_EQ(log.lines[0], "Error in update of 'bad': boom");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "2 g.update"), journal.end());
}

namespace {
// Records its awake first and then asks for the end of its own object. The request is deferred, so
// onEnable still follows awake.
struct DestroysItselfOnAwake : Recorder {
    using Recorder::Recorder;
    void awake() override {
        Recorder::awake();
        destroy(&gameObject());
    }
};
// Sets the object free from its parent in its first update.
struct Rescuer : Component {
    Ref<GameObject> rescued;
    void update() override {
        // Runs in frame 1, before the end of that frame carries out the pending destruction, so
        // the child is no longer under the parent when the parent ends.
        if (rescued) rescued->transform().setParent(nullptr);
    }
};
} // namespace

// Destruction asked before an object's first frame (while its scene is built, or before the engine's
// first frame) ends it at the end of that frame: it never starts or updates.
TEST_F(LifeOrder, AnObjectDestroyedBeforeItsFirstFrameNeverStartsOrUpdates) {
    // One way to ask for an early end: setUp runs against a new engine that has not stepped yet,
    // and expected is the whole journal after two steps.
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"destroyed by its awake while the scene is built",
         [] {
             SceneManager::registerScene("S", [](Scene&) {
                 GameObject::create("o")->addComponent<DestroysItselfOnAwake>("o");
             });
             // Loading the first scene closes with an end of frame of its own, so all four lines
             // of this case carry frame 0, before any step.
             Engine::current().loadFirstScene("S");
         },
         {"0 o.awake", "0 o.onEnable", "0 o.onDisable", "0 o.onDestroy"}},
        {"destroyed before the first frame",
         [] {
             GameObject* o = GameObject::create("o");
             o->addComponent<Recorder>("o");
             // Asked outside a frame, so it waits for the end of frame 1. The object is skipped by
             // start and update in that frame, which leaves onDisable and onDestroy as its only
             // lines there.
             destroy(o);
         },
         {"0 o.awake", "0 o.onEnable", "1 o.onDisable", "1 o.onDestroy"}},
        {"its parent destroyed before the first frame",
         [] {
             GameObject* parent = GameObject::create("parent");
             GameObject::create("child", &parent->transform())->addComponent<Recorder>("c");
             destroy(parent);
         },
         {"0 c.awake", "0 c.onEnable", "1 c.onDisable", "1 c.onDestroy"}},
        {"the component destroyed before the first frame",
         [] { destroy(GameObject::create("o")->addComponent<Recorder>("r")); },
         {"0 r.awake", "0 r.onEnable", "1 r.onDisable", "1 r.onDestroy"}},
        {"set free from its destroyed parent before the frame ends",
         [] {
             GameObject* parent = GameObject::create("parent");
             GameObject* child = GameObject::create("child", &parent->transform());
             child->addComponent<Recorder>("c");
             // In frame 1 the child still counts as part of a tree about to end, so it does not
             // start. Freed during that frame, it starts in frame 2, one frame later than an
             // object created before the first step normally would.
             GameObject::create("rescuer")->addComponent<Rescuer>()->rescued = child;
             destroy(parent);
         },
         {"0 c.awake", "0 c.onEnable", "2 c.start", "2 c.update", "2 c.lateUpdate"}},
    };
    for (const Case& c : cases) {
        engine.reset();
        engine.emplace(EngineOptions{.clock = clock});
        // Cleared after the engines are swapped, so that hooks run by the old engine's teardown
        // cannot leak into this case.
        journal.clear();
        c.setUp();
        engine->stepFrames(2);
        EXPECT_EQ(journal, c.expected) << c.what;
    }
}

// A component that never woke (its object inactive from creation) has nothing to undo: whichever way it
// ends, none of its hooks runs.
TEST_F(LifeOrder, AComponentThatNeverWokeEndsWithoutHooks) {
    struct Case {
        const char* what;
        std::function<void(GameObject& o)> end; // the inactive object with its recorder
    };
    const Case cases[] = {
        {"its object destroyed", [](GameObject& o) { destroy(&o); }},
        {"the component destroyed", [](GameObject& o) { destroy(o.getComponent<Recorder>()); }},
        {"its parent destroyed",
         [](GameObject& o) {
             GameObject* parent = GameObject::create("parent");
             // The new parent is active but the object itself is still switched off, so the move
             // does not wake it.
             o.transform().setParent(&parent->transform());
             destroy(parent);
         }},
        {"its scene replaced",
         [](GameObject&) {
             // The load is carried out during a later step, so the object ends in the frames the
             // loop runs after this call.
             SceneManager::registerScene("Next", [](Scene&) {});
             SceneManager::loadScene("Next");
         }},
        {"the engine shut down", [this](GameObject&) { engine.reset(); }},
    };
    for (const Case& c : cases) {
        engine.reset();
        engine.emplace(EngineOptions{.clock = clock});
        journal.clear();
        GameObject* o = GameObject::create("o");
        // Must come before addComponent: on an active object awake and onEnable would run inside
        // that call and the journal could not stay empty.
        o->setActive(false);
        o->addComponent<Recorder>("o");
        engine->step();
        c.end(*o);
        // Two frames give deferred ends time to happen. The shutdown case has already emptied
        // engine, so there is nothing left to step.
        if (engine) engine->stepFrames(2);
        EXPECT_EQ(journal, std::vector<std::string>{}) << c.what;
    }
}
