#include "platform/core/Engine.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

namespace platform {

namespace {

Engine* currentEngine = nullptr;

// Game time accumulates in binary fractions; a wait of exactly n frames must not miss by an ulp.
constexpr double TimeEpsilon = 1e-7;

void collectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) collectTree(child->gameObject(), out);
}

} // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)), clock_(options_.clock), random_(options_.seed) {
    if (currentEngine) throw std::logic_error("only one Engine may exist at a time");
    if (!clock_) clock_ = std::make_shared<SystemClock>();
    currentEngine = this;
    Random::setShared(&random_);
    activeScene_ = std::make_unique<Scene>("", -1, false);
    persistentScene_ = std::make_unique<Scene>("DontDestroyOnLoad", -1, true);
}

Engine::~Engine() {
    // Objects end as at a scene switch: onDisable and onDestroy run, routines end.
    destroyAllObjects();
    routines_.clear();
    // Destructors may still call in (and create objects, which are freed in a later round).
    constexpr int MaxRounds = 16;
    for (int round = 0; round < MaxRounds && (!objects_.empty() || !retiredComponents_.empty()); ++round) {
        for (auto& o : objects_) o->markDead();
        releaseDead();
    }
    Random::setShared(nullptr);
    currentEngine = nullptr;
}

Engine& Engine::current() {
    if (!currentEngine) throw std::logic_error("no Engine is running");
    return *currentEngine;
}

bool Engine::exists() { return currentEngine != nullptr; }

template <class F>
void Engine::guarded(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::errorf("Error in {} of '{}': {}", hook, c.objectName(), e.what());
    } catch (...) {
        Log::errorf("Error in {} of '{}': unknown exception", hook, c.objectName());
    }
}

void Engine::destroyAllObjects() {
    // End-of-life hooks may create objects; those end too, within a few rounds.
    constexpr int MaxRounds = 16;
    for (int round = 0; round < MaxRounds; ++round) {
        std::vector<GameObject*> roots;
        for (const auto& o : objects_)
            if (o->isAlive() && !o->transform().parent()) roots.push_back(o.get());
        if (roots.empty()) return;
        for (GameObject* root : roots) destroyNow(*root);
        flushDestructions();
    }
    Log::error("Objects were still being created while the engine shut down");
}

// ---- frame ----

void Engine::step(double deltaSeconds) {
    ++frameCount_;
    deltaTime_ = deltaSeconds;
    time_ += deltaSeconds;

    mainThread_.runPending();
    runHooks(Phase::Input);
    runStarts();

    fixedAccumulator_ += deltaSeconds;
    int steps = 0;
    while (fixedAccumulator_ + TimeEpsilon >= options_.fixedTime && steps < options_.maxFixedStepsPerFrame) {
        fixedAccumulator_ -= options_.fixedTime;
        ++steps;
        inFixedStep_ = true;
        runBehaviours(&Component::fixedUpdate);
        runHooks(Phase::FixedStep);
        inFixedStep_ = false;
    }
    if (steps == options_.maxFixedStepsPerFrame) fixedAccumulator_ = std::min(fixedAccumulator_, options_.fixedTime);

    runBehaviours(&Component::update);
    runRoutines();
    runBehaviours(&Component::lateUpdate);
    runHooks(Phase::AfterLateUpdate);
    endOfFrame();
    runHooks(Phase::Render);
}

void Engine::stepFrames(int frames) {
    for (int i = 0; i < frames && !quitRequested_; ++i) step();
}

void Engine::stepSeconds(double s) {
    const double end = time_ + s - TimeEpsilon;
    while (time_ < end && !quitRequested_) step();
}

void Engine::runHooks(Phase phase) {
    // Hooks may add or remove hooks while they run: run the ones registered now, unless removed meanwhile.
    std::vector<int> due;
    for (const Hook& h : hooks_)
        if (h.phase == phase) due.push_back(h.id);
    for (int id : due) {
        auto it = std::find_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; });
        if (it == hooks_.end()) continue;
        const std::function<void()> run = it->run; // the hook may remove itself
        try {
            run();
        } catch (const std::exception& e) {
            Log::errorf("Error in an engine hook: {}", e.what());
        } catch (...) {
            Log::error("Error in an engine hook: unknown exception");
        }
    }
}

