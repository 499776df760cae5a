/*
 * Ends the application through a replaceable action: a handler that is set runs instead of the
 * engine's quit, which needs an existing engine.
 */
#include "net/ApplicationQuit.h"

#include "platform/core/Engine.h"

namespace {

std::function<void()>& handler() {
    static std::function<void()> h;
    return h;
}

} // namespace

void ApplicationQuit::quit() {
    if (handler()) return handler()();
    if (platform::Engine::exists()) platform::Engine::current().quit();
}

void ApplicationQuit::setHandler(std::function<void()> h) { handler() = std::move(h); }
