#pragma once

#include "platform/core/Clock.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Component;
class GameObject;
class Scene;
class Transform;

struct EngineOptions {
    double frameTime = 1.0 / 60.0; // the frame step of step() with no argument
    double fixedTime = 0.02;       // the physics step
    int maxFixedStepsPerFrame = 8;
    std::shared_ptr<Clock> clock; // the system clock when empty
    uint32_t seed = 5489u;
};

// The engine's object world and frame loop. One exists at a time; game code reaches it through the
// static helpers (Time, SceneManager, GameObject::create, ...).
//
// A frame: main-thread queue and input, pending starts, fixed steps (fixedUpdate, then the physics
// hooks), update, routines, lateUpdate, the after-late-update hooks (tweens), end of frame (due
// destructions, then a pending scene switch), render hooks.
class Engine {
public:
    enum class Phase { Input, FixedStep, AfterLateUpdate, Render };

    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    void step() { step(options_.frameTime); }
    void step(double deltaSeconds);
    void stepFrames(int frames);
    // Steps frames of the default length until at least `s` seconds of game time have passed.
    void stepSeconds(double s);

    // Builds a scene at once (the start-up scene); later loads go through SceneManager.
    void loadFirstScene(std::string_view name);

    MainThreadQueue& mainThread() { return mainThread_; }
    Random& random() { return random_; }
    Clock& clock() { return *clock_; }
    const EngineOptions& options() const { return options_; }

    double time() const { return time_; }
    float deltaTime() const { return static_cast<float>(inFixedStep_ ? options_.fixedTime : deltaTime_); }
    int64_t frameCount() const { return frameCount_; }

    void setApplicationPaused(bool paused);
    void setApplicationFocus(bool focused);
    // Tells every component the application quits; the loop then stops.
    void quit();
    bool quitRequested() const { return quitRequested_; }

    // Other engine modules (physics, tweens, render) plug their per-frame work in here.
    int addHook(Phase phase, std::function<void()> hook);
    void removeHook(int id);

    // Every live component, in creation order.
    void forEachComponent(const std::function<void(Component&)>& visit) const;
    size_t objectCount() const;

    // --- used by GameObject, Component and SceneManager ---
    GameObject* createObject(std::string name, Transform* parent);
    void registerComponent(Component& c);
    void refreshComponent(Component& c);
    void requestDestroy(GameObject& object, float delay);
    void requestDestroy(Component& component, float delay);
    RoutineHandle startRoutine(Component& host, Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopRoutinesOf(Component& host);
    void moveToPersistentScene(GameObject& root);
    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistentScene_; }
    void registerScene(std::string name, std::function<void(Scene&)> builder);
    int sceneIndex(std::string_view name) const;
    void requestSceneLoad(int index);
    std::vector<GameObject*> rootsOf(const Scene& scene) const;

private:
    struct RoutineEntry {
        uint64_t id = 0;
        Component* host = nullptr;
        Routine::Handle handle;
        bool running = false;
        bool cancelled = false;
        RoutineEntry() = default;
        RoutineEntry(const RoutineEntry&) = delete;
        RoutineEntry& operator=(const RoutineEntry&) = delete;
        ~RoutineEntry() {
            if (handle) handle.destroy();
        }
    };
    struct PendingStart {
        Ref<Component> component;
        int64_t queuedFrame = 0;
    };
    struct DelayedDestroy {
        double due = 0;
        Ref<GameObject> object;
        Ref<Component> component;
    };
    struct Hook {
        int id;
        Phase phase;
        std::function<void()> run;
    };

    void runHooks(Phase phase);
    void destroyAllObjects();
    void runStarts();
    static bool destroyPending(const Component& c);
    void runBehaviours(void (Component::*hook)());
    void runRoutines();
    bool routineReady(RoutineEntry& e);
    void finishRoutine(size_t index);
    void endOfFrame();
    void flushDestructions();
    void destroyNow(GameObject& object);
    void runEndOfLife(GameObject& o);
    void destroyComponentNow(Component& c);
    void retireComponent(Component& c);
    void switchScene(int index);
    void endScene(Scene& scene);
    void compact();
    void releaseDead();
    template <class F>
    void guarded(Component& c, const char* hook, F&& f);

    EngineOptions options_;
    std::shared_ptr<Clock> clock_;
    Random random_;
    MainThreadQueue mainThread_;

    double time_ = 0;
    double deltaTime_ = 0;
    double fixedAccumulator_ = 0;
    int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
    bool quitRequested_ = false;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> behaviours_;
    std::vector<std::unique_ptr<Component>> retiredComponents_;
    std::vector<PendingStart> pendingStarts_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    uint64_t nextRoutineId_ = 0;
    bool needsCompaction_ = false;

    std::vector<std::pair<std::string, std::function<void(Scene&)>>> sceneTable_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    std::vector<std::unique_ptr<Scene>> retiredScenes_;
    std::optional<int> pendingScene_;

    std::vector<Hook> hooks_;
    int nextHookId_ = 0;
};

} // namespace platform
