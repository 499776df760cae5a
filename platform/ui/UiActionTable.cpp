/*
 * Keeps one object's handlers by name; both bind overloads end in the same map, where a later
 * binding replaces an earlier one.
 */
#include "platform/ui/UiActionTable.h"

#include "platform/core/GameObject.h"

namespace platform {

UiActionTable& UiActionTable::of(GameObject& object) {
    if (auto* t = object.getComponent<UiActionTable>()) return *t;
    return *object.addComponent<UiActionTable>();
}

// Wraps the plain action in a handler that ignores the call's details.
void UiActionTable::bind(std::string name, std::function<void()> action) {
    bind(std::move(name), UiActionHandler([action = std::move(action)](const UiActionCall&) { action(); }));
}

void UiActionTable::bind(std::string name, UiActionHandler action) { actions_[std::move(name)] = std::move(action); }

void UiActionTable::unbind(std::string_view name) {
    if (auto it = actions_.find(name); it != actions_.end()) actions_.erase(it);
}

bool UiActionTable::isBound(std::string_view name) const { return actions_.find(name) != actions_.end(); }

// The result tells UiActions::invoke whether to stop here or go on to the parent's table.
bool UiActionTable::run(std::string_view name, const UiActionCall& call) const {
    auto it = actions_.find(name);
    if (it == actions_.end()) return false;
    const UiActionHandler action = it->second; // the action may rebind itself or end the table
    action(call);
    return true;
}

} // namespace platform
