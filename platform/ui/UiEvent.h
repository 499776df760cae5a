#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace platform {

// A list of listeners run in the order they were added. A listener added or removed while the event
// runs takes effect from the next run.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    int addListener(Listener listener) {
        listeners_.push_back({++nextId_, std::move(listener)});
        return nextId_;
    }
    void removeListener(int id) { std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; }); }
    void removeAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void invoke(Args... args) const {
        const std::vector<Entry> now = listeners_;
        for (const Entry& e : now) e.run(args...);
    }

private:
    struct Entry {
        int id;
        Listener run;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 0;
};

} // namespace platform
