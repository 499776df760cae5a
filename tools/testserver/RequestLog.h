#pragma once

#include "tools/testserver/ReceivedRequest.h"

#include <mutex>
#include <vector>

// Every request the server read, in arrival order. Written by the server thread, read by tests.
class RequestLog {
public:
    void append(ReceivedRequest request) {
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(request));
    }
    std::vector<ReceivedRequest> snapshot() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        requests_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<ReceivedRequest> requests_;
};
