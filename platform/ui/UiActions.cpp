#include "platform/ui/UiActions.h"

#include "platform/core/Log.h"

#include <map>

namespace platform {

namespace {
std::map<std::string, std::function<void()>, std::less<>>& actions() {
    static std::map<std::string, std::function<void()>, std::less<>> table;
    return table;
}
} // namespace

void UiActions::bind(std::string name, std::function<void()> action) { actions()[std::move(name)] = std::move(action); }

void UiActions::unbind(std::string_view name) {
    if (auto it = actions().find(name); it != actions().end()) actions().erase(it);
}

bool UiActions::isBound(std::string_view name) { return actions().find(name) != actions().end(); }

bool UiActions::invoke(std::string_view name) {
    auto it = actions().find(name);
    if (it == actions().end()) {
        Log::errorf("UI: no operation bound to '{}'", name);
        return false;
    }
    const auto action = it->second; // the action may rebind itself
    action();
    return true;
}

void UiActions::clear() { actions().clear(); }

} // namespace platform
