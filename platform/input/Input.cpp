/*
 * Turns pointer, key and text events into a per-frame picture of the input. The feeding methods
 * and handleEvent only append to a queue; beginFrame clears what belonged to the last frame,
 * replays the queue in order and fills the state that the query methods read, so an event stays
 * invisible until the next beginFrame. All of it lives in one static State without a lock, so
 * feeding, beginFrame and the queries belong on one thread.
 */
#include "platform/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <set>
#include <variant>

namespace platform {

namespace {

struct KeyEvent {
    KeyCode key;
    bool down;
};
struct TextEvent {
    std::string text;
};
using QueuedEvent = std::variant<PointerEvent, KeyEvent, TextEvent>;

// began and ended last one frame: the next beginFrame clears began and removes a pointer that has
// ended. After a press, previous starts at the down point.
struct PointerState {
    Vector2 position;
    Vector2 previous;
    bool held = false;
    bool began = false;
    bool ended = false;
};

struct State {
    std::vector<QueuedEvent> queue;
    std::vector<PointerEvent> pointerEvents;
    std::map<int, PointerState> pointers;
    std::set<KeyCode> held, pressed, released;
    std::string text;
    Vector2 mouse;
    int primary = -1;
    bool primaryDown = false, primaryUp = false;
};

State& state() {
    static State s;
    return s;
}

} // namespace

void Input::pointerDown(Vector2 screen, int pointerId) {
    state().queue.emplace_back(PointerEvent{PointerEvent::Type::Down, pointerId, screen});
}
void Input::pointerMove(Vector2 screen, int pointerId) {
    state().queue.emplace_back(PointerEvent{PointerEvent::Type::Move, pointerId, screen});
}
void Input::pointerUp(Vector2 screen, int pointerId) {
    state().queue.emplace_back(PointerEvent{PointerEvent::Type::Up, pointerId, screen});
}
void Input::keyDown(KeyCode key) { state().queue.emplace_back(KeyEvent{key, true}); }
void Input::keyUp(KeyCode key) { state().queue.emplace_back(KeyEvent{key, false}); }
void Input::typeText(std::string_view utf8) { state().queue.emplace_back(TextEvent{std::string(utf8)}); }

KeyCode Input::fromSdl(int keycode, int modifiers) {
    if (keycode == SDLK_v && (modifiers & (KMOD_CTRL | KMOD_GUI))) return KeyCode::Paste;
    switch (keycode) {
    case SDLK_PASTE: return KeyCode::Paste;
    case SDLK_ESCAPE: case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    default: return KeyCode::None;
    }
}

void Input::handleEvent(const SDL_Event& event, Vector2 output, Vector2 window) {
    // Mouse positions come in window units with y down. A window of 800x600 with an output of
    // 1600x1200 scales by 2, so (100, 50) becomes (200, 1100). A window size of zero falls back to
    // a scale of 1.
    const float sx = window.x > 0 ? output.x / window.x : 1, sy = window.y > 0 ? output.y / window.y : 1;
    auto toScreen = [&](int x, int y) { return Vector2{x * sx, output.y - y * sy}; };
    // SDL gives touches as fractions of the window, so only the output size matters: (0.25, 0.25)
    // on 1600x1200 is (400, 900).
    auto fingerToScreen = [&](float x, float y) { return Vector2{x * output.x, output.y - y * output.y}; };
    // Shifts the finger ids so that finger 0 does not share id 0 with the mouse.
    const int fingerBase = 1;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // SDL can also make mouse events out of touches; they are skipped, or one touch would
        // count as a mouse press as well.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
            pointerDown(toScreen(event.button.x, event.button.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT)
            pointerUp(toScreen(event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) pointerMove(toScreen(event.motion.x, event.motion.y));
        break;
    case SDL_FINGERDOWN:
        pointerDown(fingerToScreen(event.tfinger.x, event.tfinger.y), fingerBase + static_cast<int>(event.tfinger.fingerId));
        break;
    case SDL_FINGERMOTION:
        pointerMove(fingerToScreen(event.tfinger.x, event.tfinger.y), fingerBase + static_cast<int>(event.tfinger.fingerId));
        break;
    case SDL_FINGERUP:
        pointerUp(fingerToScreen(event.tfinger.x, event.tfinger.y), fingerBase + static_cast<int>(event.tfinger.fingerId));
        break;
    case SDL_KEYDOWN:
        if (!event.key.repeat)
            if (KeyCode k = fromSdl(event.key.keysym.sym, event.key.keysym.mod); k != KeyCode::None) {
                keyDown(k);
                if (k == KeyCode::Paste) keyUp(k); // a shortcut, not a key that is held
            }
        break;
    case SDL_KEYUP:
        // Paste had its release queued together with its press, so it is not released a second
        // time.
        if (KeyCode k = fromSdl(event.key.keysym.sym, event.key.keysym.mod); k != KeyCode::None && k != KeyCode::Paste) keyUp(k);
        break;
    case SDL_TEXTINPUT: typeText(event.text.text); break;
    default: break;
    }
}

void Input::beginFrame() {
    State& s = state();
    s.pointerEvents.clear();
    s.pressed.clear();
    s.released.clear();
    s.text.clear();
    s.primaryDown = s.primaryUp = false;
    for (auto it = s.pointers.begin(); it != s.pointers.end();) {
        if (it->second.ended) {
            it = s.pointers.erase(it);
            continue;
        }
        it->second.began = false;
        it->second.previous = it->second.position;
        ++it;
    }
    std::vector<QueuedEvent> queue;
    // The swap empties the shared queue before the replay, so an event counts in one frame only.
    queue.swap(s.queue);
    for (auto& e : queue) {
        if (auto* p = std::get_if<PointerEvent>(&e)) {
            s.pointerEvents.push_back(*p);
            PointerState& ps = s.pointers[p->pointerId];
            if (p->type == PointerEvent::Type::Down) {
                ps = PointerState{p->position, p->position, true, true, false};
                // The primary pointer changes only on a press, and only when the old one is unset,
                // gone or lifted. While finger 1 is held, finger 2 does not take over; if finger 1
                // lifts and 2 stays down, the next new press becomes primary.
                if (s.primary < 0 || !s.pointers.count(s.primary) || !s.pointers[s.primary].held) s.primary = p->pointerId;
            } else {
                ps.position = p->position;
                if (p->type == PointerEvent::Type::Up) {
                    ps.held = false;
                    ps.ended = true;
                }
            }
            // Id 0 is let through as well, so a hovering mouse updates mousePosition without
            // having been pressed.
            if (p->pointerId == s.primary || p->pointerId == 0) {
                s.mouse = p->position;
                if (p->type == PointerEvent::Type::Down) s.primaryDown = true;
                if (p->type == PointerEvent::Type::Up) s.primaryUp = true;
            }
        } else if (auto* k = std::get_if<KeyEvent>(&e)) {
            if (k->down) {
                // A second down of a held key is not a new press. A down and an up in the same
                // frame leave the key in both pressed and released, but not in held.
                if (!s.held.count(k->key)) s.pressed.insert(k->key);
                s.held.insert(k->key);
            } else {
                s.held.erase(k->key);
                s.released.insert(k->key);
            }
        } else {
            s.text += std::get<TextEvent>(e).text;
        }
    }
}

void Input::reset() { state() = State{}; }

const std::vector<PointerEvent>& Input::pointerEvents() { return state().pointerEvents; }

bool Input::getMouseButtonDown(int button) { return button == 0 && state().primaryDown; }

bool Input::getMouseButton(int button) {
    const State& s = state();
    if (button != 0) return false;
    auto it = s.pointers.find(s.primary);
    // ended counts too, so a press and release that arrive between two frames still show as one
    // frame of a pressed button.
    return it != s.pointers.end() && (it->second.held || it->second.ended);
}

bool Input::getMouseButtonUp(int button) { return button == 0 && state().primaryUp; }

Vector2 Input::mousePosition() { return state().mouse; }

bool Input::getKeyDown(KeyCode key) { return state().pressed.count(key) > 0; }
// pressed is checked as well, so a key tapped within one frame counts as down for that frame.
bool Input::getKey(KeyCode key) { return state().held.count(key) > 0 || state().pressed.count(key) > 0; }
bool Input::getKeyUp(KeyCode key) { return state().released.count(key) > 0; }

const std::string& Input::inputString() { return state().text; }

int Input::touchCount() { return static_cast<int>(state().pointers.size()); }

// The index follows the order of the pointer ids and shifts as pointers come and go, so track a
// touch across frames by its pointerId. An index out of range gives a default Touch.
Touch Input::getTouch(int index) {
    const State& s = state();
    if (index < 0 || index >= touchCount()) return {};
    auto it = std::next(s.pointers.begin(), index);
    const PointerState& p = it->second;
    Touch t{it->first, p.position, p.position - p.previous, Touch::Phase::Stationary};
    if (p.began) t.phase = Touch::Phase::Began;
    else if (p.ended) t.phase = Touch::Phase::Ended;
    else if (t.deltaPosition.sqrMagnitude() > 0) t.phase = Touch::Phase::Moved;
    return t;
}

} // namespace platform
