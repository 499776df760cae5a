#pragma once

#include "net/Subscription.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

// An ordered list of subscriptions, each a pair (subscriber object, handler method).
//
// - Subscribing appends, also when an equal pair is already there: a pair subscribed twice is called twice.
// - Unsubscribing removes the last equal pair; a missing pair is ignored.
// - A raise calls the handlers in order, all with the same arguments, on the list as it was when the raise
//   began (each change replaces the list, so a running raise keeps the one it read).
// - A handler that throws ends the raise; the exception goes to the caller of raise.
//
// Besides (object, method) pairs, a callable can be subscribed under an owner pointer; its identity is the
// owner alone.
//
// listen(...) subscribes the same way and returns a Subscription token that ends the subscription when it goes:
//     Subscription turns_ = service.OnTurnChanged.listen(this, &Panel::onTurnChanged);
// A listened handler is not reached by unsubscribe(object, method). Main thread only.
template <class... Args>
class EventList {
public:
    using Handler = std::function<void(Args...)>;

    EventList() = default;
    EventList(const EventList&) = delete;
    EventList& operator=(const EventList&) = delete;

    template <class Object>
    void subscribe(Object* object, void (Object::*method)(Args...)) {
        core_->add(Entry{object, keyOf(method), std::type_index(typeid(Object)), 0, bind(object, method)});
    }
    template <class Object>
    void unsubscribe(Object* object, void (Object::*method)(Args...)) {
        core_->remove(object, keyOf(method), std::type_index(typeid(Object)));
    }

    void subscribe(const void* owner, Handler handler) {
        core_->add(Entry{owner, MethodKey{}, std::type_index(typeid(void)), 0, std::move(handler)});
    }
    void unsubscribe(const void* owner) { core_->remove(owner, MethodKey{}, std::type_index(typeid(void))); }

    // Subscribes handler until the returned token ends.
    [[nodiscard]] Subscription listen(Handler handler) {
        const std::uint64_t id = ++core_->lastId;
        core_->add(Entry{nullptr, MethodKey{}, std::type_index(typeid(Subscription)), id, std::move(handler)});
        return Subscription(core_, id);
    }
    template <class Object>
    [[nodiscard]] Subscription listen(Object* object, void (Object::*method)(Args...)) {
        return listen(bind(object, method));
    }

    void raise(Args... args) const {
        const std::shared_ptr<const List> list = core_->list; // read once
        if (!list) return;
        for (const Entry& entry : *list) entry.call(args...);
    }

    bool empty() const { return !core_->list || core_->list->empty(); }
    std::size_t size() const { return core_->list ? core_->list->size() : 0; }

private:
    // A member-function pointer's bytes; with the object and its class they tell one subscription apart.
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;

    template <class Method>
    static MethodKey keyOf(Method method) {
        static_assert(sizeof(Method) <= sizeof(MethodKey), "member-function pointer too large for the key");
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(Method));
        return key;
    }

    template <class Object>
    static Handler bind(Object* object, void (Object::*method)(Args...)) {
        return [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); };
    }

    struct Entry {
        const void* object;
        MethodKey method;
        std::type_index objectType;
        std::uint64_t token; // the listen() id; 0 for pairs
        Handler call;
    };
    using List = std::vector<Entry>;

    // The list itself, shared with the tokens (weakly), so a token that outlives the event is harmless.
    struct Core final : Subscription::Host {
        std::shared_ptr<const List> list;
        std::uint64_t lastId = 0;

        void add(Entry entry) {
            auto next = list ? std::make_shared<List>(*list) : std::make_shared<List>();
            next->push_back(std::move(entry));
            list = std::move(next);
        }
        template <class Match>
        void eraseLast(Match match) {
            if (!list) return;
            for (auto it = list->rbegin(); it != list->rend(); ++it) {
                if (!match(*it)) continue;
                auto next = std::make_shared<List>(*list);
                next->erase(next->begin() + (std::distance(it, list->rend()) - 1));
                list = std::move(next);
                return;
            }
        }
        void remove(const void* object, const MethodKey& method, std::type_index type) {
            eraseLast([&](const Entry& e) {
                return e.token == 0 && e.object == object && e.method == method && e.objectType == type;
            });
        }
        void end(std::uint64_t id) override {
            eraseLast([id](const Entry& e) { return e.token == id; });
        }
    };

    std::shared_ptr<Core> core_ = std::make_shared<Core>();
};
