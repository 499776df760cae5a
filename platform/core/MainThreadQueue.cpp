/*
 * Carries functions from posting threads to the thread that drains them, under one mutex guarding
 * the shared queue, with failures logged per action.
 */
#include "platform/core/MainThreadQueue.h"

#include "platform/core/FrameWaker.h"
#include "platform/core/Log.h"

namespace platform {

void MainThreadQueue::post(std::function<void()> action) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(action));
    }
    FrameWaker::wake();
}

size_t MainThreadQueue::runPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapping empties the queue under the lock and lets the actions run outside it; an action
        // that posts would otherwise deadlock on this non-recursive mutex.
        batch.swap(queue_);
    }
    for (auto& action : batch) {
        // One failing action must not lose the others or the rest of the frame.
        try {
            action();
        } catch (const std::exception& e) {
            Log::errorf("Error in a main-thread action: {}", e.what());
        } catch (...) {
            Log::error("Error in a main-thread action: unknown exception");
        }
    }
    return batch.size();
}

size_t MainThreadQueue::size() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

} // namespace platform
