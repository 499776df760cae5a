#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

// What a suspended routine waits for. Every wait ends at the earliest in the frame after it began,
// in the routine step that follows the frame's update.
struct RoutineWait {
    enum class Kind { NextFrame, Seconds, Until };
    Kind kind = Kind::NextFrame;
    int64_t sinceFrame = 0;
    double wakeTime = 0;
    std::function<bool()> condition;
};

// A timed sequence written as a C++ coroutine: `co_await nextFrame()`, `co_await seconds(t)`,
// `co_await until(pred)`. Its first step runs at once, when the coroutine is called.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    bool done() const { return !handle_ || handle_.done(); }
    // Hands the coroutine over to the scheduler.
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Identifies a started routine, to stop it. Zero is no routine.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

struct RoutineAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

// Resume in the next frame.
RoutineAwaiter nextFrame();
// Resume in the first frame whose game time has passed `t` seconds from now.
RoutineAwaiter seconds(double t);
// Resume in the first later frame in which `condition` holds (tested once a frame).
RoutineAwaiter until(std::function<bool()> condition);

} // namespace platform
