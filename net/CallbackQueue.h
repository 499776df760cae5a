#pragma once

#include "protocol/framework/Message.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Pelto {

// Callbacks that socket threads hand to the main thread. Posting takes one lock and appends; runPending moves
// the batch out under the lock and runs it outside it, each callback once, in the order posted. Callbacks
// posted while a batch runs wait for the next call; one that throws is logged and the rest still run.
// An event is queued as its handler and message, without building a callback object for it; once run, its
// message goes back to the posting thread, which frees it where it was made (the next time it posts), so the
// decoder's allocations stay with one thread.
//
// The queue has a bound (callbacks, and bytes of the event frames behind them): full() tells the reader to stop
// reading until the main thread has run the batch. Posting wakes a headless loop that waits between frames.
class CallbackQueue {
public:
    using Callback = std::function<void()>;
    using EventHandler = std::function<void(const Pelto::Common::Message&)>;

    struct Bound {
        std::size_t callbacks;
        std::size_t bytes;
    };
    // Far above what a game's events need between two frames; a flood stops there.
    static constexpr Bound DefaultBound{4096, 32 * 1024 * 1024};

    void post(Callback callback);
    // handler must outlive the queue's runs; frameBytes counts towards the bound.
    void postEvent(const EventHandler* handler, std::shared_ptr<const Pelto::Common::Message> message,
                   std::size_t frameBytes);
    std::size_t runPending();
    std::size_t size() const;

    // Between these two, on one thread, what that thread posts is gathered and appended under one lock at the
    // end (a socket read's replies and events). endBatch returns full().
    void beginBatch();
    bool endBatch();

    void setBound(Bound bound);
    // At or past either bound.
    bool full() const;

private:
    struct Entry {
        Callback callback;
        const EventHandler* handler = nullptr;
        std::shared_ptr<const Pelto::Common::Message> message;
    };

    // Appends under the lock, or to the batch of the posting thread; frees the returned messages.
    void add(Entry entry, std::size_t frameBytes);

    mutable std::mutex mutex_;
    std::vector<Entry> queue_;
    std::atomic<bool> nonEmpty_{false}; // lets an Update with nothing queued skip the lock
    std::vector<Entry> staged_;         // the batch, touched only by its thread
    std::size_t stagedBytes_ = 0;
    std::size_t queuedBytes_ = 0;
    Bound bound_ = DefaultBound;
    std::vector<Entry> batch_; // kept for its capacity
    // Messages of run events, on their way back to the posting thread (spent_ on the main thread, returned_
    // under the lock).
    std::vector<std::shared_ptr<const Pelto::Common::Message>> spent_, returned_;
};

} // namespace Pelto
