#include "platform/core/FrameWaker.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

namespace {

struct WakeState {
    std::mutex mutex;
    std::condition_variable woken;
    std::atomic<bool> pending{false};
    std::atomic<std::thread::id> loopThread{}; // the thread that sleeps; its own posts wait for the next frame
    std::vector<std::pair<int, std::function<void()>>> work; // main thread only
    int lastId = 0;
};

WakeState& state() {
    static WakeState s;
    return s;
}

} // namespace

void FrameWaker::wake() {
    WakeState& s = state();
    if (s.pending.load(std::memory_order_relaxed)) return;
    if (std::this_thread::get_id() == s.loopThread.load(std::memory_order_relaxed)) return;
    if (s.pending.exchange(true)) return;
    { std::lock_guard lock(s.mutex); } // a sleeper between its test and its wait gets the notice
    s.woken.notify_one();
}

void FrameWaker::sleepUntil(Clock::time_point deadline, const std::function<void()>& work) {
    WakeState& s = state();
    s.loopThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
    for (;;) {
        {
            std::unique_lock lock(s.mutex);
            if (!s.woken.wait_until(lock, deadline, [&] { return s.pending.load(); })) return;
            s.pending = false;
        }
        if (work) work();
        const auto registered = s.work; // a work item may add or remove others
        for (const auto& [id, each] : registered) each();
        if (Clock::now() >= deadline) return; // work that keeps waking the loop still lets the next frame come
    }
}

int FrameWaker::addBetweenFrames(std::function<void()> work) {
    WakeState& s = state();
    s.work.emplace_back(++s.lastId, std::move(work));
    return s.lastId;
}

void FrameWaker::removeBetweenFrames(int id) {
    WakeState& s = state();
    std::erase_if(s.work, [id](const auto& entry) { return entry.first == id; });
}

} // namespace platform
