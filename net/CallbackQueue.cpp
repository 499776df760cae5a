#include "net/CallbackQueue.h"

#include "platform/core/Log.h"

#include <exception>

namespace Pelto {

void CallbackQueue::post(Callback callback) {
    std::lock_guard lock(mutex_);
    queue_.push_back(Entry{std::move(callback), nullptr, nullptr});
}

void CallbackQueue::postEvent(const EventHandler* handler, std::shared_ptr<const Pelto::Common::Message> message) {
    std::lock_guard lock(mutex_);
    queue_.push_back(Entry{{}, handler, std::move(message)});
}

std::size_t CallbackQueue::runPending() {
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return 0;
        batch_.swap(queue_);
    }
    for (Entry& entry : batch_) {
        try {
            if (entry.handler) (*entry.handler)(*entry.message);
            else entry.callback();
        } catch (const std::exception& e) {
            platform::Log::errorf("Error in a network callback: {}", e.what());
        } catch (...) {
            platform::Log::error("Error in a network callback: unknown exception");
        }
    }
    const std::size_t count = batch_.size();
    batch_.clear();
    return count;
}

std::size_t CallbackQueue::size() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

} // namespace Pelto
