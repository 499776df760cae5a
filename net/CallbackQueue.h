#pragma once

#include "protocol/framework/Message.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Pelto {

// Callbacks that socket threads hand to the main thread. Posting takes one lock and appends; runPending moves
// the batch out under the lock and runs it outside it, each callback once, in the order posted. Callbacks
// posted while a batch runs wait for the next call; one that throws is logged and the rest still run.
// An event is queued as its handler and message, without building a callback object for it.
class CallbackQueue {
public:
    using Callback = std::function<void()>;
    using EventHandler = std::function<void(const Pelto::Common::Message&)>;

    void post(Callback callback);
    // handler must outlive the queue's runs.
    void postEvent(const EventHandler* handler, std::shared_ptr<const Pelto::Common::Message> message);
    std::size_t runPending();
    std::size_t size() const;

private:
    struct Entry {
        Callback callback;
        const EventHandler* handler = nullptr;
        std::shared_ptr<const Pelto::Common::Message> message;
    };

    mutable std::mutex mutex_;
    std::vector<Entry> queue_;
    std::vector<Entry> batch_; // kept for its capacity
};

} // namespace Pelto
