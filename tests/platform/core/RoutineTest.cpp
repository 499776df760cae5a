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

struct Host : Component {
    std::vector<std::string> log;
    bool flag = false;
    int lateUpdates = 0;

    void lateUpdate() override { ++lateUpdates; }
    void mark(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::frameCount())); }

    Routine sequence() {
        mark("begin");
        co_await nextFrame();
        mark("next");
        co_await seconds(0.1); // six frames of 1/60 s
        mark("after 0.1s");
        co_await until([this] { return flag; });
        mark("flag");
    }
    Routine forever() {
        for (;;) {
            mark("tick");
            co_await nextFrame();
        }
    }
};

class Routines : public EngineFixture {};

} // namespace

TEST_F(Routines, TimingOnTheFrameClock) {
    Host* h = GameObject::create("h")->addComponent<Host>();
    engine->step(); // frame 1
    h->startRoutine(h->sequence());
    EXPECT_EQ(h->log, (std::vector<std::string>{"begin@1"})); // the first step ran at once
    engine->stepFrames(7);                                     // frames 2..8
    h->flag = true;
    engine->stepFrames(2);
    EXPECT_EQ(h->log, (std::vector<std::string>{"begin@1", "next@2", "after 0.1s@8", "flag@9"}));
}

TEST_F(Routines, ResumeAfterUpdateBeforeLateUpdate) {
    struct Probe : Host {
        Routine r() {
            co_await nextFrame();
            log.push_back("late updates so far: " + std::to_string(lateUpdates));
        }
    };
    Probe* p = GameObject::create("p")->addComponent<Probe>();
    engine->step(); // start and the first lateUpdate
    p->startRoutine(p->r());
    engine->step();
    EXPECT_EQ(p->log, (std::vector<std::string>{"late updates so far: 1"}));
}

TEST_F(Routines, StopByHandleAndByDeactivation) {
    Host* h = GameObject::create("h")->addComponent<Host>();
    Host* g = GameObject::create("g")->addComponent<Host>();
    RoutineHandle handle = h->startRoutine(h->forever());
    g->startRoutine(g->forever());
    engine->stepFrames(2);
    h->stopRoutine(handle);
    g->gameObject().setActive(false);
    engine->stepFrames(3);
    g->gameObject().setActive(true); // a stopped routine does not come back
    engine->stepFrames(2);
    EXPECT_EQ(h->log, (std::vector<std::string>{"tick@0", "tick@1", "tick@2"}));
    EXPECT_EQ(g->log, h->log);
}

TEST_F(Routines, EndWithTheirHostAndNotBefore) {
    struct Counter : Component {
        int* ticks = nullptr;
        Routine r() {
            for (;;) {
                ++*ticks;
                co_await nextFrame();
            }
        }
    };
    int ticks = 0;
    auto* c = GameObject::create("c")->addComponent<Counter>();
    c->ticks = &ticks;
    c->startRoutine(c->r()); // tick 1
    engine->step();          // tick 2
    destroy(&c->gameObject());
    engine->step(); // tick 3: still runs in the frame of its destruction
    engine->stepFrames(2);
    EXPECT_EQ(ticks, 3);
}

TEST_F(Routines, InvokeCallsOnceAfterTheDelay) {
    Host* h = GameObject::create("h")->addComponent<Host>();
    int calls = 0;
    h->invoke([&] { ++calls; }, 0.5f);
    engine->stepFrames(29); // 0.483 s
    EXPECT_EQ(calls, 0);
    engine->step(); // 0.5 s
    EXPECT_EQ(calls, 1);
    engine->stepFrames(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(Routines, RoutineMayStopItselfOrDeactivateItsObject) {
    struct SelfStopper : Host {
        Routine r() {
            co_await nextFrame();
            gameObject().setActive(false); // stops this very routine at its next wait
            mark("after deactivation");
            co_await nextFrame();
            mark("never");
        }
    };
    auto* s = GameObject::create("s")->addComponent<SelfStopper>();
    s->startRoutine(s->r());
    engine->stepFrames(3);
    EXPECT_EQ(s->log, (std::vector<std::string>{"after deactivation@1"}));
}

TEST_F(Routines, FailingRoutineIsLoggedAndEnds) {
    struct Failer : Host {
        Routine r() {
            co_await nextFrame();
            throw std::runtime_error("bad step");
        }
    };
    LogCapture log;
    auto* f = GameObject::create("f")->addComponent<Failer>();
    f->startRoutine(f->r());
    engine->stepFrames(2);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Error in routine of 'f': bad step"}));
}
