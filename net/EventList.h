#pragma once

#include <array>
#include <cstddef>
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
// owner alone. Main thread only.
template <class... Args>
class EventList {
public:
    using Handler = std::function<void(Args...)>;

    template <class Object>
    void subscribe(Object* object, void (Object::*method)(Args...)) {
        add(Entry{object, keyOf(method), std::type_index(typeid(Object)),
                  [object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); }});
    }
    template <class Object>
    void unsubscribe(Object* object, void (Object::*method)(Args...)) {
        remove(object, keyOf(method), std::type_index(typeid(Object)));
    }

    void subscribe(const void* owner, Handler handler) {
        add(Entry{owner, MethodKey{}, std::type_index(typeid(void)), std::move(handler)});
    }
    void unsubscribe(const void* owner) { remove(owner, MethodKey{}, std::type_index(typeid(void))); }

    void raise(Args... args) const {
        const std::shared_ptr<const List> list = list_; // read once
        if (!list) return;
        for (const Entry& entry : *list) entry.call(args...);
    }

    bool empty() const { return !list_ || list_->empty(); }
    std::size_t size() const { return list_ ? list_->size() : 0; }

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

    struct Entry {
        const void* object;
        MethodKey method;
        std::type_index objectType;
        Handler call;
    };
    using List = std::vector<Entry>;

    void add(Entry entry) {
        auto next = list_ ? std::make_shared<List>(*list_) : std::make_shared<List>();
        next->push_back(std::move(entry));
        list_ = std::move(next);
    }

    void remove(const void* object, const MethodKey& method, std::type_index type) {
        if (!list_) return;
        for (auto it = list_->rbegin(); it != list_->rend(); ++it) {
            if (it->object == object && it->method == method && it->objectType == type) {
                auto next = std::make_shared<List>(*list_);
                next->erase(next->begin() + (std::distance(it, list_->rend()) - 1));
                list_ = std::move(next);
                return;
            }
        }
    }

    std::shared_ptr<const List> list_;
};