int Engine::addHook(Phase phase, std::function<void()> hook) {
    hooks_.push_back(Hook{++nextHookId_, phase, std::move(hook)});
    return nextHookId_;
}

void Engine::removeHook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Engine::runStarts() {
    std::vector<PendingStart> due;
    due.swap(pendingStarts_);
    for (PendingStart& p : due) {
        Component* c = p.component.get();
        if (!c) continue;
        // An object whose destruction is due at the end of this frame never starts (and so never
        // updates); should a hook set it free before then, it starts in a later frame.
        if (p.queuedFrame >= frameCount_ || destroyPending(*c)) {
            pendingStarts_.push_back(std::move(p));
            continue;
        }
        c->startQueued_ = false;
        if (!c->enableState_) continue; // queued again when next enabled
        c->started_ = true;
        guarded(*c, "start", [c] { c->start(); });
    }
}

bool Engine::destroyPending(const Component& c) {
    if (c.destroyRequested_) return true;
    for (const Transform* t = &c.owner_->transform(); t; t = t->parent())
        if (t->gameObject().destroyRequested_) return true;
    return false;
}

void Engine::runBehaviours(void (Component::*hook)()) {
    const char* name = hook == &Component::update ? "update"
                       : hook == &Component::fixedUpdate ? "fixedUpdate"
                                                         : "lateUpdate";
    const size_t n = behaviours_.size(); // components added meanwhile wait for their start
    for (size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i];
        if (c && c->started_ && c->enableState_) guarded(*c, name, [c, hook] { (c->*hook)(); });
    }
}

// ---- objects and components ----

GameObject* Engine::createObject(std::string name, Transform* parent) {
    if (parent && !parent->gameObject().isAlive()) {
        Log::warningf("'{}' is created at the root: its parent is destroyed", name);
        parent = nullptr;
    }
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* object = owned.get();
    object->scene_ = activeScene_.get();
    objects_.push_back(std::move(owned));
    if (parent) object->transform().setParent(parent, false);
    return object;
}

void Engine::registerComponent(Component& c) {
    c.registryIndex_ = behaviours_.size();
    behaviours_.push_back(&c);
    refreshComponent(c);
}

void Engine::refreshComponent(Component& c) {
    if (!c.isAlive()) return;
    // A component whose end-of-life hooks run is never woken or enabled again.
    const bool dying = c.dying_ || c.owner_->dying_;
    const bool active = c.owner_->activeInHierarchy();
    if (active && !c.awoken_ && !dying) {
        c.awoken_ = true;
        guarded(c, "awake", [&c] { c.awake(); });
    }
    const bool wanted = !dying && c.isAlive() && c.enabled_ && c.owner_->activeInHierarchy();
    if (wanted && !c.enableState_) {
        c.enableState_ = true;
        guarded(c, "onEnable", [&c] { c.onEnable(); });
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            pendingStarts_.push_back({Ref<Component>(&c), frameCount_});
        }
    } else if (!wanted && c.enableState_) {
        c.enableState_ = false;
        guarded(c, "onDisable", [&c] { c.onDisable(); });
    }
}

void Engine::forEachComponent(const std::function<void(Component&)>& visit) const {
    // The visitor may create objects or components: visit the ones that exist now, while they live.
    std::vector<Ref<Component>> all;
    for (const auto& object : objects_) {
        if (!object->isAlive()) continue;
        for (const auto& c : object->components_)
            if (c->isAlive()) all.emplace_back(c.get());
    }
    for (const Ref<Component>& ref : all)
        if (Component* c = ref.get()) visit(*c);
}

size_t Engine::objectCount() const {
    return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o->isAlive(); }));
}

void Engine::moveToPersistentScene(GameObject& object) {
    if (object.transform().parent()) {
        Log::warningf("'{}' is not kept across scene loads: only root objects can be", object.name);
        return;
    }
    object.scene_ = persistentScene_.get();
}

std::vector<GameObject*> Engine::rootsOf(const Scene& scene) const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (o->isAlive() && !o->transform().parent() && o->scene_ == &scene) roots.push_back(o.get());
    return roots;
}

// ---- destruction ----

