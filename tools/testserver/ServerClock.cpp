/*
 * Runs delayed actions on the io_context's thread. On real time each action gets its own steady
 * timer; on the manual clock it waits in a map sorted by due time until advance() reaches it. In
 * both modes a delay of zero or less is posted at once.
 */
#include "tools/testserver/ServerClock.h"

#include <asio/post.hpp>

#include <chrono>
#include <memory>

void ServerClock::after(double seconds, std::function<void()> action) {
    if (!manual_) {
        if (seconds <= 0) return asio::post(io_, std::move(action));
        auto timer = std::make_shared<asio::steady_timer>(
            io_, std::chrono::duration_cast<asio::steady_timer::duration>(std::chrono::duration<double>(seconds)));
        timers_.insert(timer);
        timer->async_wait([this, timer, action = std::move(action)](const asio::error_code& ec) {
            timers_.erase(timer);
            if (!ec) action();
        });
        return;
    }
    if (seconds <= 0) return asio::post(io_, std::move(action));
    // The running number in the key keeps actions due at the same moment in the order they were
    // added.
    due_.emplace(std::pair{now_ + seconds, order_++}, std::move(action));
}

void ServerClock::advance(double seconds) {
    const double until = now_ + seconds;
    // The first entry is looked up afresh each round, since an action may add more. In advance(5)
    // from 0, an action due at 2 that calls after(2, ...) has its follow-up run at 4, in the same
    // call.
    while (!due_.empty() && due_.begin()->first.first <= until) {
        auto node = due_.extract(due_.begin());
        now_ = node.key().first;
        node.mapped()();
    }
    now_ = until;
}

void ServerClock::cancelAll() {
    due_.clear();
    for (const auto& t : timers_) t->cancel();
    timers_.clear();
}
