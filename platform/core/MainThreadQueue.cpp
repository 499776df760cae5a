#include "platform/core/MainThreadQueue.h"

namespace platform {

void MainThreadQueue::post(std::function<void()> action) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(action));
}

size_t MainThreadQueue::runPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
    }
    for (auto& action : batch) action();
    return batch.size();
}

size_t MainThreadQueue::size() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

} // namespace platform
