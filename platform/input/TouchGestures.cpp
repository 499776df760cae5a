#include "platform/input/TouchGestures.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <SDL.h>

#include <algorithm>
#include <exception>

namespace platform {

int TouchGestures::add(std::vector<Slot>& list, Handler h) {
    list.push_back({++nextId_, std::move(h)});
    return nextId_;
}

void TouchGestures::remove(int id) {
    TouchGestures* t = current();
    if (!t) return;
    for (auto* list : {&t->down_, &t->update_, &t->up_})
        std::erase_if(*list, [id](const Slot& s) { return s.id == id; });
}

void TouchGestures::handleEvent(const SDL_Event& e, Vector2 output, Vector2 window) {
    const float sx = window.x > 0 ? output.x / window.x : 1, sy = window.y > 0 ? output.y / window.y : 1;
    auto mouseAt = [&](int x, int y) { return Vector2{static_cast<float>(x) * sx, output.y - static_cast<float>(y) * sy}; };
    auto touchAt = [&](float x, float y) { return Vector2{x * output.x, (1 - y) * output.y}; };
    // SDL also reports touches as mouse events; those are already fingers.
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) fingerDown(MouseIndex, mouseAt(e.button.x, e.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK)) fingerMove(MouseIndex, mouseAt(e.motion.x, e.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) fingerUp(MouseIndex, mouseAt(e.button.x, e.button.y));
        break;
    case SDL_FINGERDOWN: fingerDown(static_cast<int>(e.tfinger.fingerId & 0x7fffffff), touchAt(e.tfinger.x, e.tfinger.y)); break;
    case SDL_FINGERMOTION: fingerMove(static_cast<int>(e.tfinger.fingerId & 0x7fffffff), touchAt(e.tfinger.x, e.tfinger.y)); break;
    case SDL_FINGERUP: fingerUp(static_cast<int>(e.tfinger.fingerId & 0x7fffffff), touchAt(e.tfinger.x, e.tfinger.y)); break;
    default: break;
    }
}

void TouchGestures::notify(const std::vector<Slot>& list, const Finger& f) {
    const std::vector<Slot> slots = list; // handlers may subscribe or unsubscribe
    for (const Slot& s : slots) {
        try {
            s.handler(f);
        } catch (const std::exception& e) {
            Log::errorf("Error in a finger handler: {}", e.what());
        }
    }
}

void TouchGestures::runHook() {
    // Fingers lifted last frame are gone; the others start the frame where they were.
    std::erase_if(fingers_, [](const Finger& f) { return f.up; });
    for (Finger& f : fingers_) {
        f.lastScreenPosition = f.screenPosition;
        f.down = false;
        f.age += Time::deltaTime();
    }
    std::vector<Queued> events;
    events.swap(queued_);
    for (const Queued& q : events) {
        auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.index == q.index && !f.up; });
        if (q.kind == Kind::Down) {
            if (it != fingers_.end()) continue;
            Finger f;
            f.index = q.index;
            f.screenPosition = f.lastScreenPosition = f.startScreenPosition = q.screen;
            f.startedOverGui = overGui_ && overGui_(q.screen);
            f.down = true;
            fingers_.push_back(f);
        } else if (it != fingers_.end()) {
            it->screenPosition = q.screen;
            if (q.kind == Kind::Up) it->up = true;
        }
    }
    const std::vector<Finger> frame = fingers_;
    for (const Finger& f : frame)
        if (f.down) notify(down_, f);
    for (const Finger& f : frame)
        if (!f.up) notify(update_, f);
    for (const Finger& f : frame)
        if (f.up) notify(up_, f);
}

} // namespace platform
