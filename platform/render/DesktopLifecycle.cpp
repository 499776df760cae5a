#include "platform/render/DesktopLifecycle.h"

#include "platform/core/Engine.h"

#include <SDL.h>

namespace platform {

namespace {

// Whether the event's window is hidden or minimised now. Making a window (and its renderer) sends
// hidden and shown events of its own, which are stale by the time they are read; an event of no
// known window is taken as it says.
bool windowAway(const SDL_Event& event, bool orElse) {
    SDL_Window* window = SDL_GetWindowFromID(event.window.windowID);
    if (!window) return orElse;
    return (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

} // namespace

void DesktopLifecycle::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: quit(); return;
    case SDL_APP_WILLENTERBACKGROUND: pause(); return;
    case SDL_APP_DIDENTERFOREGROUND: resume(); return;
    case SDL_WINDOWEVENT: break;
    default: return;
    }
    switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        if (windowAway(event, true)) pause();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        if (!windowAway(event, false)) resume();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST: engine_.setApplicationFocus(false); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: engine_.setApplicationFocus(true); break;
    default: break;
    }
}

void DesktopLifecycle::pause() {
    if (paused_) return;
    paused_ = true;
    engine_.setApplicationPaused(true);
}

void DesktopLifecycle::resume() {
    if (!paused_) return;
    paused_ = false;
    engine_.setApplicationPaused(false);
}

void DesktopLifecycle::quit() {
    pause();
    engine_.quit();
}

} // namespace platform
