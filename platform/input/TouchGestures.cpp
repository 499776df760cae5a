/*
 * Turns the frame's pointer events into a list of fingers and calls the subscribed handlers.
 * runHook ages the fingers carried over, applies the events, then notifies from a copy. The three
 * handler lists share one id counter, so remove needs only the id and searches them all.
 */
#include "platform/input/TouchGestures.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <exception>

namespace platform {

TouchGestures::TouchGestures() : overGui_([](Vector2 p) { return EventSystem::raycast(p) != nullptr; }) {}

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
        // Set before the events are applied, so the difference from screenPosition is the whole
        // frame's movement, however many moves arrive.
        f.lastScreenPosition = f.screenPosition;
        f.down = false;
        f.age += Time::deltaTime();
    }
    for (const PointerEvent& e : Input::pointerEvents()) {
        // A lifted finger no longer matches, so a pointer that lifts and touches again within one
        // frame gets a second entry.
        auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.index == e.pointerId && !f.up; });
        if (e.type == PointerEvent::Type::Down) {
            if (it != fingers_.end()) continue;
            Finger f;
            f.index = e.pointerId;
            f.screenPosition = f.lastScreenPosition = f.startScreenPosition = e.position;
            f.startedOverGui = overGui_ && overGui_(e.position);
            f.down = true;
            fingers_.push_back(f);
        } else if (it != fingers_.end()) {
            it->screenPosition = e.position;
            if (e.type == PointerEvent::Type::Up) it->up = true;
        }
    }
    // Handlers run over this copy in three passes: downs, updates, ups. A finger that touches and
    // lifts in the same frame gets a down and an up but no update.
    const std::vector<Finger> frame = fingers_;
    for (const Finger& f : frame)
        if (f.down) notify(down_, f);
    for (const Finger& f : frame)
        if (!f.up) notify(update_, f);
    for (const Finger& f : frame)
        if (f.up) notify(up_, f);
}

} // namespace platform
