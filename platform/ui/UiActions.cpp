/*
 * Finds the handler for a name and runs it. The search climbs from the sender through its parents'
 * tables and ends at one shared map, so a nearer binding hides a shared one of the same name. A
 * call without a sender goes straight to the shared map.
 */
#include "platform/ui/UiActions.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/UiActionTable.h"

#include <map>

namespace platform {

namespace {
std::map<std::string, UiActionHandler, std::less<>>& actions() {
    // Created on first use, so binding also works while other static objects are being
    // initialised.
    static std::map<std::string, UiActionHandler, std::less<>> table;
    return table;
}
} // namespace

void UiActions::bind(std::string name, std::function<void()> action) {
    bind(std::move(name), UiActionHandler([action = std::move(action)](const UiActionCall&) { action(); }));
}

void UiActions::bind(std::string name, UiActionHandler action) { actions()[std::move(name)] = std::move(action); }

void UiActions::unbind(std::string_view name) {
    if (auto it = actions().find(name); it != actions().end()) actions().erase(it);
}

bool UiActions::isBound(std::string_view name) { return actions().find(name) != actions().end(); }

bool UiActions::invoke(std::string_view name) { return invoke(name, UiActionCall{}); }

bool UiActions::invoke(std::string_view name, const UiActionCall& call) {
    // Once a table has run the name, the loop returns without touching t again, as the action may
    // have destroyed that object.
    for (Transform* t = call.sender ? &call.sender->transform() : nullptr; t; t = t->parent())
        if (const auto* table = t->gameObject().getComponent<UiActionTable>(); table && table->run(name, call))
            return true;
    auto it = actions().find(name);
    if (it == actions().end()) {
        Log::errorf("UI: no operation bound to '{}'", name);
        return false;
    }
    const UiActionHandler action = it->second; // the action may rebind itself
    action(call);
    return true;
}

void UiActions::invoke(const std::vector<UiActionBinding>& bindings, GameObject* sender, const UiValue& value) {
    // The sender may be destroyed by an earlier action: later ones then run without it.
    const Ref<GameObject> from(sender);
    // The result is ignored, so an unbound name is logged and the bindings after it still run.
    for (const UiActionBinding& b : bindings) invoke(b.name, UiActionCall{from.get(), value, b.arg});
}

void UiActions::clear() { actions().clear(); }

} // namespace platform
