#pragma once

#include <chrono>
#include <functional>

namespace platform {

// Lets work that other threads hand to the main thread (a network reply, an HTTP answer) run between two
// frames of the headless loop instead of waiting for the next frame: the loop sleeps in sleepUntil, a post
// from any thread wakes it, and it runs the between-frames work, then sleeps on. A chain of replies, each
// sending the next request, then takes as long as the server does, not a frame per step. What the loop's own
// thread posts waits for the next frame, as before. Main thread, except wake.
class FrameWaker {
public:
    using Clock = std::chrono::steady_clock;

    // Any thread. Cheap while a wake is already pending.
    static void wake();
    // Sleeps until deadline; each wake before it runs `work` and then every registered between-frames work.
    static void sleepUntil(Clock::time_point deadline, const std::function<void()>& work);

    // Registers work for the pauses between frames; returns its id for removal.
    static int addBetweenFrames(std::function<void()> work);
    static void removeBetweenFrames(int id);
};

} // namespace platform
