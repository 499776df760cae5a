#pragma once

#include "platform/core/Ref.h"

#include <functional>
#include <utility>

namespace Holmgate {

// A reply handler bound to the engine object that waits for the reply: it runs while that object lives and
// does nothing once it (or its scene) is gone. For the senders that take a caller's callback and for
// handlers on the service's events alike:
//     service.SendStartMatchmaking(args, Holmgate::replyTo(this, &MatchMakingPanel::onStartMatchmaking));
//     service.SendGetPlayerResources(Holmgate::replyTo(this, [this](const GetPlayerResourcesRes& r) { ... }));
template <class T, class Owner>
std::function<void(const T&)> replyTo(Owner* owner, void (Owner::*method)(const T&)) {
    return [ref = platform::Ref<Owner>(owner), method](const T& data) {
        if (Owner* o = ref.get()) (o->*method)(data);
    };
}

template <class Owner, class F>
auto replyTo(Owner* owner, F handler) {
    return [ref = platform::Ref<Owner>(owner), handler = std::move(handler)](auto&&... args) {
        if (ref) handler(std::forward<decltype(args)>(args)...);
    };
}

} // namespace Holmgate
