#pragma once

#include <asio/io_context.hpp>
#include <asio/steady_timer.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>

// The test server's time for its delays (matchmaking, the bot's thinking, turn time-outs). It runs on the
// system's steady clock, or, when manual, only as far as advance() steps it, so tests never wait on real time.
// Used on the server thread only.
class ServerClock {
public:
    ServerClock(asio::io_context& io, bool manual) : io_(io), manual_(manual) {}

    bool manual() const { return manual_; }
    double now() const { return now_; }

    // Runs `action` on the server thread `seconds` from now; with no delay, right after the current work.
    void after(double seconds, std::function<void()> action);
    // The manual clock: runs everything due within the next `seconds`, in order of due time.
    void advance(double seconds);
    // Drops every pending action (the server stops).
    void cancelAll();

private:
    asio::io_context& io_;
    bool manual_;
    double now_ = 0;
    std::uint64_t order_ = 0;
    std::multimap<std::pair<double, std::uint64_t>, std::function<void()>> due_;
    std::set<std::shared_ptr<asio::steady_timer>> timers_;
};
