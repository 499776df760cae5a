#pragma once

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiActions.h"

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

// A list of listeners run in the order they were added, then the named operations bound to the event
// (layout data's bindings, UiActions), called from the control's object with the event's value. A
// listener added or removed while the event runs takes effect from the next run.
//
// A copy (of a copied control) keeps the named operations, not the listeners that code added.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    UiEvent() = default;
    UiEvent(const UiEvent& other) : actions_(other.actions_), sender_(other.sender_) {}
    UiEvent& operator=(const UiEvent& other) {
        actions_ = other.actions_;
        sender_ = other.sender_;
        listeners_.clear();
        return *this;
    }

    int addListener(Listener listener) {
        listeners_.push_back({++nextId_, std::move(listener)});
        return nextId_;
    }
    void removeListener(int id) { std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; }); }
    void removeAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void addAction(UiActionBinding binding) { actions_.push_back(std::move(binding)); }
    void removeAllActions() { actions_.clear(); }
    const std::vector<UiActionBinding>& actions() const { return actions_; }
    // The control's object that the named operations are called from.
    void setSender(GameObject* sender) { sender_ = sender; }
    GameObject* sender() const { return sender_.get(); }
    // A copied control calls from its own object.
    void remapSender(const CloneMap& map) { map.remap(sender_); }

    void invoke(Args... args) const {
        const std::vector<Entry> now = listeners_;
        for (const Entry& e : now) e.run(args...);
        if (actions_.empty()) return;
        const std::vector<UiActionBinding> bound = actions_;
        if constexpr (std::is_constructible_v<UiValue, std::decay_t<Args>...> && sizeof...(Args) == 1)
            UiActions::invoke(bound, sender_.get(), UiValue(std::decay_t<Args>(args)...));
        else
            UiActions::invoke(bound, sender_.get());
    }

private:
    struct Entry {
        int id;
        Listener run;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 0;
    std::vector<UiActionBinding> actions_;
    Ref<GameObject> sender_;
};

} // namespace platform
