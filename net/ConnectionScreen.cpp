/*
 * Keeps one process-wide table from scene name to controller. Registering a name again replaces
 * its controller, and a lookup gives null for an unknown name, a controller that has ended or a
 * component that is not a ConnectionScreen.
 */
#include "net/ConnectionScreen.h"

#include <map>
#include <string>

namespace {

std::map<std::string, platform::Ref<platform::Component>, std::less<>>& registry() {
    static std::map<std::string, platform::Ref<platform::Component>, std::less<>> r;
    return r;
}

} // namespace

void ConnectionScreen::registerFor(std::string_view sceneName, platform::Component* controller) {
    registry()[std::string(sceneName)] = controller;
}

ConnectionScreen* ConnectionScreen::of(std::string_view sceneName) {
    auto it = registry().find(sceneName);
    if (it == registry().end() || !it->second) return nullptr;
    return dynamic_cast<ConnectionScreen*>(it->second.get());
}
