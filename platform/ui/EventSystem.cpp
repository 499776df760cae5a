/*
 * Turns the frame's pointer events into handler calls, keeping one press per pointer id and the
 * selected component between frames. A Down picks the press and drag handlers, and later Moves and
 * the Up go to those stored handlers wherever the pointer is. The Up looks again at what lies
 * under the pointer, to decide on a click. All of it shares one process-wide state, which reset()
 * empties.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

#include <algorithm>
#include <map>

namespace platform {

namespace {

// The Ref tells whether the component still lives, so the handler pointer is read through get(),
// which gives null after the component is gone. Two empty targets compare equal, so callers also
// test for null.
struct Target {
    Ref<Component> component;
    PointerHandler* handler = nullptr;
    PointerHandler* get() const { return component ? handler : nullptr; }
    bool operator==(const Target& o) const { return get() == o.get(); }
};

struct Press {
    Target press, drag;
    bool dragging = false;
    bool cancelled = false;
    Vector2 pressPosition, last;
};

struct State {
    std::map<int, Press> presses;
    Ref<Component> selected;
};

State& state() {
    static State s;
    return s;
}

// Climbs from the touched graphic towards the root, so a touch on a button's label reaches the
// button.
Target findHandler(Graphic* hit, bool drag) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && c->isAlive() && c->isActiveAndEnabled() && (drag ? h->acceptsDrag() : h->acceptsPress()))
                return {Ref<Component>(c.get()), h};
        }
    return {};
}

// The delta runs from the last handled position, so p.last must move on only after this call.
PointerEventData data(const PointerEvent& e, const Press& p) {
    return {e.pointerId, e.position, p.pressPosition, e.position - p.last};
}

void move(const PointerEvent& e, Press& p) {
    if (!p.dragging && p.drag.get() && Vector2::distance(e.position, p.pressPosition) >= EventSystem::DragThreshold) {
        p.dragging = true;
        // A button inside a scroll view loses its press here, for example when the pointer goes
        // from (100, 100) to (106, 108), exactly 10 pixels.
        if (p.press.get() && !(p.press == p.drag)) {
            p.press.get()->onPressCancelled();
            p.cancelled = true;
        }
        p.drag.get()->onBeginDrag(data(e, p));
    }
    if (p.dragging)
        if (PointerHandler* d = p.drag.get()) d->onDrag(data(e, p));
    p.last = e.position;
}

} // namespace

Graphic* EventSystem::raycast(Vector2 screen) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : findObjectsOfType<Canvas>())
        if (c->drawsSeparately()) canvases.push_back(c);
    // The renderer's order, topmost last.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        // World-space canvases sort below screen-space ones whatever their layers.
        if (a->drawsInScreenSpace() != b->drawsInScreenSpace()) return !a->drawsInScreenSpace();
        if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
        return a->sortingOrder < b->sortingOrder;
    });
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (Graphic* hit = (*it)->raycast(screen)) return hit;
    return nullptr;
}

void EventSystem::process() {
    State& s = state();
    for (const PointerEvent& e : Input::pointerEvents()) {
        switch (e.type) {
        case PointerEvent::Type::Down: {
            Graphic* hit = raycast(e.position);
            Press p;
            p.press = findHandler(hit, false);
            p.drag = findHandler(hit, true);
            p.pressPosition = p.last = e.position;
            // The old focus ends before onPointerDown, so a handler that selects itself there
            // keeps the selection.
            if (s.selected && s.selected.get() != p.press.component.get()) setSelected(nullptr);
            if (PointerHandler* h = p.press.get()) h->onPointerDown(data(e, p));
            // A handler that takes both starts its drag at once, without the threshold, and can
            // still be clicked because its press is not cancelled.
            if (p.drag.get() && p.drag == p.press) {
                p.dragging = true;
                p.drag.get()->onBeginDrag(data(e, p));
            }
            s.presses[e.pointerId] = p;
            break;
        }
        case PointerEvent::Type::Move:
            if (auto it = s.presses.find(e.pointerId); it != s.presses.end()) move(e, it->second);
            break;
        case PointerEvent::Type::Up: {
            auto it = s.presses.find(e.pointerId);
            if (it == s.presses.end()) break;
            // Copied out and erased first, so the callbacks work on a press that is no longer in
            // the map.
            Press p = it->second;
            s.presses.erase(it);
            // A release at a new position counts as a last move, which can still start a drag and
            // cancel the press.
            if (!(e.position == p.last)) move(e, p);
            if (p.dragging)
                if (PointerHandler* d = p.drag.get()) d->onEndDrag(data(e, p));
            if (p.cancelled) break;
            if (PointerHandler* h = p.press.get()) {
                h->onPointerUp(data(e, p));
                // The last test matters when onPointerUp destroyed the handler: an empty target
                // would equal an empty search result.
                if (findHandler(raycast(e.position), false) == p.press && p.press.get()) p.press.get()->onPointerClick(data(e, p));
            }
            break;
        }
        }
    }
    BackKey::processFrame(Input::getKeyDown(KeyCode::Escape));
}

void EventSystem::reset() { state() = State{}; }

Component* EventSystem::selected() { return state().selected.get(); }

void EventSystem::setSelected(Component* component) {
    State& s = state();
    if (s.selected.get() == component) return;
    Component* before = s.selected.get();
    // Stored before the callbacks, so selected() already gives the new component inside
    // onDeselect.
    s.selected = component;
    if (auto* h = dynamic_cast<PointerHandler*>(before)) h->onDeselect();
    if (auto* h = dynamic_cast<PointerHandler*>(component)) h->onSelect();
}

} // namespace platform
