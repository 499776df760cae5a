// The routine scheduler of the engine: started on a component, resumed after the frame's update.
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

namespace {
// Absorbs floating-point rounding in the game time, so a wait due at 0.5 still wakes when the
// clock reads 0.49999999 instead of losing a whole frame.
constexpr double TimeEpsilon = 1e-7;

// Rethrows the stored exception to get at its message; the catch clauses swallow it again. The
// error lives in the coroutine frame, so callers must report before they destroy the handle.
void reportFailure(Routine::Handle h, const Component* host) {
    if (!h.promise().error) return;
    const std::string where = host ? host->objectName() : std::string("?");
    try {
        std::rethrow_exception(h.promise().error);
    } catch (const std::exception& e) {
        Log::errorf("Error in routine of '{}': {}", where, e.what());
    } catch (...) {
        Log::errorf("Error in routine of '{}': unknown exception", where);
    }
}
} // namespace

// Takes ownership of the coroutine: each path out either destroys the frame or hands it to an
// entry whose destructor does. An empty handle means there is nothing left to stop.
RoutineHandle Engine::startRoutine(Component& host, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (h.done()) { // finished (or failed) in its first step
        reportFailure(h, &host);
        h.destroy();
        return {};
    }
    if (!host.isAlive() || !host.gameObject().activeInHierarchy()) {
        Log::warningf("Routine of '{}' not started: the object is inactive", host.objectName());
        h.destroy();
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = ++nextRoutineId_;
    entry->host = &host;
    entry->handle = h;
    routines_.push_back(std::move(entry));
    // Paired with the decrement in finishRoutine; stopRoutinesOf relies on the count to skip its
    // scan.
    ++host.routineCount_;
    return RoutineHandle{nextRoutineId_};
}

bool Engine::routineReady(RoutineEntry& e) {
    RoutineWait& w = e.handle.promise().wait;
    // A wait made in frame 10 is tested from frame 11 on, so even seconds(0) or an already true
    // condition gives up one frame.
    if (frameCount_ <= w.sinceFrame) return false;
    switch (w.kind) {
    case RoutineWait::Kind::NextFrame:
        return true;
    case RoutineWait::Kind::Seconds:
        return time_ + TimeEpsilon >= w.wakeTime;
    case RoutineWait::Kind::Until:
        return !w.condition || w.condition();
    }
    return true;
}

void Engine::runRoutines() {
    // Entries are held by pointer and finished slots are emptied, not erased, so e and i stay
    // valid while a resumed routine starts or stops others.
    const size_t n = routines_.size(); // routines started meanwhile already ran their first step
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = routines_[i].get();
        if (!e || e->cancelled) continue;
        // The condition is the routine's own code: it may stop the routine or deactivate its object,
        // so the routine counts as running while it is tested.
        bool ready = false;
        e->running = true;
        try {
            ready = routineReady(*e);
        } catch (const std::exception& ex) {
            Log::errorf("Error in routine condition of '{}': {}", e->host->objectName(), ex.what());
            e->cancelled = true;
        } catch (...) {
            Log::errorf("Error in routine condition of '{}': unknown exception", e->host->objectName());
            e->cancelled = true;
        }
        if (e->cancelled || !ready) {
            e->running = false;
            if (e->cancelled) finishRoutine(i);
            continue;
        }
        // The running flag stays set during the call, because destroying a coroutine that is not
        // suspended is undefined; a stop from inside therefore just marks the entry.
        e->handle.resume();
        e->running = false;
        if (e->handle.done() || e->cancelled) {
            if (e->handle.done()) reportFailure(e->handle, e->host);
            finishRoutine(i);
        }
    }
}

// Leaves an empty slot behind. A second call for the same index does nothing, so the host's count
// drops once per routine.
void Engine::finishRoutine(size_t index) {
    RoutineEntry* e = routines_[index].get();
    if (!e) return;
    --e->host->routineCount_;
    routines_[index].reset(); // destroys the coroutine frame
}

// An id that is no longer in the list, such as that of a finished routine, is ignored.
void Engine::stopRoutine(RoutineHandle handle) {
    if (!handle) return;
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry* e = routines_[i].get();
        if (!e || e->id != handle.id) continue;
        if (e->running) e->cancelled = true; // a routine stopping itself ends when it next waits
        else finishRoutine(i);
        return;
    }
}

void Engine::stopRoutinesOf(Component& host) {
    if (host.routineCount_ == 0) return;
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry* e = routines_[i].get();
        if (!e || e->host != &host || e->cancelled) continue;
        if (e->running) e->cancelled = true;
        else finishRoutine(i);
    }
}

RoutineAwaiter nextFrame() {
    RoutineWait w;
    w.kind = RoutineWait::Kind::NextFrame;
    w.sinceFrame = Engine::current().frameCount();
    return RoutineAwaiter{std::move(w)};
}

// The wake time is fixed at the call, not at the co_await: seconds(0.5) made at time 2.0 is due at
// 2.5 however late it is awaited.
RoutineAwaiter seconds(double t) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Seconds;
    w.sinceFrame = Engine::current().frameCount();
    w.wakeTime = Engine::current().time() + t;
    return RoutineAwaiter{std::move(w)};
}

// The condition is kept and tested once per frame by routineReady, so whatever it captures by
// reference must outlive the wait. An empty one counts as met.
RoutineAwaiter until(std::function<bool()> condition) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.sinceFrame = Engine::current().frameCount();
    w.condition = std::move(condition);
    return RoutineAwaiter{std::move(w)};
}

} // namespace platform
