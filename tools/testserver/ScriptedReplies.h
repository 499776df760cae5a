#pragma once

#include "protocol/framework/Message.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

// Replies that a test scripts for one request type, over the server's own answer. Each makes the body
// of the reply from the decoded request and keeps its state from one request to the next. Set from the
// test's thread, run on the server thread.
class ScriptedReplies {
public:
    using Reply = std::function<std::vector<std::uint8_t>(const Pelto::Common::Message& request)>;

    void set(std::type_index request, Reply reply) {
        std::lock_guard lock(mutex_);
        replies_[request] = std::make_shared<Reply>(std::move(reply));
    }

    // The scripted reply's body for this request; none when the request's type has no script.
    std::optional<std::vector<std::uint8_t>> answer(const Pelto::Common::Message& request) const {
        std::shared_ptr<Reply> reply;
        {
            std::lock_guard lock(mutex_);
            auto it = replies_.find(typeid(request));
            if (it == replies_.end()) return std::nullopt;
            reply = it->second;
        }
        return (*reply)(request);
    }

private:
    mutable std::mutex mutex_;
    std::unordered_map<std::type_index, std::shared_ptr<Reply>> replies_;
};
