#include "net/CallbackQueue.h"

#include "platform/core/FrameWaker.h"
#include "platform/core/Log.h"

#include <exception>
#include <iterator>

namespace Pelto {

void CallbackQueue::post(Callback callback) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(Entry{std::move(callback), nullptr, nullptr});
    }
    platform::FrameWaker::wake();
}

void CallbackQueue::postEvent(const EventHandler* handler, std::shared_ptr<const Pelto::Common::Message> message,
                              std::size_t frameBytes) {
    std::vector<std::shared_ptr<const Pelto::Common::Message>> spent;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(Entry{{}, handler, std::move(message)});
        queuedBytes_ += frameBytes;
        spent.swap(returned_);
    }
    platform::FrameWaker::wake();
} // the spent messages are freed here, on the thread that decoded them

std::size_t CallbackQueue::runPending() {
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return 0;
        batch_.swap(queue_);
        queuedBytes_ = 0;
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
    for (Entry& entry : batch_)
        if (entry.message) spent_.push_back(std::move(entry.message));
    batch_.clear(); // callbacks end here, on the main thread
    if (!spent_.empty()) {
        std::lock_guard lock(mutex_);
        if (returned_.empty()) returned_.swap(spent_);
        else {
            returned_.insert(returned_.end(), std::make_move_iterator(spent_.begin()), std::make_move_iterator(spent_.end()));
            spent_.clear();
        }
    }
    return count;
}

std::size_t CallbackQueue::size() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void CallbackQueue::setBound(Bound bound) {
    std::lock_guard lock(mutex_);
    bound_ = bound;
}

bool CallbackQueue::full() const {
    std::lock_guard lock(mutex_);
    return queue_.size() >= bound_.callbacks || queuedBytes_ >= bound_.bytes;
}

} // namespace Pelto
