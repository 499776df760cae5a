#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// A scoped subscription to one or more events: the handlers stay subscribed for as long as the token lives,
// and end when it is destroyed, reset or assigned over. A panel keeps one as a member (or sets it in
// onEnable and resets it in onDisable), so no unsubscribe is ever written by hand. Tokens are move-only;
// `+=` gathers several into one. A token that outlives its event list does nothing when it ends.
// Main thread only, like the events themselves.
class Subscription {
public:
    // The list a subscription belongs to.
    class Host {
    public:
        virtual ~Host() = default;
        virtual void end(std::uint64_t id) = 0;
    };

    Subscription() = default;
    Subscription(std::weak_ptr<Host> host, std::uint64_t id) { links_.push_back(Link{std::move(host), id}); }
    ~Subscription() { reset(); }

    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : links_(std::exchange(other.links_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            links_ = std::exchange(other.links_, {});
        }
        return *this;
    }

    // Takes over other's subscriptions; they now end with this token.
    Subscription& operator+=(Subscription&& other) {
        for (Link& link : other.links_) links_.push_back(std::move(link));
        other.links_.clear();
        return *this;
    }

    // Ends every subscription of the token now.
    void reset() {
        std::vector<Link> links = std::exchange(links_, {});
        for (const Link& link : links)
            if (const std::shared_ptr<Host> host = link.host.lock()) host->end(link.id);
    }

    // True while the token holds a subscription whose event list still exists.
    bool active() const {
        for (const Link& link : links_)
            if (!link.host.expired()) return true;
        return false;
    }

private:
    struct Link {
        std::weak_ptr<Host> host;
        std::uint64_t id;
    };
    std::vector<Link> links_;
};