void Engine::requestDestroy(GameObject& object, float delay) {
    if (!object.isAlive()) return;
    if (delay > 0) {
        delayedDestroys_.push_back({time_ + delay, Ref<GameObject>(&object), {}});
        return;
    }
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    destroyQueue_.emplace_back(&object);
}

void Engine::requestDestroy(Component& component, float delay) {
    if (!component.isAlive()) return;
    if (delay > 0) {
        delayedDestroys_.push_back({time_ + delay, {}, Ref<Component>(&component)});
        return;
    }
    if (component.destroyRequested_) return;
    component.destroyRequested_ = true;
    componentDestroyQueue_.emplace_back(&component);
}

void Engine::endOfFrame() {
    std::vector<DelayedDestroy> waiting;
    for (DelayedDestroy& d : delayedDestroys_) {
        if (time_ + TimeEpsilon < d.due) {
            waiting.push_back(std::move(d));
        } else if (GameObject* o = d.object.get()) {
            requestDestroy(*o, 0);
        } else if (Component* c = d.component.get()) {
            requestDestroy(*c, 0);
        }
    }
    delayedDestroys_.swap(waiting);

    flushDestructions();
    if (pendingScene_) {
        const int index = *pendingScene_;
        pendingScene_.reset();
        switchScene(index);
    }
    compact();
}

void Engine::flushDestructions() {
    // onDestroy handlers may destroy more; keep going until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(componentDestroyQueue_);
        for (auto& ref : components)
            if (Component* c = ref.get()) destroyComponentNow(*c);
        std::vector<Ref<GameObject>> objects;
        objects.swap(destroyQueue_);
        for (auto& ref : objects)
            if (GameObject* o = ref.get()) destroyNow(*o);
    }
}

void Engine::destroyNow(GameObject& object) {
    if (!object.isAlive() || object.dying_) return;
    // The hooks may create children in the dying tree or move objects into it; those end with it.
    // Every object that was in the tree when its hooks ran ends, even if a hook moved it out.
    std::vector<GameObject*> ended;
    for (;;) {
        std::vector<GameObject*> tree;
        collectTree(object, tree);
        std::vector<GameObject*> fresh;
        for (GameObject* o : tree) {
            if (o->dying_) continue;
            o->dying_ = true;
            fresh.push_back(o);
        }
        if (fresh.empty()) break;
        for (GameObject* o : fresh) runEndOfLife(*o);
        ended.insert(ended.end(), fresh.begin(), fresh.end());
    }
    for (GameObject* o : ended) {
        Transform* parent = o->transform().parent();
        if (o == &object || (parent && !parent->gameObject().dying_)) o->transform().detach();
    }
    for (GameObject* o : ended) o->markDead();
    needsCompaction_ = true;
}

void Engine::runEndOfLife(GameObject& o) {
    // By index: the hooks may add components, which end here too (never woken).
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!c.isAlive()) continue;
        c.dying_ = true;
        stopRoutinesOf(c);
        if (c.enableState_) {
            c.enableState_ = false;
            guarded(c, "onDisable", [&c] { c.onDisable(); });
        }
    }
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!c.isAlive()) continue;
        c.dying_ = true;
        if (c.awoken_) guarded(c, "onDestroy", [&c] { c.onDestroy(); });
        stopRoutinesOf(c); // a routine started by onDestroy ends with it
        retireComponent(c);
    }
}

void Engine::destroyComponentNow(Component& c) {
    if (c.dying_) return;
    c.dying_ = true;
    stopRoutinesOf(c);
    if (c.enableState_) {
        c.enableState_ = false;
        guarded(c, "onDisable", [&c] { c.onDisable(); });
    }
    if (c.awoken_) guarded(c, "onDestroy", [&c] { c.onDestroy(); });
    stopRoutinesOf(c);
    retireComponent(c);
    auto& list = c.owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        retiredComponents_.push_back(std::move(*it));
        list.erase(it);
    }
}

void Engine::retireComponent(Component& c) {
    c.markDead();
    if (c.registryIndex_ < behaviours_.size() && behaviours_[c.registryIndex_] == &c)
        behaviours_[c.registryIndex_] = nullptr;
    needsCompaction_ = true;
}

void Engine::compact() {
    std::erase_if(routines_, [](const auto& e) { return !e; });
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    std::erase(behaviours_, nullptr);
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->registryIndex_ = i;
    releaseDead();
}

