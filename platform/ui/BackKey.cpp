/*
 * Keeps a stack of back handlers and gives a press to the newest one whose owner lives, recording
 * whether the frame's press went unused.
 */
#include "platform/ui/BackKey.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace platform {

namespace {

struct Entry {
    int id;
    std::weak_ptr<ObjectLife> owner;
    std::function<void()> handler;
};

struct Stack {
    std::vector<Entry> entries;
    int nextId = 0;
    bool unclaimed = false;
};

Stack& stack() {
    static Stack s;
    return s;
}

} // namespace

int BackKey::push(const Object& owner, std::function<void()> handler) {
    Stack& s = stack();
    // Ids start at 1, so 0 matches no entry in pop().
    s.entries.push_back({++s.nextId, owner.lifeToken(), std::move(handler)});
    return s.nextId;
}

void BackKey::pop(int id) { std::erase_if(stack().entries, [id](const Entry& e) { return e.id == id; }); }

void BackKey::clear() {
    stack().entries.clear();
    stack().unclaimed = false;
}

bool BackKey::press() {
    Stack& s = stack();
    // Dead owners are dropped first, so a destroyed screen can't swallow the press.
    std::erase_if(s.entries, [](const Entry& e) {
        auto life = e.owner.lock();
        return !life || !life->alive;
    });
    if (s.entries.empty()) return false;
    // Copied, since the handler may pop its own entry, which would destroy the function while it
    // runs.
    const auto handler = s.entries.back().handler;
    handler();
    return true;
}

void BackKey::processFrame(bool pressed) { stack().unclaimed = pressed && !press(); }

bool BackKey::unclaimedPress() { return stack().unclaimed; }

} // namespace platform
