#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// Work that other threads hand to the main thread. Posting takes one lock; the engine runs the queue
// once a frame, each action once, in arrival order. Actions posted while it runs wait for the next frame.
class MainThreadQueue {
public:
    void post(std::function<void()> action);
    // Runs what was queued before the call; returns how many ran.
    size_t runPending();
    size_t size() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

} // namespace platform
