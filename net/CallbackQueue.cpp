/*
 * Carries callbacks and events from socket threads to the main thread, and used messages back
 * again. Posts go straight to queue_ under the lock or, between beginBatch and endBatch, to
 * staged_, which endBatch appends in one go. runPending swaps the queue out, runs it unlocked and
 * leaves the used messages in returned_, where a later post or batch collects them to free.
 */
#include "net/CallbackQueue.h"

#include "platform/core/FrameWaker.h"
#include "platform/core/Log.h"

#include <exception>
#include <iterator>

namespace Pelto {

namespace {
thread_local CallbackQueue* batching = nullptr; // the queue whose batch this thread gathers
// Messages the main thread has run, freed one by one while the batch decodes new ones: each free then makes
// room for the next message's allocation on this thread.
thread_local std::vector<std::shared_ptr<const Pelto::Common::Message>> reclaim;
} // namespace

void CallbackQueue::post(Callback callback) { add(Entry{std::move(callback), nullptr, nullptr}, 0); }

void CallbackQueue::postEvent(const EventHandler* handler, std::shared_ptr<const Pelto::Common::Message> message,
                              std::size_t frameBytes) {
    add(Entry{{}, handler, std::move(message)}, frameBytes);
}

void CallbackQueue::add(Entry entry, std::size_t frameBytes) {
    // Comparing with this, not just with null, lets a thread that gathers a batch for one queue
    // post to another queue as usual.
    if (batching == this) {
        staged_.push_back(std::move(entry));
        stagedBytes_ += frameBytes;
        if (!reclaim.empty()) reclaim.pop_back();
        return;
    }
    // Declared outside the locked block, so the messages' destructors run after the mutex is
    // released and do not hold up the main thread.
    std::vector<std::shared_ptr<const Pelto::Common::Message>> spent;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(entry));
        queuedBytes_ += frameBytes;
        nonEmpty_ = true;
        spent.swap(returned_);
    }
    platform::FrameWaker::wake();
} // the spent messages are freed here, on the thread that decoded them

void CallbackQueue::beginBatch() {
    batching = this;
    std::lock_guard lock(mutex_);
    if (reclaim.empty()) reclaim.swap(returned_);
}

bool CallbackQueue::endBatch() {
    batching = nullptr;
    const bool posted = !staged_.empty();
    std::vector<std::shared_ptr<const Pelto::Common::Message>> spent;
    bool full = false;
    {
        std::lock_guard lock(mutex_);
        if (!staged_.empty()) {
            // Into an empty queue the whole vector is swapped without moving an entry; otherwise
            // the batch goes behind what is queued, which keeps the posting order.
            if (queue_.empty()) queue_.swap(staged_);
            else queue_.insert(queue_.end(), std::make_move_iterator(staged_.begin()), std::make_move_iterator(staged_.end()));
            queuedBytes_ += stagedBytes_;
            nonEmpty_ = true;
        }
        spent.swap(returned_);
        // Either limit is enough: with the default bound, 4096 small callbacks fill the queue
        // though their bytes are far below 32 MiB. Nothing is refused when full; the caller has to
        // stop reading.
        full = queue_.size() >= bound_.callbacks || queuedBytes_ >= bound_.bytes;
    }
    staged_.clear();
    stagedBytes_ = 0;
    reclaim.clear();
    if (posted) platform::FrameWaker::wake();
    return full;
}

std::size_t CallbackQueue::runPending() {
    // Read without the lock: a post that comes just after this test is picked up by the next call.
    if (!nonEmpty_.load()) return 0;
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty()) return 0;
        // batch_ was cleared at the end of the last run, so the swap leaves queue_ empty but with
        // capacity to reuse, and callbacks can post without deadlock.
        batch_.swap(queue_);
        queuedBytes_ = 0;
        nonEmpty_ = false;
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
    // Counts the callbacks that threw as well.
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