void Engine::releaseDead() {
    // Destructors may call back into the engine (find or create objects): the lists are whole and
    // hold only live objects before any of them runs.
    std::vector<std::unique_ptr<Scene>> scenes = std::move(retiredScenes_);
    std::vector<std::unique_ptr<Component>> components = std::move(retiredComponents_);
    std::vector<std::unique_ptr<GameObject>> dead;
    size_t kept = 0;
    for (size_t i = 0; i < objects_.size(); ++i) {
        if (!objects_[i]->isAlive()) {
            dead.push_back(std::move(objects_[i]));
            continue;
        }
        if (i != kept) objects_[kept] = std::move(objects_[i]); // that slot was emptied before
        ++kept;
    }
    objects_.resize(kept);
    retiredScenes_.clear();
    retiredComponents_.clear();
    dead.clear();
    components.clear();
    scenes.clear(); // last: the freed objects may still name their scene
}

// ---- scenes ----

void Engine::registerScene(std::string name, std::function<void(Scene&)> builder) {
    sceneTable_.emplace_back(std::move(name), std::move(builder));
}

int Engine::sceneIndex(std::string_view name) const {
    for (size_t i = 0; i < sceneTable_.size(); ++i)
        if (sceneTable_[i].first == name) return static_cast<int>(i);
    return -1;
}

void Engine::requestSceneLoad(int index) {
    if (index < 0 || index >= static_cast<int>(sceneTable_.size())) {
        Log::errorf("Cannot load scene {}: no such scene", index);
        return;
    }
    pendingScene_ = index;
}

void Engine::loadFirstScene(std::string_view name) {
    const int index = sceneIndex(name);
    if (index < 0) throw std::invalid_argument("no scene named " + std::string(name));
    switchScene(index);
}

void Engine::switchScene(int index) {
    // Copies: a builder may register more scenes.
    const auto [name, builder] = sceneTable_[static_cast<size_t>(index)];
    // The new scene is active first, so objects created while the old one ends belong to it.
    std::unique_ptr<Scene> old = std::move(activeScene_);
    activeScene_ = std::make_unique<Scene>(name, index, false);
    endScene(*old);
    retiredScenes_.push_back(std::move(old));
    Log::info("Loading scene " + name);
    // A failing builder leaves the new scene loaded with what it made before the failure: the
    // previous scene has already ended, so there is nothing to go back to.
    try {
        builder(*activeScene_);
    } catch (const std::exception& e) {
        Log::errorf("Error while building scene '{}': {}", name, e.what());
    } catch (...) {
        Log::errorf("Error while building scene '{}': unknown exception", name);
    }
    // The build runs at the end of a frame: what it destroyed ends now, before any of it starts.
    flushDestructions();
}

void Engine::endScene(Scene& scene) {
    // End-of-life hooks may set objects of this scene free from the trees being destroyed (a freed
    // object is a root of this scene then): every root found ends, round after round.
    constexpr int MaxRounds = 16;
    for (int round = 0; round < MaxRounds; ++round) {
        const std::vector<GameObject*> roots = rootsOf(scene);
        if (roots.empty()) return;
        for (GameObject* root : roots) destroyNow(*root);
        flushDestructions();
    }
    // Hooks that never stop setting objects free: what is left joins the next scene rather than
    // outlive its own.
    Log::errorf("Objects were still being set free while scene '{}' ended", scene.name());
    for (GameObject* root : rootsOf(scene)) root->scene_ = activeScene_.get();
}

// ---- application events ----

void Engine::setApplicationPaused(bool paused) {
    forEachComponent([&](Component& c) {
        if (c.awoken_) guarded(c, "onApplicationPause", [&] { c.onApplicationPause(paused); });
    });
}

void Engine::setApplicationFocus(bool focused) {
    forEachComponent([&](Component& c) {
        if (c.awoken_) guarded(c, "onApplicationFocus", [&] { c.onApplicationFocus(focused); });
    });
}

void Engine::quit() {
    if (quitRequested_) return;
    forEachComponent([&](Component& c) {
        if (c.awoken_) guarded(c, "onApplicationQuit", [&] { c.onApplicationQuit(); });
    });
    quitRequested_ = true;
}

} // namespace platform
